// The campaign model: its queries over a chapter's progress, and the readers of "tt",
// "te", "tl" and "tb" through the dispatcher.
#include <gtest/gtest.h>

#include <climits>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

// Adds nothing to the fixture; the name of its own gives these tests their own suite.
class StoryModel : public StoryTest {};

struct QueryCase {
    const char* label;
    std::vector<std::vector<int>> phases;  // (phase, completed, step, times, free)
    int phase;
    // Needs one value for each mission of the phase: its length drives the loops and is compared
    // with the size of missionStates.
    std::vector<int> progress;  // of missions 0 and 1 of phase 101 (or mission 0 of 102)
    // Indexed together with progress, so both must have the same length.
    std::vector<bool> executable;
    bool boss;
    bool unlocked;
};

TEST_F(StoryModel, QueriesFollowTheEntryOfThePhase) {
    // Missions before the entry's step are full, the one at the step has the entry's times, and
    // later ones have 0. In phase 101, which needs 2 and 1, step 1 with times 1 gives {2, 1}: no
    // mission is left and the boss opens, although the step has not moved on. A step of 5 still
    // gives {2, 1}, not more.
    const QueryCase cases[] = {
        {"no entry: nothing done, only the chapter's first phase open", {}, 101, {0, 0}, {true, false}, false, true},
        {"no entry for a later phase: locked", {}, 102, {0}, {false}, false, false},
        {"step 0, times 1 of 2", {{101, 0, 0, 1, 1}}, 101, {1, 0}, {true, false}, false, true},
        {"step 1: mission 0 full, mission 1 next", {{101, 0, 1, 0, 1}}, 101, {2, 0}, {false, true}, false, true},
        {"step 1, times 1: the last mission done, the boss open",
         {{101, 0, 1, 1, 1}},
         101,
         {2, 1},
         {false, false},
         true,
         true},
        {"step past the end: all done", {{101, 1, 5, 0, 1}}, 101, {2, 1}, {false, false}, true, true},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.label);
        setPhases(c.phases);
        ReturnTaskData* t = task();
        EXPECT_EQ(t->isPhaseUnlocked(c.phase), c.unlocked);
        for (size_t i = 0; i < c.progress.size(); ++i) {
            EXPECT_EQ(t->getMissionCompleteProgress(c.phase, static_cast<int>(i)), c.progress[i]) << "mission " << i;
            EXPECT_EQ(t->isMissionExecutable(c.phase, static_cast<int>(i)), c.executable[i]) << "mission " << i;
        }
        EXPECT_EQ(t->isBossMissionExecutable(c.phase), c.boss);
        // The list's reading of every mission at once says the same.
        const std::vector<ReturnTaskData::MissionState> states = t->missionStates(c.phase);
        // A fatal check, because the loop below uses the index of states to read the expected
        // values.
        ASSERT_EQ(states.size(), c.progress.size());
        for (size_t i = 0; i < states.size(); ++i) {
            EXPECT_EQ(states[i].progress, c.progress[i]) << "mission " << i;
            EXPECT_EQ(states[i].executable, c.executable[i]) << "mission " << i;
            EXPECT_EQ(states[i].completed, t->isMissionCompleted(c.phase, static_cast<int>(i))) << "mission " << i;
        }
    }
}

TEST_F(StoryModel, LatestPhaseAndFreeFights) {
    // With no entries the latest phase falls back to the first of the chapter. A free count of -1
    // means that there is no entry, which differs from 0, where the fights are used up.
    setPhases({});
    EXPECT_EQ(task()->getLatestUnlockedPhase(1), 101);
    EXPECT_EQ(task()->getLatestUnlockedPhase(2), 201);
    EXPECT_EQ(task()->getBossMissionFreeTimes(101), -1);
    // An entry need not be completed to count as the latest: 102 is merely present.
    setPhases({{101, 1, 2, 0, 0}, {102, 0, 0, 0, 1}});
    EXPECT_EQ(task()->getLatestUnlockedPhase(1), 102);
    EXPECT_EQ(task()->getBossMissionFreeTimes(101), 0);
    EXPECT_TRUE(task()->isPhaseCompletedBefore(101));
    EXPECT_FALSE(task()->isPhaseCompletedBefore(102));
}

