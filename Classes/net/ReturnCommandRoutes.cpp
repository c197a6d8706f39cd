#include "Classes/net/ReturnCommandData.h"
#include "Classes/net/ReturnCommandRoutesLogin.h"

// The features' reply branches and the controllers' hand-off readers. Each route group
// registers here, once, before the first reply is dispatched:
//   ReturnCommandData::registerBranch("hp", &someBranch);
//   ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, ...);
void ReturnCommandData::installFeatureRoutes() {
    kt::routes::installLoginRoutes();
    kt::routes::installActivityRoutes();
}
