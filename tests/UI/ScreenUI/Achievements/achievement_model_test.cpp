// The achievement model through the dispatcher: the three list readers, the growth chains,
// claims and their refusals, the day-score box with the VIP block after it, the badge's rule
// and replies cut short.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/AchievementRequests.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Achievements/AchievementsTestKit.h"

namespace kt::test {
namespace {

using AchievementModel = AchievementsTest;

ReturnAchievementData* model() { return ReturnAchievementData::shared(); }

// Keeps the records' order, so the result shows exactly where a run was cut.
std::vector<int> typesOf(const Json::Value& group) {
    std::vector<int> out;
    for (const Json::Value& r : group) out.push_back(r["type"].asInt());
    return out;
}

// The second reply is smaller in every part, so anything appended or left over from the first
// would show in the sizes: 2 tasks become 0 and 4 boxes become 2.
TEST_F(AchievementModel, DailyListDayScoreAndBoxesReplaceWhatWasThere) {
    MessageLog log({kt::msg::kDailyTasksRead});
    dispatchReply("wa", 0, waReply({{0, 12, 3, 0}, {0, 13, 1, 1}}, 40, {1, 0, 0, 0}));
    ASSERT_EQ(model()->dailyTasks.size(), 2u);
    EXPECT_EQ(model()->dailyTasks[1]["id"].asInt(), 13);
    EXPECT_EQ(model()->dailyTasks[1]["receive"].asInt(), 1);
    EXPECT_EQ(model()->dayScore, 40);
    EXPECT_EQ(model()->boxStates.size(), 4u);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kDailyTasksRead});
    // An empty list empties it; the score and the boxes are still read.
    dispatchReply("wa", 0, waReply({}, 70, {1, 1}));
    EXPECT_EQ(model()->dailyTasks.size(), 0u);
    EXPECT_EQ(model()->dayScore, 70);
    EXPECT_EQ(model()->boxStates.size(), 2u);
}

// A new group starts whenever the type differs from the record before, so types 5 5 7 5 give three
// groups, not two. The later 5 is not joined to the first run.
TEST_F(AchievementModel, GrowthRecordsAreCutIntoRunsOfOneType) {
    MessageLog log({kt::msg::kGrowthTasksRead});
    dispatchReply("wc", 0, wcReply({{5, 1, 0, 1}, {5, 2, 0, 0}, {7, 3, 0, 0}, {5, 4, 0, 0}}));
    ASSERT_EQ(model()->growthGroups.size(), 3u);
    EXPECT_EQ(typesOf(model()->growthGroups[0]), (std::vector<int>{5, 5}));
    EXPECT_EQ(typesOf(model()->growthGroups[1]), (std::vector<int>{7}));
    EXPECT_EQ(typesOf(model()->growthGroups[2]), (std::vector<int>{5}));
    // Only the first run of the type is returned, so record 4 is not in it. Record 1 is already
    // received, which makes 2 the first id still open.
    const Json::Value first5 = model()->getGrowUpTaskDataByType(5);
    EXPECT_EQ(first5[0]["id"].asInt(), 1) << "the first chain of the type";
    EXPECT_EQ(ReturnAchievementData::getNoReceiveId(first5), 2);
    EXPECT_TRUE(model()->getGrowUpTaskDataByType(9).isNull());
    EXPECT_EQ(log.ids.size(), 1u);
    // A chain all received has no task left to show.
    model()->selectedTaskId = 2;
    // Status 0 with an all-zero bundle is a claim that pays nothing. It marks the selected task 2,
    // and with 1 received before, the first chain of type 5 has nothing open and the id comes back
    // as 0.
    dispatchReply("wd", 0, Wire().ints({0, 0, 0, 0, 0, 0, 0, 0}).bytes);
    EXPECT_EQ(ReturnAchievementData::getNoReceiveId(model()->getGrowUpTaskDataByType(5)), 0);
    dispatchReply("wc", 0, wcReply({}));
    EXPECT_EQ(model()->growthGroups.size(), 1u) << "an empty list yields one empty group";
}

TEST_F(AchievementModel, CompanionRecordsCarryTheirCollectedIds) {
    dispatchReply("we", 0, weReply({{1, {10102}, 0}, {2, {}, 1}}));
    ASSERT_EQ(model()->companionTasks.size(), 2u);
    EXPECT_EQ(model()->getCollectionTaskData(1)["progress"][0].asInt(), 10102);
    EXPECT_FALSE(model()->getCollectionTaskData(2).isMember("progress")) << "no ids: the key stays absent";
    EXPECT_EQ(model()->getCollectionTaskData(2)["receive"].asInt(), 1);
}

