#include "Classes/UI/GameSeams.h"

#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/KTKitShell.h"

void kt::ui::installGameSeams() {
    ReturnCommandData::setFeatureInstaller(&kt::routes::installAll);
    KTNetShell::setGame(&makeGameNetShell);
    KTRecordShell::setGame(&makeGameRecordShell);
    KTKitShell::setGame(&makeGameKitShell);
    ReturnUpdateSplitsData::installRecordReader();
    ReturnMessageData::installRecordReader();
}

namespace {
// At load: the seams only store plain pointers, so this runs before or after any other
// initialiser of the game without harm. The library is linked whole (see
// Classes/CMakeLists.txt), so this file is always in.
const bool kGameSeamsSet = (kt::ui::installGameSeams(), true);
}  // namespace
