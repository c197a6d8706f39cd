// The battle replies read directly: what each reader stores, what it applies to the player
// record, whether the battle plays, and that the stream ends where the reply does.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsLayer.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

using Reader = std::function<bool(ReturnWarsProcessData*, TMInputStream*)>;

// The default reader of a case. The other readers are lambdas with this signature, which lets one
// test body drive entry points that take different arguments.
bool common(ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsProcessDataSuccess(in); }

struct Expect {
    // Looked up in store->battleJson, with a number stepping into an array.
    std::string path;
    std::string value;  // JSON text, or "absent"
};

// Compared in full after each case, so a case that leaves a field at 0 states that the reply
// didn't change it. looted is checked against getTodaySilver() and challenged against
// getTodayChallenged().
struct Record {
    int level = 0;
    int energy = 0;
    int silver = 0;
    int looted = 0;
    int challenged = 0;
};

// One reply and what it must leave behind. Designated initializers have to follow the order of the
// fields, so a new field needs a default and its place here decides where the cases may name it.
struct ReplyCase {
    const char* name;
    // Set as root->battleMode before the reply is read, since the readers behave differently by
    // mode: the same bytes update energy and silver in mode 1 but not in mode 15.
    int mode = 1;
    // A function, so the bytes are built when the test runs and not along with the table.
    std::function<Bytes()> bytes;
    Reader read = common;
    // The value the reader must return. When true, the stream's position is checked too.
    bool whole = true;
    // Whether playback is on after the reply. A whole reply can still play nothing, for example
    // when one side has no squad.
    bool plays = true;
    // Null skips the check, so a case without a toast doesn't claim that none was shown.
    const char* toast = nullptr;
    std::vector<Expect> expects = {};
    // The player record after the reply, and whether its change message waits.
    Record record = {};
    bool delayedMessage = false;
    int modeAfter = -1;  // -1: unchanged
    // Runs after the mode is set and before the stream is read, for screens and flags the reader
    // looks at.
    std::function<void()> before = {};
    // Runs last, for state that has no field here.
    std::function<void()> check = {};
};
void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Both squads are filled, so a reply built on it plays unless a case clears one of them.
BattleRecordSpec battle() { return quietBattle(1, 2); }

// The fields other than the drop keep their defaults, so a drop case still expects the player
// values of a plain result.
ResultFields withDrop(int type, std::vector<Ints> items) {
    ResultFields r;
    r.dropType = type;
    r.dropItems = std::move(items);
    return r;
}

// The result goes by pointer because commonReply also takes null, for a reply that ends with its
// record, as the case in mode 103 does.
Bytes commonWith(const ResultFields& r) { return commonReply(battle(), &r); }

const ResultFields kPlainResult;
// The player after a plain common fight. challenged stays 0 because the raid hub isn't open on
// page 1; the case that opens it there spells out the same values with challenged at 1.
const Record kUpdated{.level = 5, .energy = 31, .silver = 600, .looted = 80};

// The hub is attached to the existing ScreenUI as well as created, so the reader finds it on
// screen. The ScreenUI must be there before this is called.
void raidHubOnPage(int page) {
    KeltoWarsLayer* raid = KeltoWarsLayer::instance();
    ScreenUI::existing()->addScreenUiChild(raid);
    raid->page = page;
}

