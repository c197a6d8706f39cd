// Every reply model and feature singleton reached through shared(): one row per class.
// The first shared() creates the instance with the members the accessor sets in their
// empty state (null JSON members, counted; empty strings, lists and sets; null pointers;
// zero flags), the second returns the same instance; the two screen singletons are
// autoreleased and forgotten when the engine destroys them.
//
// A binary of its own: the other net tests fill these models, and here every row must
// meet its class untouched, also when the binary runs whole.
#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnWorldWarPVPData.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/ReturnNuclearWarData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliShopLayer.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/Events/ReturnBigWheelData.h"
#include "Classes/UI/ScreenUI/Events/ReturnCCKData.h"
#include "Classes/UI/ScreenUI/Events/ReturnChristmasData.h"
#include "Classes/UI/ScreenUI/Events/ReturnShipMasterData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoItemListData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/ScreenUI/Raids/ReturnQuickGrabData.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipSkillData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/support/EngineTest.h"

namespace {

using Members = std::vector<const Json::Value*>;

// The JSON members the accessor leaves null, and how many the class has.
void expectNull(const Members& json, size_t count) {
    // The size compared is that of the list the row passes in, so the number beside the list
    // guards the row against a member dropped by accident. It doesn't look into the class: a JSON
    // member added there has to be added to the list and to the number by hand.
    EXPECT_EQ(json.size(), count) << "JSON members";
    // isNull() holds only for a value of null type; an empty array or object fails here. The index
    // counts from 0 in the order the row lists the members, so "JSON member 1" in the row
    // {phaseList, missionReward} is missionReward. Each member is checked even after one has
    // failed.
    for (size_t i = 0; i < json.size(); ++i) EXPECT_TRUE(json[i]->isNull()) << "JSON member " << i;
}

// Wraps the checks of one class behind a plain void() call, so rows for unrelated types fit in one
// vector and one parameterized test can run them all.
struct RegistryCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as googletest asks. The class names meet both rules.
    std::string label;
    // Runs the class's checks: created on first use, the empty members, the same
    // instance on the second call.
    std::function<void()> run;
};

// googletest finds this by argument lookup, so it must stay in the namespace of RegistryCase.
// Without it a failing row would be printed as raw bytes, since a std::function has no readable
// form.
void PrintTo(const RegistryCase& c, std::ostream* os) { *os << c.label; }

// An instance an earlier test of this process made goes, as a fresh process has none. One
// something else still holds is left alone (and the check below says so).
template <class T>
void dropInstanceOfAnEarlierTest() {
    // existing() only looks; asking shared() here would create the very instance that has to be
    // absent.
    T* old = T::existing();
    if (!old) return;
    // The branch is chosen at compile time because a plain model need not have retainCount() or
    // release(), and because a counted object must go through its count and not through delete.
    if constexpr (std::is_base_of_v<engine::Object, T>) {
        // At a count of 1 the release drops the last reference and destroys the object. At 2 or
        // more, a release would take a reference that belongs to another holder, who would later
        // release an object already gone.
        if (old->retainCount() == 1) old->release();
    } else {
        // shared() made it as exactly a T, so deleting it as a T is whole.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdelete-non-virtual-dtor"
        delete old;
#pragma GCC diagnostic pop
    }
}

