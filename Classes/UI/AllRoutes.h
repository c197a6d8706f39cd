// The table above the core: one installer per feature's reply branches (its
// <Feature>Routes.cpp, in the feature's own folder), each called once by installAll,
// which the game's start hands to the dispatcher (ReturnCommandData::setFeatureInstaller)
// and which runs before the first reply is dispatched. A feature adds its installer here
// and its call in AllRoutes.cpp.
#pragma once

namespace kt::routes {

void installLoginRoutes();        // login, start-up, player-record pushes, platform codes
void installActivityRoutes();     // activity list, recruiting festival, the al-(da)-rn-yj chain
void installWorldBossReader();    // the hand-off: the world boss's controller first,
void installGemReader();          // then the gem controller,
void installContestReader();      // then the contest controller
void installItemUseRoutes();      // the item use ("ie")
void installBattleRoutes();       // fights and their replays, the bosses, the team series, the tower
void installShellRoutes();        // the shell pages around the main game: the notice list
void installDailyRewardRoutes();  // sign-in, seven days, online reward, level gifts, welfare, no-exp
void installSquadRoutes();        // squad placements, skills and sage arts
void installFormationRoutes();    // squad switch and opening, love-room seats, another squad
void installTrainingRoutes();     // card and equipment growth
void installCardGrowthRoutes();   // cell strengthening, rebirth and element change
void installPotentialRoutes();    // potential conversion, its reset and activation
void installSynthesisRoutes();    // element synthesis and become-god ("hc", "3e")
void installVillageRoutes();      // the village buildings built, upgraded and collected
void installHubRoutes();          // a server text as a toast ("ps"), the rank pushed ("r0")
void installShopRoutes();         // the shop's goods, purchases and VIP shop; the bag's sales
void installCampaignRoutes();     // the story campaign's chapters, missions and boss fights
void installRecruitingRoutes();   // the recruiting house's single and continuous draws
void installPracticeRoutes();     // the practice maps, their fights, sweeps and shop
void installPetRoutes();          // pet mixes, skins, records, seats bought and pets seated

// The coalition boss's state, final ranking, revive and inspires.
void installCoalitionBossRoutes();
void installNuclearWarRoutes();     // the nuclear-war campaign and its comments ("qs")
void installBoxRoutes();            // the treasure boxes opened, the handbook's got lists
void installTopUpActivityRoutes();  // the consecutive, limited-time and diamond top-up activities
void installTrialTowerRoutes();     // the trial tower's standing, climb and leaderboards
void installHoneRoutes();           // strengthening a card or a piece of equipment, the clear-out
void installLuckyEventsRoutes();    // the lucky wheel, the card recycle and the cells culture
void installCoalitionRoutes();      // the coalition, its tasks, shop, defence and coalition battles
void installCountryWarRoutes();     // the country war's map, attacks, defenders and alliances
void installRaidsRoutes();          // the wars hub's lists, merit credit, score exchange and quick grab
void installWorldWarPvpRoutes();    // the world-war PvP's cups, fights, ranking, revives and daily box
void installTimedEventsRoutes();    // the holiday lottery, shipwright, scratch card and lucky cat
void installTeamArenaRoutes();      // the team arena's codes and the rankings ("sr", "yi")
void installMailRoutes();           // the mailbox: its list, new-mail push, read, delete, attachments
void installFriendsRoutes();        // the friends' lists, actions, pushes, energy gifts and notes
void installAchievementRoutes();    // the achievement lists, claims and day-score boxes; the quiz
void installChatRoutes();           // the chat push and the server broadcasts on the marquee

// Every installer above, in the order the dispatcher has always run them.
void installAll();

}  // namespace kt::routes
