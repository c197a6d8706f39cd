#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"

bool ReturnUpdateSplitsData::init() { return engine::Layer::init(); }