// T has to be written out at the call, as a lambda can't be deduced into std::function<void(T*)>;
// once T is given, the lambda converts. Kind can be left out, and each row of the table leaves it
// at Model.
template <class T, KTSharedKind Kind = KTSharedKind::Model>
RegistryCase row(const char* label, std::function<void(T*)> empty) {
    // Fails the build, not the test run, when a class gets its shared() from somewhere other than
    // KTShared with this Kind, or derives from it with another class as T.
    static_assert(std::is_base_of_v<KTShared<T, Kind>, T>, "one accessor template for every class");
    // Seen when the table is built, before any test runs: nothing makes the instance ahead of
    // its first shared(), whatever the tests before this one asked for.
    const bool madeEarly = T::existing() != nullptr;
    // Both values are captured by copy: the closure runs long after row() has returned, and
    // madeEarly must keep what was seen while the table was being built. An ASSERT in here returns
    // from this closure only, which is enough because the test body does nothing after it.
    return {label, [empty, madeEarly] {
                // Checked before the cleanup below, which could otherwise remove an instance made
                // too early and hide it.
                ASSERT_FALSE(madeEarly) << "made before its first shared()";
                // Matters when the same row runs again in one process, as with --gtest_repeat: the
                // instance left by the first run would otherwise still be there with its state. On
                // a first run there is normally nothing to drop.
                dropInstanceOfAnEarlierTest<T>();
                // Stops the row when the instance survived because its count was above 1. Going on
                // would hand an old, perhaps filled, instance to the checks for an empty one.
                ASSERT_EQ(T::existing(), nullptr) << "still held from an earlier test";
                // This call creates the instance. Everything the row expects of its members is
                // what construction and init leave behind.
                T* first = T::shared();
                ASSERT_NE(first, nullptr);
                // The instance must be registered as soon as shared() returns, so that code which
                // only asks existing() sees the same object.
                EXPECT_EQ(T::existing(), first);
                // Runs before the second shared(), so the members are seen as the first call left
                // them.
                empty(first);
                // Compares addresses while the first instance is still alive, so a newly made
                // second one could not pass by landing on the same address.
                EXPECT_EQ(T::shared(), first);
            }};
}

