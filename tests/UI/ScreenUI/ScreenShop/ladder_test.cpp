// The monthly top-up ladder's model: the "rn" reader (the last card, item or gem of a day
// stays; the pair each day shows), the claim ("ro") with the day kept by its request and
// the reward bundle, the refresh flag, and cut replies.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/MonthRachargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnMonthRachargeData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// The model is one shared object, so what one test reads into it stays until the fixture clears
// it.
ReturnMonthRachargeData* ladder() { return ReturnMonthRachargeData::shared(); }

// Each pair is an index and a count. Fields left out stay at zero or empty, so Day{.gold = 20}
// names its only reward and Day{} has none.
struct Day {
    int silver = 0, gold = 0;
    std::vector<std::pair<int, int>> cards{}, items{}, gems{};
};

// Each day is written as 0, silver, gold and then its three lists, each with a length even when
// empty: Day{.gold = 20} becomes 0, 0, 20, 0, 0, 0. The claimed days and the number of days
// reached follow after the last day.
Wire ladderReply(const std::vector<Day>& days, const std::vector<int>& claimed, int reached) {
    Wire w;
    w.i32(static_cast<int32_t>(days.size()));
    for (const Day& d : days) {
        w.i32(0).i32(d.silver).i32(d.gold);
        // Cards, items, gems is the order on the wire; changing it here would put a card's index
        // among the items.
        for (const auto* list : {&d.cards, &d.items, &d.gems}) {
            w.i32(static_cast<int32_t>(list->size()));
            for (auto [id, n] : *list) w.i32(0).i32(id).i32(n);
        }
    }
    w.i32(static_cast<int32_t>(claimed.size()));
    for (int c : claimed) w.i32(c);
    return w.i32(reached);
}

class LadderTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Starts each test with no ladder read and no quiet refresh pending, as the shared model
        // may still hold both from the test before.
        ladder()->rewardsJson = Json::Value();
        ladder()->autoRefresh = false;
    }
    static std::vector<std::pair<int, int>> pairs() {
        std::vector<std::pair<int, int>> out;
        for (const Json::Value& p : ladder()->returnErgodicListMeta()) out.emplace_back(p[0].asInt(), p[1].asInt());
        return out;
    }
};

TEST_F(LadderTest, EachDayKeepsItsLastThingAndShowsOnePair) {
    MessageLog log({kt::msg::kMonthlyTopUpOpen, kt::msg::kMonthlyTopUpRead});
    reply("rn", 0,
          ladderReply({Day{.cards = {{10101, 1}, {10102, 2}, {10104, 3}}}, Day{.silver = 500, .gems = {{43101, 2}}},
                       Day{.gold = 20}, Day{}},
                      {1, 3}, 4));
    // Day 1 sends three cards and keeps the last, 10104 three times. Day 2 has silver and a gem,
    // and the gem is the pair shown. Gold alone appears as index 49113 with its amount, 20, and a
    // day with nothing gives two zeros.
    EXPECT_EQ(pairs(), (std::vector<std::pair<int, int>>{{10104, 3}, {43101, 2}, {49113, 20}, {0, 0}}));
    EXPECT_EQ(ladder()->rewardsJson["rdays"].asInt(), 4);
    // Claimed days are given by their number from 1, not by their place in the list: {1, 3} leaves
    // day 2 open.
    EXPECT_TRUE(ladder()->hasClaimed(3));
    EXPECT_FALSE(ladder()->hasClaimed(2));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kMonthlyTopUpOpen, kt::msg::kMonthlyTopUpRead}));
    EXPECT_EQ(sent->codes(), std::vector<std::string>{"yj"});
}