// The cases differ in when the player is updated. Common fights change the values and leave a
// delayed message waiting; the contest fight, practice and tower cases change them with no message
// left behind. Replays leave energy alone, and the message replay in mode 15 still adds the looted
// 80.
const std::vector<ReplyCase>& replyCases() {
    static const std::vector<ReplyCase> cases = {
        {.name = "CommonFightUpdatesThePlayerLater",
         .bytes = [] { return commonWith(kPlainResult); },
         .expects = {{"user_energy", "31"},
                     {"result/total_gold", "70"},
                     {"result/is_can_fight", "1"},
                     {"drop/type", "0"},
                     {"drop/items", "absent"}},
         .record = kUpdated,
         .delayedMessage = true,
         .check = [] { EXPECT_EQ(ReturnUpdateSplitsData::shared()->get_lastRecoveryTime(), 99); }},
        {.name = "ChallengeListCountsTheFight",
         .bytes = [] { return commonWith(kPlainResult); },
         .record = {.level = 5, .energy = 31, .silver = 600, .looted = 80, .challenged = 1},
         .delayedMessage = true,
         .before = [] { raidHubOnPage(1); }},
        {.name = "PositionAttackReadsNothingBehindTheRecord",
         .mode = 103,
         .bytes = [] { return commonReply(battle(), nullptr); },
         .expects = {{"result", "absent"}, {"drop", "absent"}}},
        {.name = "MessageReplayCountsNoChallengeAndUpdatesNoValues",
         .mode = 15,
         .bytes = [] { return commonWith(kPlainResult); },
         .record = {.looted = 80},
         .before = [] { raidHubOnPage(1); }},
        {.name = "FragmentDropOfNothingBecomesNoDrop",
         .bytes =
             [] {
                 // Read as pet index 80101, two numbers 0 and 0, a total of 0 and the mark 1 for
                 // is_split_revenge. With a total of 0 the type turns from 8 to 0, so the result
                 // shows no drop, but the mark is kept.
                 return commonWith(withDrop(8, {{80101, 2, 0, 0, 0, 1}, {}}));
             },
         .expects = {{"drop/type", "0"}, {"drop/total", "0"}, {"drop/is_split_revenge", "1"}},
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "FragmentDropCountsEachNumber",
         .bytes =
             [] {
                 // Pet index 80101, a count of 3, the numbers 1, 0 and 2, their total 3, and a
                 // closing 0. The zero in the middle keeps its place in items, so positions still
                 // match what was sent.
                 return commonWith(withDrop(8, {{80101, 3, 1, 0, 2, 3, 0}}));
             },
         .expects = {{"drop/type", "8"},
                     {"drop/petIndex", "80101"},
                     {"drop/items", R"([{"num": 1}, {"num": 0}, {"num": 2}])"},
                     {"drop/total", "3"}},
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "ItemDropWithSlots",
         .bytes =
             [] {
                 // Items vary in length: id, index, number, then a mark. After a 1 come a slot
                 // count and the slots, here 2 with 43101 and 43201; after a 0 the item ends and
                 // gets no slots key. A misread first item would shift the second one, which is
                 // why there are two.
                 return commonWith(withDrop(2, {{5, 47001, 2, 1, 2, 43101, 43201}, {6, 47002, 1, 0}}));
             },
         .expects = {{"drop/items/0/slots", "[43101, 43201]"},
                     {"drop/items/1", R"({"id": 6, "index": 47002, "num": 1})"}},
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "CoinDropAndAKindWithoutFields",
         .bytes = [] { return commonWith(withDrop(5, {{250}})); },
         .expects = {{"drop/items/0/num", "250"}},
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "NoAttackersPlaysNothing",
         .bytes =
             [] {
                 BattleRecordSpec r = battle();
                 // The reply stays whole, so the result is still applied to the player; the empty
                 // squad stops just the playback.
                 r.attackers.clear();
                 return commonReply(r, &kPlainResult);
             },
         .plays = false,
         .toast = "攻方无阵容",
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "NoDefendersWinsWithoutAFight",
         .bytes =
             [] {
                 BattleRecordSpec r = battle();
                 // Same as the empty attacking side except for the toast: the values are applied
                 // and nothing plays.
                 r.defenders.clear();
                 return commonReply(r, &kPlainResult);
             },
         .plays = false,
         .toast = "防方无阵容,不战而胜!",
         .record = kUpdated,
         .delayedMessage = true},
        {.name = "CutReplyChangesNothing",
         .bytes =
             [] {
                 Bytes b = commonWith(kPlainResult);
                 // The cut takes the last six bytes, so much of the reply has already been read
                 // when it shows. The record of zeros demands that nothing is applied before the
                 // end is reached.
                 b.resize(b.size() - 6);
                 return b;
             },
         .whole = false,
         .plays = false,
         .toast = ReturnWarsProcessData::kCutRecordText},
        {.name = "WorldBossReadsNoValuesBeforeItsRecord",
         .mode = 101,
         .bytes =
             [] {
                 // Here the battle record comes first and two values follow it: 7 for the revival
                 // and 9 for the damage.
                 return Wire().raw(recordBytes(battle())).ints({7, 9}).bytes;
             },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsProcessBossData(in); },
         .expects = {{"user_energy", "absent"}, {"user_is_win", "absent"}},
         .check =
             [] {
                 KTBossModel* m = KTBossController::shared()->model();
                 // The value sent is relative: 7 is added to the model's diedTime, so the test
                 // doesn't depend on what that time is.
                 EXPECT_EQ(m->reviveTime, 7 + m->diedTime);
                 EXPECT_EQ(m->myDamage, 9);
             }},
        {.name = "CoalitionBossIsTheRecordAlone",
         .mode = 104,
         .bytes = [] { return recordBytes(battle()); },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsProcessUnionBossData(in); }},
        {.name = "ContestReplayFromTheOtherSide",
         .mode = 102,
         .bytes =
             [] {
                 // The third value is the win flag. Seen from the other side it is turned round,
                 // so 1 is stored as 0. This reply has three more values behind the record and the
                 // next two replays have none; both forms must read as whole.
                 return Wire().ints({31, 32, 1}).raw(recordBytes(battle())).ints({5, 6, 7}).bytes;
             },
         .read = [](ReturnWarsProcessData* s,
                    TMInputStream* in) { return s->returnWarsProcessCrossData(in, true, false); },
         .expects = {{"user_is_win", "0"}},
         .modeAfter = 15},
        {.name = "ContestReplayFromTheOtherSideHoldsAWinFlagAtTheIntLimit",
         .mode = 102,
         .bytes =
             [] {
                 // Turning the flag round as 1 minus its value would give 1 - (INT_MIN + 1), which
                 // is INT_MAX + 1 and doesn't fit an int. The stored flag must be INT_MAX, held at
                 // the limit instead of overflowing.
                 return Wire().ints({31, 32, INT_MIN + 1}).raw(recordBytes(battle())).bytes;
             },
         .read = [](ReturnWarsProcessData* s,
                    TMInputStream* in) { return s->returnWarsProcessCrossData(in, true, false); },
         .expects = {{"user_is_win", std::to_string(INT_MAX)}},
         .modeAfter = 15},
        {.name = "ContestReplayFromTheSameSide",
         .mode = 102,
         .bytes =
             [] {
                 // The same three values as in the case from the other side, but the last argument
                 // is true, so the flag stays 1.
                 return Wire().ints({31, 32, 1}).raw(recordBytes(battle())).bytes;
             },
         .read = [](ReturnWarsProcessData* s,
                    TMInputStream* in) { return s->returnWarsProcessCrossData(in, true, true); },
         .expects = {{"user_is_win", "1"}},
         .modeAfter = 15},
        {.name = "ContestFightUpdatesEnergyAtOnce",
         .mode = 15,
         .bytes =
             [] {
                 // The second argument is false for a fight, so energy 31 is applied and the mode
                 // becomes 102. Starting from 15, the mode the replays end in, makes that change
                 // visible.
                 return Wire().ints({31, 32, 0}).raw(recordBytes(battle())).ints({5}).bytes;
             },
         .read = [](ReturnWarsProcessData* s,
                    TMInputStream* in) { return s->returnWarsProcessCrossData(in, false, true); },
         .expects = {{"user_is_win", "0"}},
         .record = {.energy = 31},
         .modeAfter = 102},
        {.name = "StageCampaign",
         .mode = 400,
         .bytes = [] { return Wire().i32(1).raw(recordBytes(battle())).bytes; },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsNucleareWarData(in); },
         .expects = {{"user_is_win", "1"}}},
        {.name = "WorldWar",
         .mode = 500,
         .bytes = [] { return Wire().i32(0).raw(recordBytes(battle())).bytes; },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsWorldWarPVPData(in); },
         .expects = {{"user_is_win", "0"}}},
        {.name = "CountryWarTakesTheWinItIsGiven",
         .mode = 600,
         .bytes = [] { return recordBytes(battle()); },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsProcessCountryData(1, in); },
         .expects = {{"user_is_win", "1"}}},
        {.name = "PracticeUpdatesEnergyAtOnce",
         .mode = 300,
         .bytes =
             [] {
                 // Just two values precede the record here, energy 44 and the win flag 1, where
                 // the contest replies have three.
                 return Wire().ints({44, 1}).raw(recordBytes(battle())).bytes;
             },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnWarsPracticeTaskData(in); },
         .expects = {{"user_is_win", "1"}, {"user_energy", "44"}},
         .record = {.energy = 44}},
        {.name = "TowerMarkerSix",
         .mode = 100,
         .bytes = [] { return towerReply(battle(), 6); },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnBloodBattleData(in); },
         .expects = {{"isWin", "1"},
                     {"star_get", "2"},
                     {"items/get_gold", "20"},
                     {"items/heros", R"([{"hero_id": 5, "hero_index": 10101, "hero_style": 12}])"},
                     {"items/props/0/slots", "[43101, 43201]"}},
         .record = {.silver = 1300},
         .check =
             [] {
                 // The tower part of the reply goes to ReturnHardTrainingData and not into
                 // battleJson, so it is checked here and not through expects.
                 const Json::Value tower = ReturnHardTrainingData::shared()->get_hardTraining();
                 EXPECT_EQ(at(tower, "current/step"), 3);
                 EXPECT_EQ(at(tower, "base/commandID"), "cx");
                 EXPECT_EQ(at(tower, "current/group/0/index"), 92001);
                 EXPECT_EQ(at(tower, "current/buff_on_sale/1"), 1);
                 EXPECT_EQ(ReturnHardTrainingData::shared()->hardTrainingMyRank, 12);
                 EXPECT_EQ(ReturnWarsProcessData::shared()->getRewardCards().size(), 2u);
                 EXPECT_TRUE(ReturnWarsProcessData::shared()->isHaveRewards());
             }},
        {.name = "TowerMarkerSevenReadsOneMore",
         .mode = 100,
         .bytes = [] { return towerReply(battle(), 7); },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnBloodBattleData(in); },
         .record = {.silver = 1300},
         .check = [] { EXPECT_EQ(at(ReturnHardTrainingData::shared()->hardTraining, "current/step"), 3); }},
        {.name = "TowerThreeStagesCarryTheirStars",
         .mode = 100,
         .bytes =
             [] {
                 // Behind the tower reply comes a count of 2, then three values per stage. The
                 // last two are stored as level and star, so {0, 4, 3} becomes level 4 with 3
                 // stars; the leading 0 isn't stored.
                 return Wire().raw(towerReply(battle(), 6)).ints({2, 0, 4, 3, 0, 5, 2}).bytes;
             },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnBloodBattleData(in); },
         .plays = false,
         .record = {.silver = 1300},
         .before =
             [] {
                 // Has to be set before the read, since the stage list behind the reply belongs to
                 // this kind of battle; the other tower cases send none.
                 ReturnHardTrainingData::shared()->threeBattle = true;
                 ReturnHardTrainingData::shared()->skipPlayback = true;
             },
         .check =
             [] {
                 ReturnHardTrainingData* t = ReturnHardTrainingData::shared();
                 EXPECT_EQ(t->threeBattleStars, json(R"([{"level": 4, "star": 3}, {"level": 5, "star": 2}])"));
                 EXPECT_FALSE(t->skipPlayback) << "cleared once the result is shown";
                 // Guards the next line, which would dereference null if no result layer had been
                 // made.
                 ASSERT_TRUE(KeltoWarsResultLayer::existing() && KeltoWarsResultLayer::existing()->getParent());
                 EXPECT_EQ(KeltoWarsResultLayer::existing()->getBattleMode(), 100);
             }},
        {.name = "TowerSkipMarkOpensTheResultAtOnce",
         .mode = 100,
         .bytes = [] { return towerReply(battle(), 6); },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnBloodBattleData(in); },
         .plays = false,
         .record = {.silver = 1300},
         .before =
             [] {
                 ScreenHardTraining* screen = ScreenHardTraining::instance();
                 ScreenUI::existing()->addScreenUiChild(screen);
                 // The visible mark on the attached tower screen is the one difference from the
                 // plain case with marker 6, and it alone turns playback into the result layer.
                 screen->skipMark->setVisible(true);
             },
         .check = [] { EXPECT_TRUE(KeltoWarsResultLayer::existing()->getParent()); }},
        {.name = "TowerCutKeepsTheTowerAsItWas",
         .mode = 100,
         .bytes =
             [] {
                 Bytes b = towerReply(battle(), 6);
                 // The end of a tower reply lies behind its battle record, so the record itself
                 // can be read before the cut is met.
                 b.resize(b.size() - 8);
                 return b;
             },
         .read = [](ReturnWarsProcessData* s, TMInputStream* in) { return s->returnBloodBattleData(in); },
         .whole = false,
         .plays = false,
         .toast = ReturnWarsProcessData::kCutRecordText,
         .check =
             [] {
                 // Rank and tree are both untouched, so the tower data must not be stored piece by
                 // piece while the reply is still being read.
                 EXPECT_TRUE(ReturnHardTrainingData::shared()->hardTraining.isNull());
                 EXPECT_EQ(ReturnHardTrainingData::shared()->hardTrainingMyRank, 0);
             }},
    };
    return cases;
}