// Building the table calls existing() once for each class and shared() for none; the lambdas run
// later, inside the tests. A shared() call made in here would set madeEarly for a later row of
// that class. A new class needs one row with its label, its JSON members and the other members
// that start empty.
std::vector<RegistryCase> registryCases() {
    return {
        // Battle, squads, recruiting.
        row<ReturnChoiceSquadData>("ReturnChoiceSquadData",
                                   [](ReturnChoiceSquadData* m) {
                                       // These are addresses of members inside the instance, so
                                       // they hold only while it lives. The list is used up within
                                       // this call and never stored.
                                       expectNull({&m->othersData, &m->squadJson, &m->secondCardsJson}, 3);
                                       EXPECT_TRUE(m->secondHeroes.empty());
                                       EXPECT_EQ(m->viewedGroup, 0);
                                   }),
        // The battle Part has four JSON members and the series list where the registry
        // counts five JSON members and three pointers.
        row<ReturnWarsProcessData>(
            "ReturnWarsProcessData",
            [](ReturnWarsProcessData* m) {
                expectNull({&m->playerUpdateJson, &m->battleJson, &m->warsReplayMeta, &m->deadUserJson}, 4);
                EXPECT_TRUE(m->teamBattles.empty());
                EXPECT_FALSE(m->isReplay);
                // One expectation covers three counters. A failure shows only their sum, for
                // example 2 when one of them is 2 and the others are 0, so the culprit has to be
                // looked up.
                EXPECT_EQ(m->teamBattleCount + m->teamPlayableCount + m->teamBattleIndex, 0);
            }),
        row<ReturnUpdateSplitsData>("ReturnUpdateSplitsData",
                                    [](ReturnUpdateSplitsData* m) { expectNull({&m->petsInCompounding}, 1); }),
        // Raids and arenas.
        row<ReturnKeltoItemListData>("ReturnKeltoItemListData",
                                     [](ReturnKeltoItemListData* m) {
                                         expectNull({&m->itemExchangeData, &m->exchangeResult}, 2);
                                         EXPECT_EQ(m->get_updateCellId(), 0);
                                     }),
        row<ReturnKeltoLeaderboardData>(
            "ReturnKeltoLeaderboardData",
            [](ReturnKeltoLeaderboardData* m) {
                expectNull({&m->playerRankingJson, &m->secondRankingJson, &m->teamRankingJson}, 3);
            }),
        row<ReturnQuickGrabData>(
            "ReturnQuickGrabData",
            [](ReturnQuickGrabData* m) {
                expectNull({&m->quickGrabJson, &m->quickResultData, &m->warsReplayMeta, &m->playerUpdateJson}, 4);
                EXPECT_FALSE(m->isQuickGrab);
            }),
        row<ReturnArenaData>("ReturnArenaData",
                             [](ReturnArenaData* m) {
                                 // Eight entries, reported as 0 to 7: "JSON member 3" is
                                 // invitersFriends and "JSON member 7" is teamUserScore.
                                 // Reordering the list changes what the numbers in a failure mean.
                                 expectNull(
                                     {&m->teamInfo, &m->battleList, &m->invitersInfo, &m->invitersFriends,
                                      &m->invitersCoalition, &m->inviteMessages, &m->exchangeTimes, &m->teamUserScore},
                                     8);
                                 EXPECT_TRUE(m->visitTitle.empty());
                                 // The one flag of this row that must start as true; a general
                                 // rule of "all flags zero" would be wrong for this class.
                                 EXPECT_TRUE(m->scoreWarningPending) << "set by init";
                                 EXPECT_FALSE(m->get_inArenaLayer());
                             }),
        // The world-war Part keeps two server strings, as the registry says, and one
        // ranking list.
        row<ReturnWorldWarPVPData>("ReturnWorldWarPVPData",
                                   [](ReturnWorldWarPVPData* m) {
                                       expectNull({&m->rankList}, 1);
                                       EXPECT_TRUE(m->attackServerId.empty());
                                       EXPECT_TRUE(m->defendServerId.empty());
                                       // Compared with the named constant and not with 0, so the
                                       // row doesn't depend on the number behind kAttackGroup.
                                       EXPECT_EQ(m->currentGroup, ReturnWorldWarPVPData::kAttackGroup) << "set by init";
                                   }),
        // Framework and shell.
        row<TMMessageManager>("TMMessageManager",
                              [](TMMessageManager* m) {
                                  EXPECT_EQ(m->delayedCount(), 0u);
                                  // Asks about a single message name, so it speaks for the
                                  // observers of kSigninFailed and not for those of other
                                  // messages.
                                  EXPECT_EQ(m->observerCount(kt::msg::kSigninFailed), 0u);
                              }),
        row<TutorialManager>("TutorialManager",
                             [](TutorialManager* m) {
                                 EXPECT_EQ(m->getTutState(), 0);
                                 EXPECT_FALSE(m->isRunning());
                                 EXPECT_EQ(m->getTutLayer(), nullptr);
                             }),
        // Campaigns.
        row<ReturnTaskData>("ReturnTaskData",
                            [](ReturnTaskData* m) {
                                expectNull({&m->phaseList, &m->missionReward}, 2);
                                EXPECT_EQ(m->currentPhase + m->currentChapter + m->bossRetry, 0);
                                EXPECT_FALSE(m->phaseWasCompleted);
                            }),
        row<ReturnHardTrainingData>("ReturnHardTrainingData",
                                    [](ReturnHardTrainingData* m) {
                                        expectNull({&m->threeBattleStars, &m->hardTraining}, 2);
                                        EXPECT_TRUE(m->rankData.empty());
                                        // The first "cp" after start-up opens the screen.
                                        EXPECT_TRUE(m->openOnReply);
                                        // Either flag being true fails this line, and the message
                                        // doesn't tell which of the two it was.
                                        EXPECT_FALSE(m->skipPlayback || m->threeBattle);
                                    }),
        // The coalition boss Part names four documents where the registry counts seven.
        row<ReturnCoalitionBossData>("ReturnCoalitionBossData",
                                     [](ReturnCoalitionBossData* m) {
                                         expectNull({&m->bossState, &m->finalRanking, &m->rewardTexts}, 3);
                                         EXPECT_TRUE(m->liveRanking.empty());
                                         EXPECT_FALSE(m->inFight || m->bossKilled);
                                     }),
        row<ReturnPracticeTaskData>("ReturnPracticeTaskData",
                                    [](ReturnPracticeTaskData* m) {
                                        expectNull({&m->practiceTaskData, &m->practiceTaskBattleData,
                                                    &m->practiceTaskSweepData, &m->practiceTaskShopData},
                                                   4);
                                        // This number and the stage count come from init and not
                                        // from an empty state, so a change of either default in
                                        // the class has to be made here as well.
                                        EXPECT_EQ(m->practiceCurrencyIndex, 47175) << "set by init";
                                        EXPECT_EQ(m->stageCount, 10) << "set by init";
                                        // The model also has a place in the node tree. A null
                                        // parent shows that creating it through shared() doesn't
                                        // put it on a screen.
                                        EXPECT_EQ(m->getParent(), nullptr) << "never shown";
                                    }),
        row<ReturnNuclearWarData>("ReturnNuclearWarData",
                                  [](ReturnNuclearWarData* m) {
                                      expectNull({&m->lastGains, &m->shopRows}, 2);
                                      EXPECT_EQ(m->score, 0);
                                  }),
        // Social.
        row<ReturnSocialData>("ReturnSocialData",
                              [](ReturnSocialData* m) {
                                  expectNull({&m->socialData, &m->searchData}, 2);
                                  EXPECT_EQ(m->actionType, ReturnSocialData::kNone);
                                  EXPECT_FALSE(m->isLayerOpen);
                              }),
        row<ReturnMessageData>("ReturnMessageData",
                               [](ReturnMessageData* m) {
                                   expectNull({&m->normalMessages, &m->fightMessages}, 2);
                                   EXPECT_EQ(m->selectedIndex + m->readAllType + m->countryWarAnswer, 0);
                               }),
        // Shop and top-up.
        row<ReturnShopData>("ReturnShopData",
                            [](ReturnShopData* m) {
                                expectNull({&m->goodsList, &m->shopState, &m->vipBagCards, &m->vipBagItems,
                                            &m->vipBagGems, &m->vipShopInfo},
                                           6);
                                EXPECT_EQ(m->buyingGoodId + m->buyingVipShopIndex, 0);
                            }),
        row<ReturnLimitTimeRewardData>("ReturnLimitTimeRewardData",
                                       [](ReturnLimitTimeRewardData* m) {
                                           expectNull({&m->base, &m->tiers}, 2);
                                       }),
        row<ReturnContineChargeData>("ReturnContineChargeData",
                                     [](ReturnContineChargeData* m) {
                                         expectNull({&m->progress, &m->tiers}, 2);
                                         EXPECT_EQ(m->secondsLeft, 0);
                                     }),
        row<ReturnDiamondGiftData>("ReturnDiamondGiftData",
                                   [](ReturnDiamondGiftData* m) {
                                       expectNull({&m->base, &m->tiers}, 2);
                                       EXPECT_EQ(m->currentAmount, 0);
                                   }),
        row<ReturnMonthRachargeData>("ReturnMonthRachargeData",
                                     [](ReturnMonthRachargeData* m) {
                                         expectNull({&m->rewardsJson}, 1);
                                         EXPECT_FALSE(m->autoRefresh);
                                     }),
        row<ReturnActivityData>("ReturnActivityData",
                                [](ReturnActivityData* m) {
                                    expectNull({&m->activityFlags, &m->festivalState}, 2);
                                }),
        // Events.
        row<ReturnCCKData>("ReturnCCKData",
                           [](ReturnCCKData* m) {
                               expectNull({&m->offerList, &m->popupValues, &m->gains, &m->money, &m->rewardList}, 5);
                               EXPECT_EQ(m->resetCount + m->winFlag + m->refreshTime, 0);
                           }),
        // The wheel Part names five documents and one string where the registry counts
        // six and two.
        row<ReturnBigWheelData>("ReturnBigWheelData",
                                [](ReturnBigWheelData* m) {
                                    expectNull({&m->intoWheelJson, &m->startDataJson, &m->rankDataJson,
                                                &m->luckyDataJson, &m->pushLines},
                                               5);
                                    EXPECT_TRUE(m->serverTag.empty());
                                    EXPECT_EQ(m->get_wheelIndex(), 0);
                                }),
        row<ReturnShipMasterData>("ReturnShipMasterData",
                                  [](ReturnShipMasterData* m) {
                                      expectNull({&m->mainMenuData, &m->rankData}, 2);
                                      EXPECT_EQ(m->get_isOpenShipMaster(), 0);
                                  }),
        row<ReturnChristmasData>("ReturnChristmasData",
                                 [](ReturnChristmasData* m) {
                                     expectNull({&m->chrestmasRewardData, &m->receiveJson}, 2);
                                     // An optional without a value is a different state from one
                                     // that holds an empty result, and only the first passes here.
                                     EXPECT_FALSE(m->oneDrawRewards.has_value());
                                     EXPECT_EQ(m->drawMode, 1) << "set by init";
                                 }),
        // Daily rewards.
        row<ReturnFuliShopData>("ReturnFuliShopData",
                                [](ReturnFuliShopData* m) {
                                    expectNull({&m->goods}, 1);
                                    // Walks whatever dayMarks holds, so its length isn't written
                                    // down a second time here.
                                    for (uint8_t mark : m->dayMarks) EXPECT_EQ(mark, 0);
                                }),
        row<ReturnSevenDaysData>("ReturnSevenDaysData",
                                 [](ReturnSevenDaysData* m) {
                                     expectNull({&m->sevenDaysJson, &m->rewardJson}, 2);
                                     EXPECT_FALSE(m->get_isWaitingForData());
                                     EXPECT_FALSE(m->get_isOpenOnReply());
                                 }),
        row<ReturnAchievementData>(
            "ReturnAchievementData",
            [](ReturnAchievementData* m) {
                expectNull({&m->dailyTasks, &m->growthTasks, &m->companionTasks, &m->boxStates}, 4);
                EXPECT_TRUE(m->growthGroups.empty());
            }),
        // The quiz's init fills the list with ten placeholders, the prices from the
        // configuration (absent here: 0).
        row<ReturnAnswerData>("ReturnAnswerData",
                              [](ReturnAnswerData* m) {
                                  // ASSERT and not EXPECT, because the next line reads index 9 and
                                  // would run past the end of a shorter list. It leaves only this
                                  // lambda, so the row still goes on to its second shared() check.
                                  ASSERT_EQ(m->questionList.size(), 10u);
                                  // The ids count from 1 while the list counts from 0, so the last
                                  // of the ten placeholders, at index 9, has id 10.
                                  EXPECT_EQ(m->questionList[9]["id"].asInt(), 10);
                                  EXPECT_EQ(m->currentQuestion, 1);
                                  EXPECT_EQ(m->getParent(), nullptr) << "never shown";
                              }),
        // Coalition and country war.
        row<ReturnCoalitionData>("ReturnCoalitionData",
                                 [](ReturnCoalitionData* m) {
                                     // Sixteen entries, reported as 0 to 15; "JSON member 8", for
                                     // example, is shopTimes.
                                     expectNull({&m->taskProgressResult, &m->coalitionList, &m->selfInfo, &m->eventList,
                                                 &m->taskResult, &m->taskBoard, &m->coalitionInfo, &m->memberSlots,
                                                 &m->shopTimes, &m->defenceList, &m->attackTargets, &m->scoreList,
                                                 &m->positionInfo, &m->applicationList, &m->notice, &m->battleResult},
                                                16);
                                     EXPECT_EQ(m->get_isSearch() + m->get_leaveWay() + m->get_timeOver(), 0);
                                     // A single reference after creation: shared() leaves no extra
                                     // one behind. It is also the count at which the cleanup at
                                     // the start of a row may release an engine object.
                                     EXPECT_EQ(m->retainCount(), 1u);
                                 }),
        row<ReturnCountryWarData>("ReturnCountryWarData",
                                  [](ReturnCountryWarData* m) {
                                      // Eleven entries, reported as 0 to 10, so "JSON member 10"
                                      // is allianceMessageJson.
                                      expectNull({&m->mapBaseJson, &m->countryJson, &m->countryCoalitionJson,
                                                  &m->atkSoldiersJson, &m->normalAtkOccupyJson,
                                                  &m->normalAtkSoldiersJson, &m->defListJson, &m->normalWarDefJson,
                                                  &m->normalWarDefMembersJson, &m->visitJson, &m->allianceMessageJson},
                                                 11);
                                      EXPECT_FALSE(m->atkSoldiersOpen);
                                  }),
        // Card and equipment growth.
        row<ReturnEquipSkillData>("ReturnEquipSkillData",
                                  [](ReturnEquipSkillData* m) {
                                      expectNull({&m->washResult}, 1);
                                      EXPECT_EQ(m->currentItemId, 0);
                                  }),
        row<ReturnPotentialData>("ReturnPotentialData",
                                 [](ReturnPotentialData* m) { expectNull({&m->PotentialItemId}, 1); }),
        row<ReturnTrainingData>("ReturnTrainingData",
                                [](ReturnTrainingData* m) {
                                    expectNull({&m->trainingJson, &m->bodyArtJson}, 2);
                                    EXPECT_TRUE(m->chosenIds.empty());
                                }),
        // The equipment growth Part names no document where the registry counts two.
        row<ReturnEquipOperationData>("ReturnEquipOperationData",
                                      [](ReturnEquipOperationData* m) {
                                          // With an empty list the loop has no turn and 0 equals
                                          // 0, so this call only records that the class has no
                                          // JSON member to check. The line after it does the row's
                                          // real check of the empty state.
                                          expectNull({}, 0);
                                          EXPECT_TRUE(m->chosenIds.empty());
                                      }),
    };
}