TEST_F(StoryModel, PhasesRunInNumericIdOrder) {
    // As text "10000" sorts before "9999", and a JSON object hands out its keys in text order, so
    // these ids show whether the phases are ordered as numbers.
    Json::Value tasks(Json::objectValue);
    tasks["9999"] = phaseRecord(1, {{1, 1}});
    tasks["10000"] = phaseRecord(1, {{1, 1}});
    tasks["10001"] = phaseRecord(2, {{1, 1}});
    installStatic({{"task", tasks}, {"hightask", tasks}});
    EXPECT_EQ(KTStatic::shared()->getTaskPhasesByChapter(1), (std::vector<int>{9999, 10000}));
    EXPECT_EQ(kt::json::intAt(KTStatic::shared()->getTaskPhaseJson(9999), "index_in_chapter"), 0);
    EXPECT_EQ(kt::json::intAt(KTStatic::shared()->getTaskPhaseJson(10000), "index_in_chapter"), 1);
    // This index runs on across chapters: 9999 is 0, 10000 is 1, and 10001 is 2 although it is the
    // first of chapter 2.
    EXPECT_EQ(kt::json::intAt(KTStatic::shared()->getTaskPhaseJson(10001), "index_in_all"), 2);
    // The first number is the phase's place in its chapter, counted from 1. The second follows the
    // missions: with one mission the boss is number 2.
    EXPECT_EQ(KTStatic::shared()->getTaskPhaseBossMissionIndex(10000), "2-2");
}

TEST_F(StoryModel, ChapterReplyFillsTheListAndAlwaysPosts11) {
    MessageLog log({kt::msg::kChaptersRead});
    // Set to a real phase so that the -1 below can come only from the reply.
    rec()->taskPhaseToShow = 102;
    dispatchReply("tt", 0, chapterReply({{101, 1, 2, 0, 1}, {102, 0, 0, 0, 1}}));
    EXPECT_EQ(kt::json::size(task()->phaseList), 2);
    EXPECT_EQ(entry(102)["free_challenges"].asInt(), 1);
    EXPECT_EQ(rec()->taskPhaseToShow, -1);

    const Json::Value before = task()->phaseList;
    // A refusal carries a result code and no body, yet it still posts the message, so a screen
    // waiting for the chapter is told.
    dispatchReply("tt", 3);
    Bytes cut = chapterReply({{201, 0, 0, 0, 1}});
    // Dropping two bytes splits the last int. The row for phase 201 is otherwise whole, so storing
    // rows while reading would show up as a changed list.
    cut.resize(cut.size() - 2);
    dispatchReply("tt", 0, cut);
    EXPECT_EQ(task()->phaseList, before) << "a refused or cut reply keeps the list";
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kChaptersRead, kt::msg::kChaptersRead, kt::msg::kChaptersRead}));
}

// The "te" body: the player values, the drop of its type, then the new step and times.
Bytes missionReply(int dropType, const std::vector<int>& drop, int level = 10, int step = 0, int times = 1) {
    Wire w;
    // The tests read back 47 as the energy, 15 as the experience gained, 25 as the silver gained
    // and 5025 as the silver total. The drop type closes this block because it decides how the
    // ints after it are read.
    w.ints({47, 8, 0, 15, level, 120, 25, 5025, 0, dropType});
    for (int v : drop) w.i32(v);
    // Step and times come after the drop, whose length varies, so a drop read one int short or
    // long would spoil them.
    w.ints({0, 0, step, times});
    return w.bytes;
}

struct DropCase {
    const char* label;
    int type;
    // The raw ints that follow the drop type on the wire; the shape depends on the type and may be
    // empty.
    std::vector<int> stream;
    // What the model should store as drop_data after reading the stream.
    Json::Value data;
};

// The values are stored as signed ints. JSON equality compares the types as well as the numbers,
// so the objects built here match only data stored the same way.
Json::Value obj(std::initializer_list<std::pair<const char*, int>> kv) {
    Json::Value v(Json::objectValue);
    for (auto [k, n] : kv) v[k] = n;
    return v;
}