TEST_F(LadderTest, OnlyTheDispatchersOwnRefreshKeepsTheLadderQuiet) {
    EXPECT_TRUE(ReturnMonthRachargeData::shared()->init() && !ladder()->autoRefresh) << "clear at the start";
    MessageLog log({kt::msg::kMonthlyTopUpOpen, kt::msg::kMonthlyTopUpRead});
    reply("rn", 0, ladderReply({Day{.gold = 1}}, {}, 1));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kMonthlyTopUpOpen, kt::msg::kMonthlyTopUpRead}))
        << "a ladder nobody asked to refresh announces itself";
    // The first reply's messages are dropped, so the next check sees only what the quiet refresh
    // posts.
    log.ids.clear();
    ladder()->autoRefresh = true;  // as "da" and "rs" set it before their "rn"
    reply("rn", 0, ladderReply({Day{.gold = 1}}, {}, 1));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kMonthlyTopUpRead}));
    // The flag serves one reply and is then cleared, so the ladder after it announces itself
    // again.
    EXPECT_FALSE(ladder()->autoRefresh);
}

TEST_F(LadderTest, AClaimRecordsItsOwnDayThenTheBundle) {
    reply("rn", 0, ladderReply({Day{.gold = 20}, Day{.gold = 20}, Day{.gold = 20}}, {1}, 3));
    KTServerProtocol::sendProtocol_ro(3);
    EXPECT_EQ(onlyRequest("ro"), (std::vector<int32_t>{3}));
    // The reply does not name a day. The model has to use the 3 kept when the request was sent,
    // because this index may have moved on before the reply arrives.
    ladder()->claimIndex = 0;  // another cell touched meanwhile
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged, kt::msg::kMonthlyDayClaimed});
    reply("ro", 0, Wire().i32(0).i32(0).i32(9000).i32(20).i32(520).i32(0).i32(0).i32(0));
    EXPECT_TRUE(ladder()->hasClaimed(3));
    EXPECT_FALSE(ladder()->hasClaimed(2));
    EXPECT_EQ(base()["gold"].asInt(), 520);
    // Guards the line below, which steps back three places from the end and would leave the vector
    // if fewer messages had come.
    ASSERT_GE(log.ids.size(), 3u);
    // Only the last three are compared, so the bundle may post others earlier. The day is recorded
    // first, so whoever hears of the new gold or bag already finds it claimed.
    EXPECT_EQ(std::vector<int>(log.ids.end() - 3, log.ids.end()),
              (std::vector<int>{kt::msg::kMonthlyDayClaimed, kt::msg::kPlayerValuesChanged, kt::msg::kBagChanged}));
}

TEST_F(LadderTest, CutAndRefusedRepliesChangeNothing) {
    reply("rn", 0, ladderReply({Day{.gold = 20}}, {}, 1));
    // A copy, and not a reference, or it would change along with the model and every comparison
    // would hold.
    const Json::Value before = ladder()->rewardsJson;
    const struct {
        const char* code;
        int status;
        Wire body;
    } rows[] = {
        {"rn", 0, Wire().i32(2).i32(0).i32(1)},
        {"rn", 0, Wire().i32(INT32_MAX)},
        {"rn", 3, ladderReply({}, {}, 9)},
        {"ro", 0, Wire().i32(0).i32(0)},
        {"ro", 7, Wire().i32(0).i32(0).i32(1).i32(0).i32(1).i32(0).i32(0).i32(0)},
    };
    for (const auto& r : rows) {
        // Several rows share a code, so the bytes of the body are added to tell them apart when
        // one fails.
        SCOPED_TRACE(std::string(r.code) + " " + hexDump(r.body.bytes));
        MessageLog log({kt::msg::kMonthlyDayClaimed});
        reply(r.code, r.status, r.body);
        EXPECT_EQ(ladder()->rewardsJson, before);
        EXPECT_TRUE(log.ids.empty());
    }
}

}  // namespace
}  // namespace kt::test

