#include "Classes/UI/GameSeams.h"

#include "Classes/UI/AllLoginClears.h"
#include "Classes/UI/AllRoutes.h"
#include "Classes/UI/Openers/AllOpeners.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/data/KTRecordShell.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/KTKitShell.h"

void kt::ui::installGameSeams() {
    ReturnCommandData::setFeatureInstaller(&kt::routes::installAll);
    // What the shell clears and opens above it, filled before the root layer is made.
    kt::clears::installAll();
    kt::openers::installAll();
    KTNetShell::setGame(&makeGameNetShell);
    KTRecordShell::setGame(&makeGameRecordShell);
    KTKitShell::setGame(&makeGameKitShell);
    ReturnUpdateSplitsData::installRecordReader();
    ReturnMessageData::installRecordReader();
    // The sources the static data and the record read the trial tower and the viewed squad
    // from: set before any model is made, so none is ever left without one.
    ReturnHardTrainingData::installTowerSource();
    ReturnChoiceSquadData::installViewedSquadSource();
}

namespace {
// At load: the seams keep plain pointers or stores made on first use, so this runs before
// or after any other initialiser of the game without harm. The library is linked whole (see
// Classes/CMakeLists.txt), so this file is always in.
const bool kGameSeamsSet = (kt::ui::installGameSeams(), true);
}  // namespace
