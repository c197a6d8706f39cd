// The list of every feature's answers: a declaration and one call per feature.
#include "host/services/Answers.h"

namespace kt::services {

void addLoginAnswers(AnswerTable& table);
void addBattleAnswers(AnswerTable& table);
void addItemAnswers(AnswerTable& table);
void addSquadAnswers(AnswerTable& table);
void addFormationAnswers(AnswerTable& table);
void addNoticeAnswers(AnswerTable& table);
void addHubAnswers(AnswerTable& table);
void addWorldBossAnswers(AnswerTable& table);
void addCoalitionBossAnswers(AnswerTable& table);
void addVillageAnswers(AnswerTable& table);
void addShopAnswers(AnswerTable& table);
void addVipAnswers(AnswerTable& table);
void addGrowthAnswers(AnswerTable& table);
void addSynthesisAnswers(AnswerTable& table);
void addTrainingAnswers(AnswerTable& table);
void addGemAnswers(AnswerTable& table);
void addPetAnswers(AnswerTable& table);
void addCampaignAnswers(AnswerTable& table);
void addNuclearWarAnswers(AnswerTable& table);
void addTrialTowerAnswers(AnswerTable& table);
void addPracticeAnswers(AnswerTable& table);
void addBoxAnswers(AnswerTable& table);
void addCardGrowthAnswers(AnswerTable& table);
void addEquipSkillAnswers(AnswerTable& table);
void addTrainingHubAnswers(AnswerTable& table);
void addPotentialAnswers(AnswerTable& table);
void addForgeAnswers(AnswerTable& table);
void addStrengthenAnswers(AnswerTable& table);
void addDailyRewardAnswers(AnswerTable& table);
void addLuckyEventsAnswers(AnswerTable& table);
void addCoalitionAnswers(AnswerTable& table);
void addCountryWarAnswers(AnswerTable& table);
void addRaidsAnswers(AnswerTable& table);
void addWorldWarPvpAnswers(AnswerTable& table);
void addTimedEventsAnswers(AnswerTable& table);
void addTeamArenaAnswers(AnswerTable& table);
void addContestAnswers(AnswerTable& table);
void addMailAnswers(AnswerTable& table);
void addAchievementAnswers(AnswerTable& table);

void addFriendsAnswers(AnswerTable& table);
void addBecomeGodAnswers(AnswerTable& table);

void addAllAnswers(AnswerTable& table) {
    addLoginAnswers(table);
    addBattleAnswers(table);
    addItemAnswers(table);
    addSquadAnswers(table);
    addFormationAnswers(table);
    addNoticeAnswers(table);
    addHubAnswers(table);
    // After the battle answers: its "cb" keeps theirs for every mode but the boss's.
    addWorldBossAnswers(table);
    addCoalitionBossAnswers(table);
    addVillageAnswers(table);
    addShopAnswers(table);
    addVipAnswers(table);
    addGrowthAnswers(table);
    addSynthesisAnswers(table);
    addTrainingAnswers(table);
    addGemAnswers(table);
    addPetAnswers(table);
    addCampaignAnswers(table);
    addNuclearWarAnswers(table);
    addTrialTowerAnswers(table);
    addPracticeAnswers(table);
    addBoxAnswers(table);
    addCardGrowthAnswers(table);
    addEquipSkillAnswers(table);
    addTrainingHubAnswers(table);
    addPotentialAnswers(table);
    addForgeAnswers(table);
    addStrengthenAnswers(table);
    addDailyRewardAnswers(table);
    addLuckyEventsAnswers(table);
    addCoalitionAnswers(table);
    addCountryWarAnswers(table);
    addRaidsAnswers(table);
    addWorldWarPvpAnswers(table);
    // Last: its group buy and lucky cat take over the hub's simple answers.
    addTimedEventsAnswers(table);
    addTeamArenaAnswers(table);
    addContestAnswers(table);
    // After the nuclear war's: its comment answer ("qs") stays for the comment bar.
    addFriendsAnswers(table);
    // After the friends': the mail's friend request from a report wraps their "fc".
    addMailAnswers(table);
    addAchievementAnswers(table);
    // After the synthesis answers: its "3e" is the one that makes gods.
    addBecomeGodAnswers(table);
}

}  // namespace kt::services
