// The activity flags, the recruiting festival's status and draw, and the time to the next
// free draw (fixture config "hrHoliday" "freeTime" 600000 ms).
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

// Tests feed hand-built byte streams to the shared ReturnActivityData and read back its public
// state. A stream that ends early must leave the earlier state as it was, so several tests set
// known values first and compare them after a shortened message.
class ActivityTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        GameLayer::instance();
        // The data object is shared between tests, so flags or a festival state left by one would
        // be read by the next. bestRewardKind and bestRewardId are not reset here; the tests that
        // check them give them a value first.
        act()->activityFlags = Json::Value();
        act()->festivalState = Json::Value();
    }
    ReturnActivityData* act() { return ReturnActivityData::shared(); }
    // Looks at the direct children of the game layer only. The pointers are borrowed from the tree
    // and go stale once a layer is removed.
    std::vector<KTRewardLayer*> displays() {
        std::vector<KTRewardLayer*> out;
        for (engine::Node* child : GameLayer::instance()->getChildren()) {
            if (auto* d = dynamic_cast<KTRewardLayer*>(child)) out.push_back(d);
        }
        return out;
    }
};

// The first integer is the count and the rest are the flags, so 3, 1, 0, 1 replaces six set flags
// by three. Indexes 3 to 29 were partly set before and must now read as off, as must the largest
// unsigned index.
TEST_F(ActivityTest, ListReplacesEveryFlag) {
    act()->activityFlags = parseJson("[1, 1, 1, 1, 1, 1]");
    TMInputStream* s = streamOf(Wire().ints({3, 1, 0, 1}).bytes);
    act()->returnActivityData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_TRUE(act()->isActivityOn(0));
    EXPECT_FALSE(act()->isActivityOn(1));
    EXPECT_TRUE(act()->isActivityOn(2));
    for (unsigned int i = 3; i < 30; ++i) EXPECT_FALSE(act()->isActivityOn(i)) << i;
    EXPECT_FALSE(act()->isActivityOn(0xFFFFFFFFu));
}

// The first stream promises three flags and brings two; the second promises two billion and brings
// none. Neither may touch the old list, not even for the flags that did arrive.
TEST_F(ActivityTest, ListCutShortKeepsTheFlagsItHad) {
    act()->activityFlags = parseJson("[0, 1]");
    act()->returnActivityData(streamOf(Wire().ints({3, 1, 1}).bytes));
    EXPECT_EQ(act()->activityFlags, parseJson("[0, 1]"));
    act()->returnActivityData(streamOf(Wire().i32(2000000000).bytes));
    EXPECT_EQ(act()->activityFlags, parseJson("[0, 1]"));
}

// The result tells whether a flag was written. With two flags, index 2 is the first one outside,
// and neither it nor a negative index may make the list grow.
TEST_F(ActivityTest, DisablingWritesOnlyInsideTheList) {
    act()->activityFlags = parseJson("[1, 1]");
    EXPECT_TRUE(act()->disableActivity(0));
    EXPECT_FALSE(act()->disableActivity(-1));
    EXPECT_FALSE(act()->disableActivity(2));
    EXPECT_FALSE(act()->disableActivity(2147483647));
    EXPECT_EQ(act()->activityFlags, parseJson("[0, 1]"));
}

// Builds a status message: the times and scores, the best reward's flag and id, then the row count
// and the rows. Row i holds user 100 + i with score 900 - i, so a swapped or skipped row shows up
// in the comparison.
Wire festivalStatus(int bestIsItem, int rows) {
    Wire w;
    w.ints({0, 1000, 2000, 1500, 80, 30, 0, bestIsItem, 10101}).i32(rows);
    for (int i = 0; i < rows; ++i) w.i32(0).i32(100 + i).str("player" + std::to_string(i)).i32(900 - i);
    return w;
}