struct ClaimCase {
    const char* code;
    int status;
    int message;  // posted on success, else 0
    int tip;      // toast shown, else 0
    bool marked;
};
// GoogleTest finds this by argument lookup and names a failing case by its code and status;
// without it the struct would be printed as raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.code << " " << c.status; }

class ClaimTable : public AchievementsTest, public ::testing::WithParamInterface<ClaimCase> {};

// Id 12 stands in all three lists, and twice in the daily one, where both records must be marked:
// after a "wb" with status 0 the receive values read 1, 0, 1. Id 3 is there to show that a task
// not selected is left alone.
TEST_P(ClaimTable, MarksTheSelectedTaskOrToastsTheRefusal) {
    const ClaimCase& c = GetParam();
    dispatchReply("wa", 0, waReply({{0, 12, 5, 0}, {0, 3, 5, 0}, {0, 12, 5, 0}}, 40, {0, 0}));
    dispatchReply("wc", 0, wcReply({{5, 12, 5, 0}, {5, 3, 5, 0}}));
    dispatchReply("we", 0, weReply({{12, {1}, 0}, {3, {1}, 0}}));
    // No claim was sent here, so the reply has only this id to tell which task it answers.
    model()->selectedTaskId = 12;
    ReturnBaseData::instance()->setGold(10);
    // A refused case has no message to wait for. The log then watches kDailyTaskClaimed, and must
    // stay empty.
    MessageLog log({c.message ? c.message : kt::msg::kDailyTaskClaimed});
    Wire body;
    // A refusal carries a status and an empty body, so gold has to stay at 10; a success brings
    // the total 60.
    if (c.status == 0) bundle(body, 0, 0, 50, 60);
    dispatchReply(c.code, c.status, body.bytes);
    // The reply code picks the list to check; "wf" falls through to the companions.
    const Json::Value& list = std::string(c.code) == "wb"   ? model()->dailyTasks
                              : std::string(c.code) == "wd" ? model()->growthTasks
                                                            : model()->companionTasks;
    for (const Json::Value& r : list)
        EXPECT_EQ(r["receive"].asInt(), c.marked && r["id"].asInt() == 12 ? 1 : 0) << r["id"].asInt();
    EXPECT_EQ(log.ids.size(), c.message ? 1u : 0u);
    EXPECT_EQ(model()->dayScore, 40) << "a claim leaves the day score";
    EXPECT_EQ(model()->boxStates.size(), 2u);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), c.status == 0 ? 60 : 10);
    bool toasted = false;
    // The c.tip test comes first so that tip 0 is not looked up.
    for (const std::string& t : toasts()) toasted = toasted || (c.tip && t == tip(c.tip));
    EXPECT_EQ(toasted, c.tip != 0);
    // Covers the successes and status 300, which has no tip in this table. Other toasts may
    // appear, only these two refusal texts may not.
    if (!c.tip) {
        for (const std::string& t : toasts()) {
            EXPECT_NE(t, tip(50805));
            EXPECT_NE(t, tip(50806));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Claims, ClaimTable,
                         ::testing::Values(ClaimCase{"wb", 0, kt::msg::kDailyTaskClaimed, 0, true},
                                           ClaimCase{"wd", 0, kt::msg::kGrowthTaskClaimed, 0, true},
                                           ClaimCase{"wf", 0, kt::msg::kCompanionTaskClaimed, 0, true},
                                           ClaimCase{"wb", 100, 0, 50805, false}, ClaimCase{"wd", 200, 0, 50806, false},
                                           ClaimCase{"wf", 100, 0, 50805, false}, ClaimCase{"wb", 300, 0, 0, false}));

// By the time the first reply comes, selectedTaskId already holds 6, the later claim. Marking from
// it would set 6 and leave 2 open, so each reply has to be paired with its own request, in the
// order they were sent.
TEST_F(AchievementModel, TwoClaimsInFlightEachMarkTheirOwnTask) {
    dispatchReply("wa", 0, waReply({{0, 2, 3, 0}, {0, 6, 2, 0}}, 0, {}));
    kt::achievements::claimTask(0, 0, 2);
    kt::achievements::claimTask(0, 0, 6);
    EXPECT_EQ(model()->selectedTaskId, 6);
    dispatchReply("wb", 0, Wire().ints({0, 0, 0, 0, 0, 0, 0, 0}).bytes);
    EXPECT_EQ(model()->getDailyTaskData(2)["receive"].asInt(), 1) << "the first reply answers the first claim";
    EXPECT_EQ(model()->getDailyTaskData(6)["receive"].asInt(), 0);
    // The refusal answers the second claim, so task 6 stays open although it is also the selected
    // one.
    dispatchReply("wb", 100);
    EXPECT_EQ(model()->getDailyTaskData(6)["receive"].asInt(), 0) << "refused";
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"wb", "wb"}));
    // argsOf looks at the last "wb" frame only, hence 6 and not 2.
    EXPECT_EQ(argsOf("wb"), std::vector<int32_t>{6});
}

