// The tower model: the base and current blocks of "cp", "cc", "cf" and "cz", the
// leaderboard lists of "cr", the buffs on sale, the cleared test and the stage-table source.
#include <gtest/gtest.h>

#include "Classes/UI/GameSeams.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/TrialTower/TowerTestKit.h"

namespace kt::test {
namespace {

using Model = TowerTest;

// A block without rank fields is two ints shorter than one with them, seven against nine, so a
// reader that took the wrong form would shift every later field. "cz" shares the short form and is
// filed under "cf".
TEST_F(Model, EachFormReadsItsBaseBlockAndKeepsTheStreamAtItsEnd) {
    struct Case {
        const char* code;
        bool withRank;
        const char* commandID;
    } cases[] = {{"cp", true, "cp"}, {"cc", true, "cc"}, {"cf", false, "cf"}, {"cz", false, "cf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The seeds 4 and 9 differ from the kit's group 2 and rank 17, so a value that was kept
        // can be told from one that was read.
        tower()->hardTrainingMode = 4;
        tower()->hardTrainingMyRank = 9;
        TowerBase base;
        base.mode = 0;
        base.challenged = 1;
        base.sweepAtk = 3;
        TowerClimb climb;
        climb.step = 2;
        climb.lastDayBest = 5;
        climb.sale = {0, 2, 0, 1, 3};
        dispatchReply(c.code, 0, towerReply(base, &climb, c.withRank));
        EXPECT_EQ(doc("base/commandID").asString(), c.commandID);
        EXPECT_EQ(doc("base/challenged").asInt(), 1);
        EXPECT_EQ(doc("base/sweepAtk").asInt(), 3);
        EXPECT_EQ(doc("base").isMember("hardTrainingMode"), c.withRank);
        EXPECT_EQ(tower()->hardTrainingMode, c.withRank ? 2 : 4) << "a \"cf\" block keeps the last ranking";
        EXPECT_EQ(tower()->hardTrainingMyRank, c.withRank ? 17 : 9);
        // The block's last field is read where it stands: the whole layout lined up.
        EXPECT_EQ(doc("current/step").asInt(), 2);
        EXPECT_EQ(doc("current/last_day_best").asInt(), 5);
        EXPECT_EQ(doc("current/buff_on_sale/4").asInt(), 3);
        EXPECT_EQ(doc("current/group").size(), 3u);
    }
}

// With no climb the base block is followed by a single 0. The reader has to stop there, because
// the fields of a running climb aren't in the stream.
TEST_F(Model, NoClimbTodayReadsOneIntAndLeavesNoCurrentBlock) {
    TowerBase base;  // mode -1
    Wire w;
    base.write(w);
    w.i32(0);
    dispatchReply("cp", 0, w.bytes);
    EXPECT_TRUE(doc("current").isNull());
    EXPECT_EQ(doc("base/current_mode").asInt(), -1);
    EXPECT_EQ(tower()->currentMode, -1);
    EXPECT_FALSE(tower()->getIsThrough()) << "only a fight reply clears the tower";
}

// Each entry pairs the level, under "type", with the key of its kind, under "id". Levels 0, 2, 0,
// 1, 3 leave kinds 1, 3 and 4, giving the pairs (2, 1), (1, 3) and (3, 4); a level of 0 means not
// offered.
TEST_F(Model, BuffsOnSaleListEveryOfferedKindInOrder) {
    tower()->hardTraining = Json::Value(Json::objectValue);
    Json::Value& sale = tower()->hardTraining["current"]["buff_on_sale"];
    const int levels[] = {0, 2, 0, 1, 3};
    for (int k = 0; k < 5; ++k) sale[std::to_string(k)] = levels[k];
    const Json::Value list = tower()->get_new_buff_on_sale();
    ASSERT_EQ(list.size(), 3u);
    const int expected[3][2] = {{2, 1}, {1, 3}, {3, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]["type"][0].asInt(), expected[i][0]);
        EXPECT_EQ(list[i]["id"][0].asInt(), expected[i][1]);
    }
    // A null document has no "current" to look into, and the list must come back empty.
    tower()->hardTraining = Json::Value();
    EXPECT_TRUE(tower()->get_new_buff_on_sale().empty());
}

// The setter adds to the stored count instead of replacing it: 4 and then 3 gives 7. At INT_MAX
// the sum is held at INT_MAX, since a plain int addition would overflow.
TEST_F(Model, UsedStarsAddUpAndNeverOverflow) {
    tower()->hardTraining["current"]["used_stars"] = 4;
    tower()->set_used_stars(3);
    EXPECT_EQ(doc("current/used_stars").asInt(), 7);
    tower()->hardTraining["current"]["used_stars"] = INT_MAX;
    tower()->set_used_stars(3);
    EXPECT_EQ(doc("current/used_stars").asInt(), INT_MAX);
    // Indexing a null Json::Value for writing turns it into an object, so the setter must check
    // for a climb before it touches the path.
    tower()->hardTraining = Json::Value();
    tower()->set_used_stars(3);
    EXPECT_TRUE(tower()->hardTraining.isNull()) << "no climb, nothing to count on";
}

// Two conditions must hold together: the last base block came from "cx", and no group is left,
// either as an empty list or because "current" is null. The last case has the same empty group
// under "cc" and doesn't count as cleared.
TEST_F(Model, ClearedOnlyWhenAFightLeftNoGroup) {
    struct Case {
        const char* document;
        bool through;
    } cases[] = {
        {R"({"base": {"commandID": "cx"}, "current": {"group": []}})", true},
        {R"({"base": {"commandID": "cx"}, "current": null})", true},
        {R"({"base": {"commandID": "cx"}, "current": {"group": [{"index": 7}]}})", false},
        {R"({"base": {"commandID": "cc"}, "current": {"group": []}})", false},
    };
    for (const Case& c : cases) {
        Json::Value d;
        Json::Reader().parse(c.document, d);
        tower()->setHardTraining(d);
        EXPECT_EQ(tower()->getIsThrough(), c.through) << c.document;
    }
}

TEST_F(Model, OnlyTheFirstCpAfterAnOpenerPushesTheScreen) {
    TowerBase base;
    // The flag is already set after the fixture's init(), so the first "cp" here pushes without an
    // opener being called.
    EXPECT_TRUE(tower()->openOnReply);
    dispatchReply("cp", 0, towerReply(base, nullptr));
    ScreenHardTraining* screen = shown();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->page, ScreenHardTraining::kDoorPage);
    EXPECT_FALSE(tower()->openOnReply);
    // The stack is emptied first, so that a screen found after the second "cp" could only come
    // from a new push.
    hub->closeScreenChildrens();
    dispatchReply("cp", 0, towerReply(base, nullptr));
    EXPECT_EQ(shown(), nullptr) << "a second cp only rebuilds";