// The screen fixture supplies root, hub and store, which the readers act on, and GetParam() comes
// from the parameter interface.
class ReplyTableTest : public BattleScreenTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTableTest, ReadsStoresAppliesAndPlays) {
    const ReplyCase& c = GetParam();
    // The mode comes before the setup step and both come before the read, because the reader
    // consults them while it works.
    root->battleMode = c.mode;
    if (c.before) c.before();
    // Taken after the setup and before the read, as a cut reply is compared with it later.
    const Json::Value replayBefore = store->warsReplayMeta;
    engine::RefPtr<TMInputStream> in(streamOf(c.bytes()));
    EXPECT_EQ(c.read(store, in.get()), c.whole);
    // The position is checked for whole replies alone: a reader could return true and still stop
    // in the wrong place, while after a cut the position means nothing.
    if (c.whole) {
        EXPECT_TRUE(in->checkIsSafeRead()) << "stopped at " << in->getIndex() << " of " << in->getLength();
    }

    EXPECT_EQ(playing(), c.plays);
    // A reply that plays leaves its tree as the replay copy and exactly one popup. For a whole
    // reply that doesn't play, the replay copy isn't checked.
    if (c.plays) {
        EXPECT_EQ(store->warsReplayMeta, store->battleJson) << "the replay copy";
        EXPECT_EQ(hub->getPopupStack()->count(), 1u);
    } else if (!c.whole) {
        EXPECT_EQ(store->warsReplayMeta, replayBefore) << "a cut reply keeps the last replay";
    }
    if (c.toast) {
        EXPECT_TRUE(toastShown(c.toast)) << c.toast;
    }
    for (const Expect& e : c.expects) {
        SCOPED_TRACE(e.path);
        if (e.value == "absent") {
            EXPECT_FALSE(present(store->battleJson, e.path));
        } else {
            EXPECT_EQ(at(store->battleJson, e.path), json(e.value));
        }
    }
    ReturnBaseData* p = ReturnBaseData::instance();
    EXPECT_EQ(p->getLevel(), c.record.level);
    EXPECT_EQ(p->getEnergy(), c.record.energy);
    EXPECT_EQ(p->getSilver(), c.record.silver);
    EXPECT_EQ(p->getTodaySilver(), c.record.looted);
    EXPECT_EQ(p->getTodayChallenged(), c.record.challenged);
    // Both sides are plain booleans, so a case without a delayed message fails if one is left
    // waiting, and the number of messages doesn't matter.
    EXPECT_EQ(TMMessageManager::shared()->delayedCount() > 0, c.delayedMessage);
    // The mode is compared even when it shouldn't change, so a reader that switches it by accident
    // shows up.
    EXPECT_EQ(root->battleMode, c.modeAfter == -1 ? c.mode : c.modeAfter);
    if (c.check) c.check();
}