TEST_F(StoryModel, MissionReplyAppliesEachDropType) {
    // In the item case the 5 announces five slot values, 1, 2, 3, 4 and 9. Four are kept, but the
    // fifth must still be consumed, or the step and times behind it would be misread. A box of
    // kind 5 is read like one of kind 1 but leaves drop_data empty.
    const DropCase cases[] = {
        {"nothing", 0, {0}, Json::Value(Json::objectValue)},
        {"a hero card",
         1,
         {0, 0, 777, 10301, 2},
         obj({{"hero_id", 777}, {"card_type_id", 10301}, {"cardAdded_count", 1}})},
        {"an item with slots past four",
         2,
         {0, 0, 55, 41001, 1, 1, 5, 1, 2, 3, 4, 9},
         obj({{"item_id", 55}, {"card_type_id", 41001}, {"cardAdded_count", 1}})},
        {"a box of kind 1", 3, {0, 0, 1, 2}, obj({{"box_type", 1}})},
        {"a box of kind 5: no box type", 3, {0, 0, 5, 2}, Json::Value(Json::objectValue)},
        {"a pet piece", 4, {0, 0, 80098, 2, 1}, obj({{"monster_type_id", 80098}, {"monster_split_index", 2}})},
        {"an unknown type", 9, {}, Json::Value(Json::objectValue)},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Times goes back to 0 for each case, so the 1 checked below has to come from this case's
        // reply.
        setPhases({{101, 0, 0, 0, 1}});
        // A mission reply does not name its phase; the phase comes from the request kept when it
        // was sent. Each reply therefore needs its own request first.
        KTServerProtocol::sendProtocol_te(101, 0);
        dispatchReply("te", 0, missionReply(c.type, c.stream));
        EXPECT_EQ(task()->missionReward["drop_type"].asInt(), c.type);
        EXPECT_EQ(task()->missionReward["exp_get"].asInt(), 15);
        EXPECT_EQ(task()->missionReward["silver_get"].asInt(), 25);
        EXPECT_EQ(task()->missionReward["drop_data"], c.data);
        EXPECT_EQ(entry(101)["times"].asInt(), 1);
        EXPECT_EQ(rec()->getSilver(), 5025);
        EXPECT_EQ(rec()->getEnergy(), 47);
        // Takes away the roulette this reply opened, so that the next case starts without one.
        hub->removeAllGameLayerChildren();
    }
    // The cards and items of the loop stay in the record, so they can be checked after all the
    // cases have run.
    EXPECT_EQ(rec()->getCardJson(2, 777)["card_index"].asInt(), 10301);
    const Json::Value& sword = rec()->getBaseDataJson()["propsListJson"];
    bool slotted = false;
    for (const Json::Value& p : sword) {
        // The size is tested first, so index 3 is read only when it exists. A last value of 4
        // shows that the 9 was the one dropped.
        if (p["props_id"].asInt() == 55) slotted = p["props_slot"].size() == 4u && p["props_slot"][3].asInt() == 4;
    }
    EXPECT_TRUE(slotted) << "the first four slot values are kept";
}

TEST_F(StoryModel, MissionReplyGrowsAStackableItemAndKeepsTheRepliedId) {
    // Three pieces are owned under id 9 and the reply brings two under id 31. The count becomes 3
    // + 2 = 5, while the reward data keeps the 31 of the reply.
    rec()->appendItemData(9, 40001, 3, Json::Value());
    KTServerProtocol::sendProtocol_te(task()->currentPhase, 0);
    dispatchReply("te", 0, missionReply(2, {0, 0, 31, 40001, 2, 0}));
    EXPECT_EQ(rec()->getItemCount(40001), 5);
    EXPECT_EQ(task()->missionReward["drop_data"]["item_id"].asInt(), 31);
}

TEST_F(StoryModel, MissionReplyHoldsItsMessagesForTheRoulette) {
    // The player starts at level 10 and the reply says 11, so both a change of values and a
    // level-up are due.
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kLevelUp});
    KTServerProtocol::sendProtocol_te(task()->currentPhase, 0);
    dispatchReply("te", 0, missionReply(0, {0}, 11));
    EXPECT_TRUE(log.ids.empty()) << "6 and 34 wait";
    // An empty log alone could also mean that the messages were lost; these checks show that they
    // are waiting.
    EXPECT_TRUE(TMMessageManager::shared()->isMessageDelayed(kt::msg::kLevelUp));
    EXPECT_TRUE(TMMessageManager::shared()->isMessageDelayed(kt::msg::kPlayerValuesChanged));
    EXPECT_NE(onPopups<KTTaskRewardLayer>(), nullptr);
}

TEST_F(StoryModel, AMissionReplyWrittenTwiceGivesItsRewardsOnce) {
    setPhases({{101, 0, 0, 0, 1}});
    KTServerProtocol::sendProtocol_te(101, 0);
    dispatchReply("te", 0, missionReply(0, {0}));
    // The first reply used up the one request, so this one has nothing to answer. Silver and times
    // arrive as totals and would look the same if applied twice, so the number of roulettes is
    // what tells the difference.
    dispatchReply("te", 0, missionReply(0, {0}));
    EXPECT_EQ(rec()->getSilver(), 5025);
    EXPECT_EQ(entry(101)["times"].asInt(), 1);
    EXPECT_EQ(findAll<KTTaskRewardLayer>(root).size(), 1u) << "one roulette";
}

