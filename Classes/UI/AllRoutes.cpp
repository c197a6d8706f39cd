/*
 * Runs the features' installers one after another, without conditions and without a result to
 * check, so that their reply branches and hand-off readers are in place for the dispatcher. The
 * order of the calls is part of the behaviour and should be kept when one is added.
 */
#include "Classes/UI/AllRoutes.h"

// The features' reply branches and the controllers' hand-off readers. Each feature
// registers in its installer, once, before the first reply is dispatched:
//   ReturnCommandData::registerBranch("hp", &someBranch);
//   ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, ...);
void kt::routes::installAll() {
    kt::routes::installLoginRoutes();
    kt::routes::installActivityRoutes();
    // These three install hand-off readers, where the calls around them install reply branches.
    // Keep them in this sequence: world boss, gem, contest.
    kt::routes::installWorldBossReader();
    kt::routes::installGemReader();
    kt::routes::installContestReader();
    kt::routes::installItemUseRoutes();
    kt::routes::installBattleRoutes();
    kt::routes::installShellRoutes();
    kt::routes::installDailyRewardRoutes();
    kt::routes::installSquadRoutes();
    kt::routes::installFormationRoutes();
    kt::routes::installTrainingRoutes();
    kt::routes::installCardGrowthRoutes();
    kt::routes::installPotentialRoutes();
    kt::routes::installSynthesisRoutes();
    kt::routes::installVillageRoutes();
    kt::routes::installHubRoutes();
    kt::routes::installCoalitionBossRoutes();
    kt::routes::installShopRoutes();
    kt::routes::installCampaignRoutes();
    kt::routes::installRecruitingRoutes();
    kt::routes::installPracticeRoutes();
    kt::routes::installPetRoutes();
    kt::routes::installNuclearWarRoutes();
    kt::routes::installBoxRoutes();
    kt::routes::installTopUpActivityRoutes();
    kt::routes::installTrialTowerRoutes();
    kt::routes::installHoneRoutes();
    kt::routes::installLuckyEventsRoutes();
    kt::routes::installCoalitionRoutes();
    kt::routes::installCountryWarRoutes();
    kt::routes::installRaidsRoutes();
    kt::routes::installWorldWarPvpRoutes();
    kt::routes::installTimedEventsRoutes();
    kt::routes::installTeamArenaRoutes();
    kt::routes::installMailRoutes();
    kt::routes::installFriendsRoutes();
    kt::routes::installAchievementRoutes();
    // An installer that is declared and defined but not called in this list still builds, yet its
    // replies find no branch.
    kt::routes::installChatRoutes();
}
