#include "Classes/UI/ScreenUI/Events/ReturnGrupBuyData.h"

void ReturnGrupBuyData::ReturnGrupBuyBaseDate(TMInputStream*) {}