TEST_F(StoryModel, CutMissionReplyChangesNothing) {
    setPhases({{101, 0, 0, 0, 1}});
    Bytes cut = missionReply(1, {0, 0, 777, 10301, 2});
    // The three lengths are an empty body, one that ends halfway through the eighth int (30 bytes
    // is 7.5 ints), and one that lacks just the final byte.
    for (size_t keep : {size_t(0), size_t(30), cut.size() - 1}) {
        Bytes part(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(keep));
        dispatchReply("te", 0, part);
    }
    EXPECT_EQ(rec()->getSilver(), 5000);
    EXPECT_EQ(entry(101)["times"].asInt(), 0);
    EXPECT_TRUE(rec()->getCardJson(2, 777).isNull());
    EXPECT_EQ(onPopups<KTTaskRewardLayer>(), nullptr);
}

// "tl": the battle block of a fight (won or lost), then the campaign block.
Bytes bossReply(int win, int progress, int step = 1, int times = 1) {
    // The battle block and the result must come first, in this order, as the campaign ints are
    // read from where they end. The last four are a 0, the campaign progress, the step and the
    // times.
    Wire w;
    w.raw(commonReply(quietBattle(1), nullptr, 30, 30, win));
    ResultFields r;
    writeResult(w, r);
    w.ints({0, progress, step, times});
    return w.bytes;
}

TEST_F(StoryModel, BossReplyCountsFightsAndProgress) {
    struct Case {
        const char* label;
        // The state before the reply: free is the count in the entry, and retry marks a repeat of
        // a boss already beaten.
        int retry, free, win, progress;
        // The state after it; entries is 2 only where a first clear adds the next phase to the
        // list.
        int freeAfter, completedAfter, entries;
    } cases[] = {
        {"a repeat at 0 free fights stays 0", 1, 0, 1, 101, 0, 1, 1},
        {"a repeat spends one", 1, 2, 1, 101, 1, 1, 1},
        {"a first clear never spends", 0, 1, 1, 102, 1, 1, 2},
        {"a lost first fight", 0, 1, 0, 101, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A first clear moves the progress to 102, so it is put back before each case.
        rec()->setTaskProgress(101);
        setPhases({{101, 0, 1, 1, c.free}});
        task()->currentPhase = 101;
        // No request is sent in this test, so the reply works with the phase and the retry flag
        // set here by hand.
        task()->bossRetry = c.retry;
        MessageLog log({kt::msg::kFightReplied});
        dispatchReply("tl", 0, bossReply(c.win, c.progress));
        EXPECT_EQ(entry(101)["free_challenges"].asInt(), c.freeAfter);
        EXPECT_EQ(entry(101)["is_completed"].asInt(), c.completedAfter);
        ASSERT_EQ(kt::json::size(task()->phaseList), c.entries);
        // A first clear appends phase 102 with one free fight and nothing done. The whole entry is
        // compared, so an extra field would fail too.
        if (c.entries == 2) {
            EXPECT_EQ(entry(102),
                      obj({{"phase_id", 102}, {"free_challenges", 1}, {"is_completed", 0}, {"step", 0}, {"times", 0}}));
            EXPECT_EQ(rec()->getTaskProgress(), 102);
        }
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kFightReplied}) << "one 14";
        hub->removeAllGameLayerChildren();
    }
}

TEST_F(StoryModel, BuyingFightsReadsOnlyForAMatchingEntry) {
    setPhases({{101, 1, 2, 0, 0}});
    task()->currentPhase = 101;
    MessageLog log({kt::msg::kBossFightsBought});
    // The gold total comes first, then the new count of free fights.
    dispatchReply("tb", 0, Wire().i32(480).i32(3).bytes);
    EXPECT_EQ(rec()->getGold(), 480);
    EXPECT_EQ(entry(101)["free_challenges"].asInt(), 3);
    // The list has no entry for 102, so the free count has nowhere to go and a body with the gold
    // alone is complete.
    task()->currentPhase = 102;
    dispatchReply("tb", 0, Wire().i32(460).bytes);
    EXPECT_EQ(rec()->getGold(), 460) << "without a match the second int is not needed";
    task()->currentPhase = 101;
    // The same short body is refused once the phase has an entry, and the gold stays at 460, not
    // 1. No message follows either, which is why three replies leave two in the log.
    dispatchReply("tb", 0, Wire().i32(1).bytes);
    EXPECT_EQ(rec()->getGold(), 460) << "cut: nothing changes";
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBossFightsBought, kt::msg::kBossFightsBought}));
}