    // A climb reply rebuilds the stage page without a push.
    tower()->openOnReply = true;
    // The screen object exists after "cc" although the hub's stack stays empty, which is why it's
    // looked up through existing() and not shown(). The reply also uses up the open flag, so a
    // later "cp" won't push on the strength of it.
    TowerClimb climb;
    base.mode = 0;
    dispatchReply("cc", 0, towerReply(base, &climb));
    EXPECT_EQ(shown(), nullptr);
    ASSERT_NE(ScreenHardTraining::existing(), nullptr);
    EXPECT_EQ(ScreenHardTraining::existing()->page, ScreenHardTraining::kStagePage);
    EXPECT_FALSE(tower()->openOnReply);
}

TEST_F(Model, ARefusedOrCutReplyChangesNothing) {
    TowerBase base;
    base.mode = 0;
    TowerClimb climb;
    climb.step = 4;
    dispatchReply("cc", 0, towerReply(base, &climb));
    // Json::Value copies deeply, so this snapshot stays as it was even if a later reply writes
    // into the live document.
    const Json::Value before = tower()->hardTraining;
    const int rank = tower()->hardTrainingMyRank;

    TowerBase other;
    other.mode = 1;
    other.rank = 99;
    tower()->openOnReply = true;
    // The body is complete and valid, with another mode and rank, so only the status 1 can be what
    // keeps it out.
    dispatchReply("cp", 1, towerReply(other, &climb));
    EXPECT_EQ(tower()->hardTraining, before);
    EXPECT_TRUE(tower()->openOnReply) << "a refusal leaves the open flag set";

    const Bytes whole = towerReply(other, &climb);
    // The cuts fall at different depths: 8 bytes end inside the base block, 40 bytes hold the
    // whole base block (36) and one int of the current block, and the last stops in the middle of
    // the final int. The middle cut shows that a base block read in full must not be stored until
    // the rest has been read too.
    for (size_t cut : {size_t(8), size_t(40), whole.size() - 2}) {
        dispatchReply("cp", 0, Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_EQ(tower()->hardTraining, before) << "cut at " << cut;
        EXPECT_EQ(tower()->hardTrainingMyRank, rank);
        EXPECT_EQ(tower()->currentMode, 0);
    }
    // The open flag was set before the cut replies, yet none of them may push a screen.
    EXPECT_EQ(shown(), nullptr);
}

// Writes the number of lists, then for each list its length and entries. Ids run on across lists
// from 100, so Ann is 100, Bo 101 and Cy 102. The last of the four closing ints is the one read
// back as userOnboardTimes.
Bytes rankingReply(const std::vector<std::vector<std::string>>& lists) {
    Wire w;
    w.i32(static_cast<int32_t>(lists.size()));
    int id = 100;
    for (const auto& names : lists) {
        w.i32(static_cast<int32_t>(names.size()));
        for (const std::string& name : names) {
            w.ints({0, id++});
            w.str(name);
            w.ints({30, 12, 20, 3});
        }
    }
    return w.bytes;
}

TEST_F(Model, RankingListsAreReadWholeAndPostNinetyOne) {
    MessageLog log({kt::msg::kTowerRankingRead});
    // The empty list in the middle must keep its place, or Cy would move from index 2 to 1.
    dispatchReply("cr", 0, rankingReply({{"Ann", "Bo"}, {}, {"Cy"}}));
    ASSERT_EQ(tower()->rankData.size(), 3u);
    EXPECT_EQ(tower()->rankData[0][1].userName, "Bo");
    EXPECT_EQ(tower()->rankData[0][1].userId, 101);
    EXPECT_EQ(tower()->rankData[2][0].userOnboardTimes, 3);
    EXPECT_TRUE(tower()->rankData[1].empty());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kTowerRankingRead});