// Each row gets its own run of the engine fixture, but the shared instances belong to the process
// and outlive it, which is why a row clears its own class first.
class Registry : public kt::test::EngineTest, public ::testing::WithParamInterface<RegistryCase> {};

// All checks sit in the closure, so a failure is reported at a line of row() or of the table; the
// label at the end of the test's name tells which class it was.
TEST_P(Registry, FirstSharedCreatesEmptySecondReturnsTheSame) { GetParam().run(); }

// googletest builds the values when it registers the tests, which is what lets each row look for
// an instance made too early. The label as suffix gives names such as
// Classes/Registry.FirstSharedCreatesEmptySecondReturnsTheSame/ReturnShopData, so one class can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Classes, Registry, ::testing::ValuesIn(registryCases()),
                         [](const ::testing::TestParamInfo<RegistryCase>& info) { return info.param.label; });

// ---- the screen singletons ---------------------------------------------------------------

template <class T>
void expectScreenSingleton(kt::test::EngineTest* test, std::function<void(engine::Node*)> show,
                           std::function<void(T*)> empty) {
    // Screens use another accessor base than the models in the table: their shared() keeps no
    // reference of its own, so the life of the instance depends on the pool and the parent.
    static_assert(std::is_base_of_v<KTSharedScreen<T>, T>);
    T* first = T::shared();
    empty(first);
    EXPECT_EQ(T::shared(), first);
    // Must be read before any frame has passed. The second shared() above must not have added a
    // reference either, or the count would be 2.
    EXPECT_EQ(first->retainCount(), 1u) << "autoreleased: only the pool holds it";

    // show has to attach the screen to a parent and then let a frame end. The parent's reference
    // makes the count 2, and the pool's release brings it back to 1.
    show(first);
    EXPECT_EQ(T::existing(), first) << "a parent keeps it";
    // Gives up the parent's reference, by now the last one, so the screen is destroyed inside this
    // call. first dangles from here on and must not be used again.
    first->removeFromParentAndCleanup(true);
    EXPECT_EQ(T::existing(), nullptr) << "destroyed with its last reference, and forgotten";

    // Shows that a forgotten screen can be made anew. Its address isn't compared with the first
    // one, since the allocator may hand out the same memory again. Only the pool holds this
    // instance, and the caller steps a frame to see it go.
    T* second = T::shared();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(T::existing(), second);
    (void)test;
}

