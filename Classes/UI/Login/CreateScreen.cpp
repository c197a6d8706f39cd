#include "Classes/UI/Login/CreateScreen.h"

CreateScreen* CreateScreen::create() { return engine::createAutoreleased<CreateScreen>(); }

bool CreateScreen::init() { return TMLayer::init(); }