    const Bytes whole = rankingReply({{"Dee"}});
    dispatchReply("cr", 0, Bytes(whole.begin(), whole.end() - 3));
    EXPECT_EQ(tower()->rankData.size(), 3u) << "a cut list keeps the lists at hand";
    dispatchReply("cr", 2, whole);
    // One entry in the log covers both replies above: neither the cut one nor the refused one
    // posts the message.
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kTowerRankingRead});

    // Zero lists is a valid reply, unlike a cut one: it clears the old lists and posts again.
    dispatchReply("cr", 0, rankingReply({}));
    EXPECT_TRUE(tower()->rankData.empty());
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kTowerRankingRead, kt::msg::kTowerRankingRead}));
}

TEST_F(Model, TheStageTablesReadTheLiveDocumentOnceInstalled) {
    ReturnHardTrainingData::installTowerSource();
    EXPECT_EQ(KTStatic::shared()->get_bb_RewardLevelJson().size(), 9u);
    EXPECT_TRUE(KTStatic::shared()->getNextDayBuff().empty()) << "before any reply: mode 0, no bonus";
    TowerBase base;
    base.mode = 1;
    TowerClimb climb;
    climb.mode = 1;
    climb.step = 1;
    // Yesterday's best of 3 selects the bonus row, while mode 1 selects the defence table; the
    // three bonuses below come from that pair.
    climb.lastDayBest = 3;
    dispatchReply("cc", 0, towerReply(base, &climb));
    const Json::Value buffs = KTStatic::shared()->getNextDayBuff();
    ASSERT_EQ(buffs.size(), 3u);
    EXPECT_DOUBLE_EQ(buffs[0]["type"][0].asDouble(), 0.15) << "the defence table's third row";
    EXPECT_DOUBLE_EQ(buffs[2]["type"][0].asDouble(), 0.45);
    // The stage label counts to the defence table's next reward stage (row 4).
    ScreenHardTraining* screen = ScreenHardTraining::existing();
    ASSERT_NE(screen, nullptr);
    // The step counts from zero and the label from one, so step 1 reads as stage 2.
    EXPECT_EQ(textOf(findByName(screen, "stage")), "Stage 2, reward at 4");
}

TEST_F(Model, TheGameSetsTheTowerSourceAgainWhereverItWasLost) {
    // The fixture has already installed the source, so it's taken away first; otherwise the test
    // would pass even if installGameSeams() did nothing.
    KTStatic::setTrialTowerSource(nullptr);  // as a reset leaves it
    kt::ui::installGameSeams();              // what every program of the game does at load
    TowerBase base;
    base.mode = 1;
    TowerClimb climb;
    climb.mode = 1;
    climb.step = 1;
    climb.lastDayBest = 3;
    dispatchReply("cc", 0, towerReply(base, &climb));
    EXPECT_EQ(KTStatic::shared()->getNextDayBuff().size(), 3u) << "the stage tables read the live document";
}

}  // namespace
}  // namespace kt::test
