#include "Classes/UI/GameSeams.h"

#include "Classes/UI/AllRoutes.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"

void kt::ui::installGameSeams() {
    ReturnCommandData::setFeatureInstaller(&kt::routes::installAll);
    KTNetShell::setGameShell(&makeGameNetShell);
}

namespace {
// At load: the seams only store plain pointers, so this runs before or after any other
// initialiser of the game without harm. The library is linked whole (see
// Classes/CMakeLists.txt), so this file is always in.
const bool kGameSeamsSet = (kt::ui::installGameSeams(), true);
}  // namespace