// Requests of one code sent before their replies: each reply reads the phase (and, for a
// boss fight, the retry and completed-before flags) of its own request, a refusal takes its
// own, and the asks of an ended connection are dropped.
TEST_F(StoryModel, EachReplyReadsThePhaseItsOwnRequestAskedFor) {
    // Both phases start alike, so the different times in the replies, 4 and 6, show which entry
    // each one reached.
    setPhases({{101, 0, 0, 0, 1}, {102, 0, 0, 0, 1}});
    KTServerProtocol::sendProtocol_te(101, 0);
    KTServerProtocol::sendProtocol_te(102, 0);
    dispatchReply("te", 0, missionReply(0, {0}, 10, 0, 4));
    EXPECT_EQ(entry(101)["times"].asInt(), 4);
    EXPECT_EQ(entry(102)["times"].asInt(), 0);
    dispatchReply("te", 0, missionReply(0, {0}, 10, 0, 6));
    EXPECT_EQ(entry(101)["times"].asInt(), 4);
    EXPECT_EQ(entry(102)["times"].asInt(), 6);
    hub->removeAllGameLayerChildren();

    KTServerProtocol::sendProtocol_buyFreeTimes(101, 0);
    KTServerProtocol::sendProtocol_buyFreeTimes(102, 0);
    dispatchReply("tb", 1);  // 101's, refused
    // The refusal has used up the ask for 101, so this reply belongs to 102: its free fights
    // become 3 while 101 keeps its 1.
    dispatchReply("tb", 0, Wire().i32(480).i32(3).bytes);
    EXPECT_EQ(entry(101)["free_challenges"].asInt(), 1);
    EXPECT_EQ(entry(102)["free_challenges"].asInt(), 3);

    // A repeat of the completed 101 spends a free fight; the first fight of 102 does not.
    setPhases({{101, 1, 1, 1, 2}, {102, 0, 1, 1, 2}});
    rec()->setTaskProgress(102);
    // The first argument is the retry flag. The two requests differ in both flag and phase, so a
    // mix-up would change the wrong free count.
    KTServerProtocol::sendProtocol_tl(1, 101, 0);
    KTServerProtocol::sendProtocol_tl(0, 102, 0);
    // Answers the repeat of 101: its free fights go from 2 to 1 and 102 keeps 2. The current phase
    // now reads 101, although 102 was asked for last.
    dispatchReply("tl", 0, bossReply(1, 102));
    EXPECT_EQ(task()->currentPhase, 101);
    EXPECT_TRUE(task()->phaseWasCompleted);
    EXPECT_EQ(entry(101)["free_challenges"].asInt(), 1);
    EXPECT_EQ(entry(102)["free_challenges"].asInt(), 2);
    hub->removeAllGameLayerChildren();
    // Answers the first fight of 102, which becomes completed without spending a free fight.
    dispatchReply("tl", 0, bossReply(1, 102));
    EXPECT_EQ(task()->currentPhase, 102);
    EXPECT_FALSE(task()->phaseWasCompleted);
    EXPECT_EQ(entry(102)["free_challenges"].asInt(), 2);
    EXPECT_EQ(entry(102)["is_completed"].asInt(), 1);
    hub->removeAllGameLayerChildren();

    // Sent on a connection that ended: that reply will not come, the next one is 102's.
    KTServerProtocol::sendProtocol_te(101, 0);
    // Without dropping the ask for 101 here, the next reply would be matched to it and the 9 would
    // land in the wrong entry.
    KTServer::shared()->disconnect();
    KTServerProtocol::sendProtocol_te(102, 0);
    dispatchReply("te", 0, missionReply(0, {0}, 10, 0, 9));
    EXPECT_EQ(entry(101)["times"].asInt(), 1);
    EXPECT_EQ(entry(102)["times"].asInt(), 9);
    // No ask may be left over, since it would shift the matching of later replies.
    EXPECT_EQ(task()->keptMissions.pending(), 0u);
}

}  // namespace
}  // namespace kt::test