TEST_F(AchievementModel, ADayScoreBoxStoresTheBoxesPaysAndThenReadsTheVipBlock) {
    MessageLog log({kt::msg::kDayScoreBoxOpened});
    ReturnBaseData::instance()->setGold(5);
    Wire body;
    // Day score 70, then four boxes with states 1 1 0 0. The reward bundle and the VIP block
    // follow without any marker, so a reader that took one int too many or too few would put wrong
    // values in gold, vip_level and rmb_recharged.
    body.ints({70, 4, 1, 1, 0, 0});
    bundle(body, 0, 0, 50, 55);
    body.ints({320, 3});  // the VIP block: total experience, level
    dispatchReply("wg", 0, body.bytes);
    EXPECT_EQ(model()->dayScore, 70);
    EXPECT_EQ(model()->boxStates[1].asInt(), 1);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 55);
    EXPECT_EQ(ReturnBaseData::instance()->getBaseDataJson()["vip_level"].asInt(), 3);
    EXPECT_EQ(ReturnBaseData::instance()->getBaseDataJson()["rmb_recharged"].asInt(), 320);
    EXPECT_EQ(log.ids.size(), 1u);
    EXPECT_EQ(hub->getPopupStack()->count(), 0u) << "no cards, items or gems: no reward display";
}

TEST_F(AchievementModel, AListReplyCutShortChangesNothingAndPostsNothing) {
    dispatchReply("wa", 0, waReply({{0, 12, 3, 0}}, 40, {0, 0}));
    dispatchReply("wc", 0, wcReply({{5, 1, 0, 0}}));
    // Json::Value copies deeply, so these keep the state from before the broken replies.
    const Json::Value daily = model()->dailyTasks, growth = model()->growthTasks;
    MessageLog log({kt::msg::kDailyTasksRead, kt::msg::kGrowthTasksRead, kt::msg::kCompanionTasksRead});
    Bytes wa = waReply({{0, 1, 1, 0}, {0, 2, 2, 0}}, 90, {1, 1, 1, 1});
    // Six bytes off takes the last box state and half of the one before it. Both tasks and the
    // score 90 are still whole, so a reader that stored values while reading would be caught by
    // the checks below.
    wa.resize(wa.size() - 6);
    dispatchReply("wa", 0, wa);
    // A count far past the bytes that came.
    dispatchReply("wc", 0, Wire().ints({1000000, 0, 5, 1, 0, 0}).bytes);
    // One record, id 7, that announces 900 collected ids and has a single int after that.
    dispatchReply("we", 0, Wire().ints({1, 0, 7, 900, 1}).bytes);
    EXPECT_EQ(model()->dailyTasks, daily);
    EXPECT_EQ(model()->dayScore, 40);
    EXPECT_EQ(model()->growthTasks, growth);
    EXPECT_TRUE(log.ids.empty());
}

TEST_F(AchievementModel, TheBadgeCountsOnlyFinishedTasksTheListShows) {
    setLevel(20);
    // Row ids 1 (cond 5), 2 (cond 3), 19, 21, 5 (level 30), 6 (cond 2).
    dispatchReply(
        "wa", 0,
        waReply({{0, 1, 5, 0}, {0, 2, 3, 1}, {0, 19, 1, 0}, {0, 21, 1, 0}, {0, 5, 1, 0}, {0, 6, 1, 0}}, 0, {}));
    // Task 1 is at 5 of 5 and 21 at 1 of 1. Task 2 is finished but already received, and 6 has
    // only 1 of 2.
    EXPECT_EQ(model()->claimableDailyTasks(20), 2) << "1 and 21: 19 is never listed, 5 above the level";
    // With this switched off, task 21 is no longer listed, so it must leave the count as well; 1
    // remains.
    online("renjiedazha", "off");
    EXPECT_EQ(model()->claimableDailyTasks(20), 1);
    // No new reply has come since the switch changed. Posting the message by hand makes the hub
    // redraw its badge from the model as it stands.
    TMMessageManager::shared()->postMessage(kt::msg::kDailyTasksRead);
    engine::Node* dot = VillageMenu::shared()->getAchievementButton()->getChildByTag(VillageMenu::kDotTag);
    ASSERT_NE(dot, nullptr);
    EXPECT_NE(findByText(dot, "1"), nullptr) << "the hub's badge counts by the same rule";
}

}  // namespace
}  // namespace kt::test