INSTANTIATE_TEST_SUITE_P(Replies, ReplyTableTest, ::testing::ValuesIn(replyCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same won reply meets four states of the hub. freeRefresh is set in each, pages 1 and 3 send
// a "cl" request, and page 2 sends none: on tab 0 it writes no_fresh as 0, on tab 1 it writes
// nothing.
TEST_F(BattleScreenTest, AWonFightRefreshesTheRaidHubOnScreen) {
    struct Row {
        int page;
        int tab;
        bool refreshes;  // the page's list is asked for again
        int noFresh;     // the robbery list's mark, -1 when untouched
    };
    for (const Row row : {Row{1, 0, true, -1}, Row{3, 3, true, -1}, Row{2, 0, false, 0}, Row{2, 1, false, -1}}) {
        // Gives one number per row, for example 10 for page 1 with tab 0 and 33 for page 3 with
        // tab 3.
        SCOPED_TRACE(row.page * 10 + row.tab);
        KeltoWarsLayer* raid = KeltoWarsLayer::instance();
        hub->addScreenUiChild(raid);
        raid->page = row.page;
        raid->currentTab = row.tab;
        // instance() is shared by the rows, so flags set by the previous reply are cleared before
        // the next one.
        raid->freeRefresh = false;
        raid->refreshPressed = false;
        // Emptied for the same reason: the mark written for page 2 with tab 0 would otherwise
        // still be there for tab 1.
        ReturnKeltoFightData::shared()->keltoFightJson = Json::Value(Json::objectValue);
        // Created anew for each row, so the count of "cl" below doesn't include requests from
        // earlier rows.
        SentFrames sent;
        engine::RefPtr<TMInputStream> in(streamOf(commonReply(battle(), &kPlainResult)));
        ASSERT_TRUE(store->returnWarsProcessDataSuccess(in.get()));
        EXPECT_TRUE(raid->freeRefresh);
        EXPECT_EQ(raid->refreshPressed, row.refreshes);
        EXPECT_EQ(sent.count("cl"), row.refreshes ? 1u : 0u);
        const Json::Value mark = at(ReturnKeltoFightData::shared()->keltoFightJson, "1/no_fresh");
        // A missing mark reads as null and is turned into -1, which keeps "not written" apart from
        // a written 0.
        EXPECT_EQ(mark.isNull() ? -1 : mark.asInt(), row.noFresh);
        hub->removeScreenUIChild(raid);
        // The won fight opened a player. It is closed here so the next row starts without one; the
        // pointer is tested because there may be none.
        if (KeltoWarsProcessLayer* p = player()) p->closeWarsButtDown();
    }
}

TEST_F(BattleScreenTest, ALostFightLeavesTheRaidHubAlone) {
    KeltoWarsLayer* raid = KeltoWarsLayer::instance();
    hub->addScreenUiChild(raid);
    // Page 1 is one of the pages a won fight refreshes, so the flags can stay false just because
    // this fight was lost.
    raid->page = 1;
    // The last argument is the win flag, 0 here; the calls without it produce a won fight.
    engine::RefPtr<TMInputStream> in(streamOf(commonReply(battle(), &kPlainResult, 31, 32, 0)));
    ASSERT_TRUE(store->returnWarsProcessDataSuccess(in.get()));
    EXPECT_FALSE(raid->freeRefresh);
    EXPECT_FALSE(raid->refreshPressed);
}

TEST_F(BattleScreenTest, ResultQueriesReadTheCurrentBattle) {
    // The two win keys disagree on purpose, so the answer shows which one was read.
    store->battleJson = json(R"({"user_is_win": 1, "isWin": 0, "result": {"is_can_fight": 2}})");
    EXPECT_TRUE(store->isLastFightWin());
    EXPECT_TRUE(store->isCanFightAgain());
    EXPECT_FALSE(store->isHaveRewards());
    // With no items in the tree the cards are an empty array and not null, so a caller can loop
    // over them.
    EXPECT_EQ(store->getRewardCards(), json("[]"));
    // Mode 100 switches the query from user_is_win to isWin; the tree is the same as for the first
    // check.
    root->battleMode = 100;
    EXPECT_FALSE(store->isLastFightWin()) << "the tower reports its own win";
    store->battleJson = json(R"({"user_is_win": 2, "isWin": 5})");
    // Still in mode 100, where an isWin of 5 counts as a win. The ordinary modes are stricter, as
    // the 2 in user_is_win shows next.
    EXPECT_TRUE(store->isLastFightWin());
    root->battleMode = 1;
    EXPECT_FALSE(store->isLastFightWin()) << "a win is exactly 1";
}

}  // namespace
}  // namespace kt::test