// Keeps showing a screen apart from the checks, so the helper template needs no access to the
// fixture's scene.
class ScreenSingletons : public kt::test::EngineTest {
protected:
    void showOnScene(engine::Node* screen) {
        // The child must be added before the frames run. The other way round, the pool would drop
        // the only reference first and a destroyed screen would be added to the scene.
        scene()->addChild(screen);
        stepFrames(2);
    }
};

TEST_F(ScreenSingletons, ShopLivesWhileShownAndComesBackFresh) {
    // Has to be set before the first shared(), because the shop takes its opening tab from this
    // static while it is being built and then puts it back to kHotTab. The second shop made by the
    // helper therefore doesn't get tab 4.
    KTShopLayer::shopTabType = 4;
    expectScreenSingleton<KTShopLayer>(
        this, [this](engine::Node* s) { showOnScene(s); },
        [](KTShopLayer* s) {
            EXPECT_EQ(s->tabButtons.size(), 5u);
            EXPECT_TRUE(s->cells.empty()) << "no goods yet";
            EXPECT_NE(s->listView, nullptr);
            EXPECT_EQ(s->currentTab, 4) << "opens on the tab asked for";
            // Read after the shop was built, so it shows that the request was used up and won't
            // carry over to a later shop.
            EXPECT_EQ(KTShopLayer::shopTabType, KTShopLayer::kHotTab) << "the next shop opens on the hot goods";
        });
    // Ends the frame for the second instance, which was never given a parent: the pool's release
    // takes its count from 1 to 0.
    stepFrames(1);
    EXPECT_EQ(KTShopLayer::existing(), nullptr) << "a shop nobody shows goes at the end of the frame";
}

