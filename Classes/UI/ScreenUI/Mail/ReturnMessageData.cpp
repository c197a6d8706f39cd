#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"

void ReturnMessageData::onFetchAttachments(TMInputStream*) {}