TEST_F(ActivityTest, FestivalStatusWithRankingAndBestReward) {
    TMInputStream* s = streamOf(festivalStatus(0, 2).bytes);
    act()->returnRecruitingFestivalData(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(act()->festivalState, parseJson(R"({"start_time": 1000, "end_time": 2000, "last_free_time": 1500,
        "my_score": 80, "my_remain_score": 30, "rank": [
        {"user_id": 100, "user_name": "player0", "user_score": 900},
        {"user_id": 101, "user_name": "player1", "user_score": 899}]})"));
    EXPECT_EQ(act()->bestRewardKind, 2);
    EXPECT_EQ(act()->bestRewardId, 10101);
}

// With a row count of 0 the "rank" key is absent rather than an empty array. Flag 7 gives kind 4,
// where flag 0 gives kind 2.
TEST_F(ActivityTest, FestivalStatusWithoutRowsHasNoRankingAndAnyNonZeroFlagIsAnItem) {
    act()->returnRecruitingFestivalData(streamOf(festivalStatus(7, 0).bytes));
    EXPECT_FALSE(act()->festivalState.isMember("rank"));
    EXPECT_EQ(act()->bestRewardKind, 4);
}

// The shortened message carries best-reward flag 1, which would give kind 4 if applied. Kind 2 at
// the end shows that the best reward, like the status, is kept from the whole message.
TEST_F(ActivityTest, FestivalStatusCutShortKeepsTheLastWholeOne) {
    act()->returnRecruitingFestivalData(streamOf(festivalStatus(0, 1).bytes));
    const Json::Value before = act()->festivalState;
    act()->returnRecruitingFestivalData(streamOf(festivalStatus(1, 2).cut(60).bytes));
    EXPECT_EQ(act()->festivalState, before);
    EXPECT_EQ(act()->bestRewardKind, 2);
}

TEST_F(ActivityTest, DrawPaysOutShowsTheGainsInOrderAndKeepsTheBestReward) {
    act()->bestRewardKind = 4;
    act()->bestRewardId = 47108;
    rec()->setSilver(10);
    rec()->setGold(500);
    Wire w;
    // The amounts agree with the starting values: silver 10 + 100 = 110 and gold 500 - 20 = 480.
    w.ints({0, 100, 110, 20, 480});
    w.i32(1).ints({0, 7201, 10101, 2});                                  // one hero card
    w.i32(2).ints({0, 8101, 47108, 3, 0}).ints({0, 8102, 48001, 1, 0});  // two items
    // The festival block of a draw has no best-reward flag or id, unlike a status message, which
    // is why the values set at the top must survive it.
    w.ints({0, 1000, 2000, 1700, 90, 40}).i32(0);                        // the festival, no ranking
    TMInputStream* s = streamOf(w.bytes);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kItemsChanged, kt::msg::kItemsAdded});
    act()->returnRecruitingFestivalChouQu(s);
    EXPECT_TRUE(s->checkIsSafeRead());

    EXPECT_EQ(rec()->getSilver(), 110);
    EXPECT_EQ(rec()->getGold(), 480);
    EXPECT_EQ(kt::json::intAt(doc()["cardListJson"]["7201"], "card_index"), 10101);
    EXPECT_EQ(rec()->getItemCount(47108), 3);
    // The notice about the player's values has to come after those about the items.
    EXPECT_EQ(log.ids.back(), kt::msg::kPlayerValuesChanged);
    EXPECT_EQ(act()->festivalState, parseJson(R"({"start_time": 1000, "end_time": 2000, "last_free_time": 1700,
        "my_score": 90, "my_remain_score": 40})"));
    EXPECT_EQ(act()->bestRewardKind, 4);
    EXPECT_EQ(act()->bestRewardId, 47108);

    const auto shown = displays();
    // One reward layer holds the whole draw: the card first, then the items in stream order.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getRewards(), (std::vector<KTReward>{{KTStatic::getCardType(10101), 10101, 1, 0},
                                                             {KTStatic::getCardType(47108), 47108, 3, 0},
                                                             {KTStatic::getCardType(48001), 48001, 1, 0}}));
}

// Three of the five amounts arrive, so gold stays at 500 and no reward layer opens.
TEST_F(ActivityTest, DrawCutInsideTheAmountsChangesNothing) {
    rec()->setGold(500);
    act()->returnRecruitingFestivalChouQu(streamOf(Wire().ints({0, 100, 110}).bytes));
    EXPECT_EQ(rec()->getGold(), 500);
    EXPECT_TRUE(displays().empty());
}

struct FreeDraw {
    const char* name;
    int lastFreeAgo;  // seconds before now
    int expected;
};
void PrintTo(const FreeDraw& f, std::ostream* os) { *os << f.name; }

class NextFreeDraw : public ActivityTest, public ::testing::WithParamInterface<FreeDraw> {};

TEST_P(NextFreeDraw, CountsDownTheFreeTime) {
    rec()->set_serverSeconds(50000);
    // Recording the server time as taken at the present uptime leaves no elapsed seconds to add,
    // so the server's now is 50000.
    rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    act()->festivalState["last_free_time"] = 50000 - GetParam().lastFreeAgo;
    EXPECT_EQ(act()->getRemainSecondsForFree(), GetParam().expected);
}

// A draw 100 seconds ago gives 49900 + 600 - 50000 = 500 seconds left, and from 600 seconds on the
// result stays at 0. A last draw 50 seconds in the future would come to 650, more than a full
// wait, and gives 0 instead.
INSTANTIATE_TEST_SUITE_P(FreeTime600s, NextFreeDraw,
                         ::testing::Values(FreeDraw{"HundredSecondsAgo", 100, 500}, FreeDraw{"JustNow", 0, 600},
                                           FreeDraw{"Due", 600, 0}, FreeDraw{"LongAgo", 100000, 0},
                                           FreeDraw{"InTheFuture", -50, 0}),
                         [](const ::testing::TestParamInfo<FreeDraw>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace kt::test
