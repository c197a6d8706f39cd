// The list of every feature's walk, in the order they run: a declaration and one call per
// feature. The login road comes first: the others start in the main game it reaches.
#include "host/services/walks/Walk.h"

namespace kt::walks {

void addLoginWalk(WalkTable& table);
void addTutorialWalk(WalkTable& table);
void addBattleWalk(WalkTable& table);
void addSquadWalk(WalkTable& table);
void addNoticeWalk(WalkTable& table);
void addHubWalk(WalkTable& table);
void addWorldBossWalk(WalkTable& table);
void addCoalitionBossWalk(WalkTable& table);
void addMailWalk(WalkTable& table);
void addCountryWarWalk(WalkTable& table);
void addCoalitionWalk(WalkTable& table);
void addVillageWalk(WalkTable& table);
void addBagWalk(WalkTable& table);
void addBagItemsWalk(WalkTable& table);
void addFormationWalk(WalkTable& table);
void addGrowthWalk(WalkTable& table);
void addSynthesisWalk(WalkTable& table);
void addTrainingWalk(WalkTable& table);
void addGemWalk(WalkTable& table);
void addThingDetailWalk(WalkTable& table);
void addTopUpWalk(WalkTable& table);
void addLadderWalk(WalkTable& table);
void addPetWalk(WalkTable& table);
void addCampaignWalk(WalkTable& table);
void addRecruitingWalk(WalkTable& table);
void addNuclearWarWalk(WalkTable& table);
void addCardGrowthWalk(WalkTable& table);
void addVipWalk(WalkTable& table);
void addBoxWalk(WalkTable& table);
void addPracticeWalk(WalkTable& table);
void addTrialTowerWalk(WalkTable& table);
void addEquipSkillWalk(WalkTable& table);
void addTrainingHubWalk(WalkTable& table);
void addPotentialWalk(WalkTable& table);
void addForgeWalk(WalkTable& table);
void addStrengthenWalk(WalkTable& table);
void addDailyRewardWalk(WalkTable& table);
void addLevelGiftWalk(WalkTable& table);
void addLuckyEventsWalk(WalkTable& table);
void addRaidsWalk(WalkTable& table);
void addWorldWarPvpWalk(WalkTable& table);
void addTimedEventsWalk(WalkTable& table);
void addTeamArenaWalk(WalkTable& table);
void addContestWalk(WalkTable& table);
void addAchievementsWalk(WalkTable& table);
void addFriendsWalk(WalkTable& table);
void addSquadOpeningWalk(WalkTable& table);
void addBecomeGodWalk(WalkTable& table);
void addRecycleLevelsWalk(WalkTable& table);

void addAllWalks(WalkTable& table) {
    addLoginWalk(table);
    // A new role's tutorial holds every touch until its first phase is done.
    addTutorialWalk(table);
    // Right after the login road: the greeting's popups are the login's.
    addDailyRewardWalk(table);
    addHubWalk(table);
    addBattleWalk(table);
    addSquadWalk(table);
    addNoticeWalk(table);
    addWorldBossWalk(table);
    addVillageWalk(table);
    addBagWalk(table);
    // After the bag: its decomposed card must be in no squad.
    addFormationWalk(table);
    addGemWalk(table);
    addThingDetailWalk(table);
    addTopUpWalk(table);
    addLadderWalk(table);
    addPetWalk(table);
    addCampaignWalk(table);
    // After it: its first boss lifts the player past the first level gifts. Its push of the
    // record comes after the hub has counted the online-time reward.
    addLevelGiftWalk(table);
    addRecruitingWalk(table);
    addNuclearWarWalk(table);
    addPracticeWalk(table);
    addTrialTowerWalk(table);
    // After the formation walk has placed its main card (7003).
    addSynthesisWalk(table);
    addVipWalk(table);
    addBoxWalk(table);
    // Before the growth walk: it feeds card 7001 up to the top level evolution asks for.
    addStrengthenWalk(table);
    // Last: its spending leaves the others the money they count on.
    addGrowthWalk(table);
    // After it: the growth walk counts on the silver the others leave.
    addCardGrowthWalk(table);
    addTrainingWalk(table);
    // After the detail walk has put the weapon back on slot 1.
    addEquipSkillWalk(table);
    addTrainingHubWalk(table);
    // Last: the card it has the server grant would join the others' lists.
    addPotentialWalk(table);
    // After it: its silver goes last, after every walk that counts on some.
    addForgeWalk(table);
    // Last: its wheel grants the card its card recycle hands in, and what it spends and wins
    // follows every walk that counts money.
    addLuckyEventsWalk(table);
    // After it: the hub's quick grab and exchanges change silver and items the others count.
    addRaidsWalk(table);
    // After it: it enters through the wars hub and its box grants heroes the others do not count.
    addWorldWarPvpWalk(table);
    // Before the timed events' noodle and the friends' gifts fill the energy bar past its
    // top, which leaves a drink nothing to do. It logs in again: the walks after it meet a
    // game whose record came whole from that second login answer.
    addBagItemsWalk(table);
    // Last: it spends gold on the scratch card and the lucky cat, and changes the village's
    // physics only while its coins rain.
    addTimedEventsWalk(table);
    // After it: the team arena spends gold and stamina and adds arena crates.
    addTeamArenaWalk(table);
    addContestWalk(table);
    // After every walk: the player founds a coalition and spends in it.
    addCoalitionWalk(table);
    // After it: the boss is fought from the hub of the coalition the player founded.
    addCoalitionBossWalk(table);
    addMailWalk(table);
    // After the coalition walks: the map opens from the battle entrance of the player's coalition.
    addCountryWarWalk(table);
    // After every walk: it takes the day's task, box and quiz run.
    addAchievementsWalk(table);
    // Near the end: the energy gifts change the player's energy.
    addFriendsWalk(table);
    // Once the story has raised the player's level past the third squad's.
    addSquadOpeningWalk(table);
    // After the timed events walk: the fruit its lottery gave is part of what a god costs.
    addBecomeGodWalk(table);
    // Last: its top-ups raise the VIP level every walk before it counts on.
    addRecycleLevelsWalk(table);
}

}  // namespace kt::walks
