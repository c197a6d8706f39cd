/*
 * Asks the director anew on each call, so no size is cached.
 */
#include "Classes/widgets/KTKitShell.h"

#include "engine/Director.h"

engine::Size KTQuietKitShell::winSize() { return engine::Director::shared()->getWinSize(); }
