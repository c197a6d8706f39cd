// The contest screens this build does not have yet: the bracket, its entry popup, the
// rank rewards and the rules. Each opener logs that it has nothing to open, so a reply
// that would show one still closes its wait and changes the model only.
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "engine/Log.h"

void KTCsController::showArenaLayer() { engine::log("contest: no bracket screen in this build"); }
void KTCsController::showPlayerView() { engine::log("contest: no bracket entry popup in this build"); }
void KTCsController::openRankRewardView() { engine::log("contest: no rank-reward screen in this build"); }
void KTCsController::openActivityReadmeView() { engine::log("contest: no rules popup in this build"); }