TEST_F(ScreenSingletons, WelfareShopLivesWhileShownAndComesBackFresh) {
    expectScreenSingleton<KTFuliShopLayer>(
        this, [this](engine::Node* s) { showOnScene(s); },
        [](KTFuliShopLayer* s) {
            // Built afresh from a model without goods: both tabs, an empty list.
            EXPECT_TRUE(s->purchasesLeftLabels.empty());
            EXPECT_EQ(s->tabButtons.size(), 2u);
            // Guards the read of itemTotal below. On failure only this lambda ends, and the helper
            // goes on to show and remove the screen.
            ASSERT_NE(s->goodsList, nullptr);
            EXPECT_EQ(s->goodsList->itemTotal, 0);
        });
    // As with the shop, the helper's second instance is held by the pool alone until this frame
    // ends.
    stepFrames(1);
    EXPECT_EQ(KTFuliShopLayer::existing(), nullptr);
}

// The welfare window is made by the engine's create helper: init, then autorelease, or
// null and destroyed when init fails.
class WelfareWindow : public kt::test::EngineTest {};

// Unlike the shared screens, create() keeps no instance to return again, so two calls give two
// windows.
TEST_F(WelfareWindow, CreateGivesANewAutoreleasedWindowEachTime) {
    KTFuliLayer* a = KTFuliLayer::create();
    KTFuliLayer* b = KTFuliLayer::create();
    ASSERT_NE(a, nullptr);
    // Both windows are alive at this point, held by the pool, so different addresses really mean
    // different objects.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(a->seventyClock, nullptr) << "no shop end ahead: no countdown";
    EXPECT_NE(a->fiftyNotice, nullptr) << "every shop has its notice";
    // Lets the pool release both windows; a and b must not be used after it.
    stepFrames(1);
}

// Stands in for a window whose init fails, and counts destructor runs so the test can tell a
// deleted window from a leaked one or one destroyed twice.
struct FailingWindow : KTLayer {
    // Shared by all instances and kept for the whole process, so a test has to set it to 0 before
    // it counts.
    static inline int destroyed = 0;
    ~FailingWindow() override { ++destroyed; }
    // The base init really runs before failure is reported, so the helper has to clean up a layer
    // that is already set up and not just an untouched object.
    bool init() override { return KTLayer::init() && false; }
};

TEST_F(WelfareWindow, AWindowWhoseInitFailsIsNullAndDestroyed) {
    FailingWindow::destroyed = 0;
    EXPECT_EQ(engine::createAutoreleased<FailingWindow>(), nullptr);
    // Checked before any frame has passed: the window must be destroyed within the create call
    // itself, not later by the pool.
    EXPECT_EQ(FailingWindow::destroyed, 1);
    stepFrames(1);
    // A failed window that had also been put in the pool would be released a second time when the
    // frame ends. The count staying at 1 shows that this didn't happen.
    EXPECT_EQ(FailingWindow::destroyed, 1) << "nothing left in the pool";
}

}  // namespace