namespace kt::test {
namespace {

// Adds nothing of its own: it gives the popup tests a separate name while they keep the clearing
// of the model in SetUp.
class LadderPopupTest : public LadderTest {};

TEST_F(LadderPopupTest, ReachedDaysOpenClaimedOnesAreMarkedTheRestGrey) {
    // Days count from 1 and cells from 0. With 6 days reached, day 6 is cell 5 and has no grey
    // cover, while day 7 is cell 6 and has one; the claimed days 1 and 5 are cells 0 and 4.
    reply("rn", 0, ladderReply(std::vector<Day>(25, Day{.gold = 10}), {1, 5}, 6));
    auto* popup = MonthRachargeLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(1);
    EXPECT_EQ(popup->cellStates[0], MonthRachargeLayer::kClaimed);
    EXPECT_EQ(popup->cellStates[1], MonthRachargeLayer::kClaimable);
    EXPECT_EQ(popup->cellStates[4], MonthRachargeLayer::kClaimed);
    EXPECT_EQ(popup->cellStates[6], MonthRachargeLayer::kUnreached);
    EXPECT_TRUE(popup->claimedMarks[0]->isVisible());
    EXPECT_FALSE(popup->greyCovers[5]->isVisible());
    EXPECT_TRUE(popup->greyCovers[6]->isVisible());
    EXPECT_FALSE(popup->milestoneLabels[0]->isVisible()) << "day 5 claimed";
    EXPECT_TRUE(popup->milestoneLabels[1]->isVisible());
    EXPECT_EQ(textOf(popup->milestoneLabels[4]), "25Days");
}

TEST_F(LadderPopupTest, ATapClaimsAReachedDayOrShowsTheReward) {
    // One day is reached, so cell 0 can be claimed and the other two can only show their reward: a
    // gem with silver in one, a hero in the other.
    reply("rn", 0,
          ladderReply({Day{.gold = 10}, Day{.cards = {{10104, 1}}}, Day{.silver = 300, .gems = {{43102, 2}}}}, {}, 1));
    auto* popup = MonthRachargeLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(1);
    // Reading the ladder sends a request of its own, which would otherwise be counted with the
    // claim.
    sent->clear();
    popup->iconBtnDown(popup->cellButtons[0]);
    EXPECT_EQ(onlyRequest("ro"), (std::vector<int32_t>{1}));
    reply("ro", 0, Wire().i32(0).i32(0).i32(9000).i32(10).i32(510).i32(0).i32(0).i32(0));
    // The open popup follows the reply: the cell turns to claimed without the popup being made
    // again.
    EXPECT_EQ(popup->cellStates[0], MonthRachargeLayer::kClaimed);
    sent->clear();
    // Day 3 holds no hero, so its reward is told in a toast, while day 2 below opens a screen.
    popup->iconBtnDown(popup->cellButtons[2]);
    EXPECT_TRUE(sent->frames().empty()) << "an unreached day sends nothing";
    ASSERT_FALSE(toasts().empty());
    popup->iconBtnDown(popup->cellButtons[1]);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "ScreenThings") << "a hero's reward opens its detail";
}

TEST_F(LadderPopupTest, NoReachedDayMeansAllGrey) {
    reply("rn", 0, ladderReply(std::vector<Day>(25, Day{.gold = 10}), {}, 0));
    auto* popup = MonthRachargeLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(1);
    // The covers are checked for all 25 days, and the tap on day 1 then shows that a grey cell
    // sends no claim.
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(popup->greyCovers[static_cast<size_t>(i)]->isVisible()) << i;
    sent->clear();
    popup->iconBtnDown(popup->cellButtons[0]);
    EXPECT_TRUE(sent->frames().empty());
}

TEST_F(LadderPopupTest, TheTopUpButtonComesBackToTheLadder) {
    // No ladder was read here, so the popup is built while the model's rewards are still null.
    auto* popup = MonthRachargeLayer::create();
    hub->addGameLayerChild(popup);
    stepFrames(1);
    // The log starts after the popup is up, so the one message found at the end comes from closing
    // the top-up screen.
    MessageLog log({kt::msg::kMonthlyTopUpOpen});
    popup->rechageBtnDown();
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
    // The popup has left the stack by now, so its pointer is not used again below.
    EXPECT_EQ(popups(), 0);
    KTRechargeLayer::existing()->onClose();
    stepFrames(1);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kMonthlyTopUpOpen});
}

}  // namespace
}  // namespace kt::test
