// The three timed top-up activities: their readers ("xp", "xo", "an"), the failure
// statuses, the limited-time activity armed by its first reply, and the tier screens:
// backgrounds by the number of things, reached tiers, the first unreached one scrolled to,
// and each countdown's end (the consecutive top-up closes at 0, the limited-time one a tick
// after 0 and switches off, the diamond gift stays at "00:00"). And the date record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/ActivityDate.h"
#include "Classes/UI/ScreenUI/ScreenShop/ContinueChargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/DiamondGiftLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/LimitRewardLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnContineChargeData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnDiamondGiftData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnLimitTimeRewardData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenShop/BoxTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using Things = std::vector<std::pair<int, int>>;

// 2024-01-01 00:00:00 UTC.
constexpr int kNewYear = 1704067200;

// The defaults describe a one-day tier with no amount and no things, so a test names just the
// fields it depends on. A needNum of 0 makes a days tier; a larger one makes a tier that needs
// both days and an amount.
struct DaysTier {
    int needDay = 1, needNum = 0, silver = 0, gold = 0;
    Things things{};
};
// Writes an "xp" body: seconds left, days so far, amount so far, the tier count, then the tiers.
// The count comes from the vector, so it matches the tiers that follow; bodies cut short have to
// be written by hand with Wire.
Wire daysReply(int seconds, int days, int amount, const std::vector<DaysTier>& tiers) {
    Wire w;
    w.i32(seconds).i32(days).i32(amount).i32(static_cast<int32_t>(tiers.size()));
    for (const DaysTier& t : tiers) {
        // The order is fixed by the reader: silver stands before gold, and the two literal zeros
        // hold places that must stay, or each number after them would shift by one.
        w.i32(0).i32(t.needDay).i32(t.needNum).i32(0).i32(t.silver).i32(t.gold);
        thingLists(w, t.things);
    }
    return w;
}

struct LimitTier {
    int type = 0, need = 0, silver = 0, gold = 0;
    Things things{};
};
// Writes an "xo" body. The two amounts topped up come after the tiers, so a reader gets to them
// just after stepping through each tier and its things. Tiers of type 0 are measured against
// single, those of type 1 against total.
Wire limitReply(int start, int end, const std::vector<LimitTier>& tiers, int single, int total) {
    Wire w;
    w.i32(start).i32(end).i32(static_cast<int32_t>(tiers.size()));
    for (const LimitTier& t : tiers) {
        w.i32(0).i32(t.type).i32(t.need).i32(0).i32(t.silver).i32(t.gold);
        thingLists(w, t.things);
    }
    return w.i32(0).i32(single).i32(total);
}

struct GiftTier {
    int need = 0, gold = 0, silver = 0;
    Things things{};
};
// Writes an "an" body. Despite its name, end is a number of seconds left and not a time of day:
// 3599 is shown as 59:59.
Wire giftReply(int end, int amount, const std::vector<GiftTier>& tiers) {
    Wire w;
    w.i32(0).i32(end).i32(amount).i32(static_cast<int32_t>(tiers.size()));
    for (const GiftTier& t : tiers) {
        // Gold comes before silver here and no zero stands between the need and the rewards,
        // unlike the rows of the other two replies.
        w.i32(0).i32(t.need).i32(t.gold).i32(t.silver);
        thingLists(w, t.things);
    }
    return w;
}

// Repeats one and the same thing n times, for tests where just the number of things matters, such
// as the choice of a background.
Things things(int n) { return Things(static_cast<size_t>(n), {47116, 1}); }

// Keeps the order of reward_item, so comparing the result checks where each thing was put as well
// as its id and count.
std::vector<std::pair<int, int>> pairsOf(const Json::Value& tier) {
    std::vector<std::pair<int, int>> out;
    for (const Json::Value& p : tier["reward_item"]) out.emplace_back(p[0].asInt(), p[1].asInt());
    return out;
}

class TopUpActivityTest : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        // This flag decides whether an "xo" reply arms the activity or opens it. Left on by an
        // earlier test, it would make a first reply open at once.
        ReturnLimitTimeRewardData::shared()->set_activityStatus(false);
        // Limited-time ends are written relative to this time, so kNewYear + 600 means ten minutes
        // left. The diamond gift's date label is read against it too.
        setServerTime(kNewYear);
    }
    // The screen the reply's message opened on the hub, else a new one.
    template <class T>
    T* open() {
        // The frame lets a screen opened by the reply's message reach the top of the hub. A screen
        // of the same type left open earlier would be returned as well, so a test that needs a new
        // one closes the old one first.
        stepFrames(1);
        if (T* shown = topScreen<T>()) return shown;
        T* screen = T::create();
        hub->addScreenUiChild(screen);
        stepFrames(1);
        return screen;
    }
    static std::vector<std::string> picturesOf(const std::vector<engine::Sprite*>& sprites) {
        std::vector<std::string> out;
        // An empty slot is written as "none" rather than skipped, so that index i in the result
        // still belongs to tier i.
        for (engine::Sprite* s : sprites) out.push_back(s ? s->getPictureName() : "none");
        return out;
    }
    // Reads the labels without a null check. A screen opened with no time left has no labels, so
    // such a test looks at clock.hours itself instead of calling this.
    static std::vector<std::string> clock(const kt::topup::Clock& c) {
        return {c.hours->getString(), c.minutes->getString(), c.seconds->getString()};
    }
};

TEST_F(TopUpActivityTest, TheConsecutiveTopUpReaderAppendsTheThreeListsAndMarksAmountTiers) {
    MessageLog log({kt::msg::kContinueChargeRead});
    Wire w;
    w.i32(100).i32(2).i32(300).i32(2);
    w.i32(0).i32(3).i32(0).i32(0).i32(10).i32(0);
    // Each of the three lists is a count followed by entries of three numbers, the last two being
    // id and count. One entry in each list (10101 x1, 47116 x2, 40101 x3) shows that all three are
    // read and joined in this order.
    w.i32(1).i32(0).i32(10101).i32(1).i32(1).i32(0).i32(47116).i32(2).i32(1).i32(0).i32(40101).i32(3);
    // An amount of 1 is the smallest that turns the tier into reward_type 1. The closing three
    // zeros are empty lists; without them the body would count as cut.
    w.i32(0).i32(5).i32(1).i32(0).i32(0).i32(20).i32(0).i32(0).i32(0);
    reply("xp", 0, w);
    const ReturnContineChargeData* m = ReturnContineChargeData::shared();
    EXPECT_EQ(m->secondsLeft, 100);
    EXPECT_EQ(m->progress["curChargeDay"].asInt(), 2);
    EXPECT_EQ(m->progress["curChargeNum"].asInt(), 300);
    ASSERT_EQ(m->tiers.size(), 2u);
    EXPECT_EQ(pairsOf(m->tiers[0]), (std::vector<std::pair<int, int>>{{10101, 1}, {47116, 2}, {40101, 3}}));
    EXPECT_EQ(m->tiers[0]["reward_type"].asInt(), 0);
    EXPECT_EQ(m->tiers[1]["reward_type"].asInt(), 1) << "any amount makes a days-and-amount tier";
    EXPECT_EQ(m->tiers[1]["reward_gold"].asInt(), 20);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kContinueChargeRead});
}

TEST_F(TopUpActivityTest, RefusedAndCutActivityRepliesChangeNothing) {
    // Good replies first give both records known contents. The bad bodies below carry 9s, so any
    // field written before the failure was noticed would differ from 50 seconds or an amount of 5.
    reply("xp", 0, daysReply(50, 1, 1, {DaysTier{}}));
    reply("an", 0, giftReply(60, 5, {GiftTier{.need = 10}}));
    // These are copies, since comparing the shared records with references to themselves could not
    // show a change.
    const Json::Value days = ReturnContineChargeData::shared()->tiers, gifts = ReturnDiamondGiftData::shared()->tiers;
    // The rows cover refusals with and without a toast, a thing list that promises one entry and
    // ends, a body cut inside its first of three tiers, and a tier count of INT32_MAX with a
    // single number behind it, which has to end as a failed read.
    const struct {
        const char* code;
        int status;
        Wire body;
        std::string toast;
    } rows[] = {
        {"xp", 200, daysReply(9, 9, 9, {}), "The activity is not on"},
        {"xp", 202, daysReply(9, 9, 9, {}), "Top up first"},
        {"xp", 0, Wire().i32(9).i32(9).i32(9).i32(1).i32(0).i32(1).i32(0).i32(0).i32(0).i32(0).i32(1), ""},
        {"xp", 0, Wire().i32(9).i32(9).i32(9).i32(3).i32(0).i32(1), ""},
        {"an", 3, giftReply(9, 9, {}), ""},
        {"an", 0, Wire().i32(0).i32(9).i32(9).i32(INT32_MAX).i32(0), ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " " + std::to_string(r.status));
        // Toasts of the row before are taken away, so that toasts() reports just what this reply
        // caused.
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        MessageLog log({kt::msg::kContinueChargeRead, kt::msg::kDiamondGiftRead});
        reply(r.code, r.status, r.body);
        EXPECT_TRUE(log.ids.empty());
        EXPECT_EQ(ReturnContineChargeData::shared()->tiers, days);
        EXPECT_EQ(ReturnContineChargeData::shared()->secondsLeft, 50);
        EXPECT_EQ(ReturnDiamondGiftData::shared()->tiers, gifts);
        EXPECT_EQ(ReturnDiamondGiftData::shared()->currentAmount, 5);
        EXPECT_EQ(toasts(), r.toast.empty() ? std::vector<std::string>{} : std::vector<std::string>{r.toast});
    }
}

TEST_F(TopUpActivityTest, TheConsecutiveTiersShowTheirSizeAndWhatIsReached) {
    // With 3 days and 200 topped up, the first tier is reached by its days and the third by an
    // amount exactly equal to its need. The second lacks a day; the fourth has its days but is 1
    // short of 201.
    reply("xp", 0,
          daysReply(0, 3, 200,
                    {DaysTier{.needDay = 3, .things = things(3)}, DaysTier{.needDay = 4, .things = things(4)},
                     DaysTier{.needDay = 3, .needNum = 200, .silver = 5, .things = things(7)},
                     DaysTier{.needDay = 3, .needNum = 201}}));
    auto* screen = open<ContinueChargeLayer>();
    std::vector<std::string> backs;
    for (engine::Sprite* c : screen->cells) backs.push_back(c->getPictureName());
    // Backgrounds come in steps of three things: 3 fit the first size, 4 need the second and 7 the
    // third. A tier without things takes the smallest.
    EXPECT_EQ(backs, (std::vector<std::string>{"lcyl_3tu.png", "lcyl_6tu.png", "lcyl_9tu.png", "lcyl_3tu.png"}));
    EXPECT_EQ(picturesOf(screen->banners),
              (std::vector<std::string>{"lcyl_jiangpinfasong.png", "lcyl_hengfu.png", "lcyl_jiangpinfasong.png",
                                        "lcyl_chongzhitianshulingqu.png"}));
    EXPECT_EQ(screen->scrollView->itemTotal, 4);
    // No time left: no numbers, no tick, and the screen stays.
    EXPECT_EQ(screen->clock.hours, nullptr);
    // A running countdown closes one tick after it shows 0, so three seconds would be enough to
    // expose a timer started by mistake.
    stepSeconds(3);
    EXPECT_EQ(topScreenName(), "ContinueChargeLayer");
}

TEST_F(TopUpActivityTest, TheConsecutiveCountdownShowsPlainNumbersAndClosesAfterZero) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the labels carry no leading zeros.
    reply("xp", 0, daysReply(3725, 1, 0, {DaysTier{}}));
    auto* screen = open<ContinueChargeLayer>();
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"1", "2", "5"}));
    // Slightly more than a second is stepped, so that one tick surely falls inside it and a second
    // one does not.
    stepSeconds(1.01);
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"1", "2", "4"}));
    // The screen counts down the shared record and keeps no number of its own, so writing 1 here
    // brings the end one tick away.
    ReturnContineChargeData::shared()->secondsLeft = 1;
    stepSeconds(1.01);
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(topScreenName(), "ContinueChargeLayer");
    // The tick that finds 0 closes the screen and leaves the record at 0 instead of taking it to
    // -1.
    stepSeconds(1.01);
    EXPECT_EQ(topScreenName(), "");
    EXPECT_EQ(ReturnContineChargeData::shared()->secondsLeft, 0);
}

TEST_F(TopUpActivityTest, TheFirstLimitedTimeReplyOnlyArmsAndTheNextOpens) {
    MessageLog log({kt::msg::kLimitTimeRewardOpen});
    reply("xo", 0, limitReply(1, 2, {LimitTier{.type = 1, .need = 5, .things = things(1)}}, 0, 0));
    EXPECT_TRUE(ReturnLimitTimeRewardData::shared()->get_activityStatus());
    EXPECT_TRUE(log.ids.empty());
    // The second body has no tiers and another end time, so an end_time of 3 proves that the
    // opening reply was stored and not just the arming one.
    reply("xo", 0, limitReply(1, 3, {}, 0, 0));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kLimitTimeRewardOpen});
    EXPECT_EQ(ReturnLimitTimeRewardData::shared()->base["end_time"].asInt(), 3);
    for (int status : {200, 201}) {
        // Either status switches the activity off, so it is switched on again for each round;
        // otherwise the second status would be tested on a flag already off.
        ReturnLimitTimeRewardData::shared()->set_activityStatus(true);
        reply("xo", status);
        EXPECT_FALSE(ReturnLimitTimeRewardData::shared()->get_activityStatus()) << status;
    }
    // A cut reply neither arms nor opens.
    reply("xo", 0, limitReply(1, 2, {LimitTier{}}, 0, 0).i32(1));
    EXPECT_TRUE(ReturnLimitTimeRewardData::shared()->get_activityStatus()) << "trailing bytes are read past";
    ReturnLimitTimeRewardData::shared()->set_activityStatus(false);
    // One tier is announced but just one of its numbers follows. The flag was cleared a line
    // earlier, so a reader that armed before finishing would be caught.
    reply("xo", 0, Wire().i32(1).i32(2).i32(1).i32(0));
    EXPECT_FALSE(ReturnLimitTimeRewardData::shared()->get_activityStatus());
}

TEST_F(TopUpActivityTest, LimitedTimeTiersAreReachedByTheirKindAndTheListOpensAtTheFirstUnreached) {
    // Two different heights make the scroll offset telling: the two reached cells use one picture
    // each, and 100 + 150 gives the 250 expected below.
    pictures.set("xs_zhongkuang.png", engine::Size(300, 100));
    pictures.set("xs_zhongkuang1.png", engine::Size(300, 150));
    // Armed by hand, so that the single reply below opens the screen instead of being used up by
    // arming.
    ReturnLimitTimeRewardData::shared()->set_activityStatus(true);
    reply("xo", 0,
          limitReply(0, kNewYear + 600,
                     {LimitTier{.type = 0, .need = 100, .gold = 5, .things = things(1)},
                      LimitTier{.type = 1, .need = 250, .things = things(4)}, LimitTier{.type = 0, .need = 101},
                      LimitTier{.type = 1, .need = 400}, LimitTier{.type = 7, .gold = 9, .things = things(2)}},
                     100, 300));
    auto* screen = open<LimitRewardLayer>();
    // Against a single top-up of 100 and a total of 300, needs of 100 and 250 are reached, while
    // 101 and 400 are not. Type 7 is neither kind and gets no banner. The missing amount of the
    // fourth tier is 400 - 300 = 100.
    EXPECT_EQ(picturesOf(screen->banners),
              (std::vector<std::string>{"xs_yifayouxiang.png", "xs_yifayouxiang.png", "xs_huodongdanbichongzhi.png",
                                        "xs_huodongzaichongzhi.png", "none"}));
    EXPECT_EQ(screen->firstUnreached, 2);
    EXPECT_NEAR(screen->scrollView->getContentOffset().y, 250, 1e-3) << "the heights of the first two cells";
    EXPECT_NE(findByText(screen->banners[3], "100"), nullptr) << "the amount still missing";
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"0", "10", "0"}));

    reply("xo", 0, limitReply(0, kNewYear + 600, {LimitTier{.type = 0, .need = 1}}, 100, 300));
    auto* reached = open<LimitRewardLayer>();
    // With each tier reached there is no index to scroll to, so -1 is kept and the list stays at
    // its start.
    EXPECT_EQ(reached->firstUnreached, -1);
    EXPECT_EQ(reached->scrollView->getContentOffset().y, 0);
}

TEST_F(TopUpActivityTest, TheLimitedTimeCountdownShowsZeroThenClosesAndSwitchesOff) {
    ReturnLimitTimeRewardData::shared()->set_activityStatus(true);
    reply("xo", 0, limitReply(0, kNewYear + 1, {}, 0, 0));
    auto* screen = open<LimitRewardLayer>();
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"0", "0", "1"}));
    stepSeconds(1.01);
    EXPECT_EQ(clock(screen->clock), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(topScreenName(), "LimitRewardLayer");
    // The second tick closes the screen and clears the flag together, so a later reply would have
    // to arm the activity again.
    stepSeconds(1.01);
    EXPECT_EQ(topScreenName(), "");
    EXPECT_FALSE(ReturnLimitTimeRewardData::shared()->get_activityStatus());

    // Opened after the end: no numbers, closed on the first tick.
    ReturnLimitTimeRewardData::shared()->set_activityStatus(true);
    reply("xo", 0, limitReply(0, kNewYear - 5, {}, 0, 0));
    auto* late = open<LimitRewardLayer>();
    EXPECT_EQ(late->clock.hours, nullptr);
    stepSeconds(1.01);
    EXPECT_EQ(topScreenName(), "");
    EXPECT_FALSE(ReturnLimitTimeRewardData::shared()->get_activityStatus());
}

TEST_F(TopUpActivityTest, TheDiamondGiftPutsGoldBeforeSilverAndMarksWhatIsReceived) {
    MessageLog log({kt::msg::kDiamondGiftRead});
    reply("an", 0,
          giftReply(3599, 300,
                    {GiftTier{.need = 300, .gold = 20, .silver = 500, .things = {{47116, 2}, {40101, 1}}},
                     GiftTier{.need = 500, .gold = 0, .silver = 100, .things = things(4)},
                     GiftTier{.need = 900, .gold = 5, .silver = 0}}));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kDiamondGiftRead});
    const Json::Value& tiers = ReturnDiamondGiftData::shared()->tiers;
    // Gold and silver become ordinary things, 49113 and 49108, ahead of the listed ones. An amount
    // of 0 adds no entry, which is why the third tier holds gold alone.
    EXPECT_EQ(pairsOf(tiers[0]), (std::vector<std::pair<int, int>>{{49113, 20}, {49108, 500}, {47116, 2}, {40101, 1}}));
    EXPECT_EQ(pairsOf(tiers[2]), (std::vector<std::pair<int, int>>{{49113, 5}}));
    auto* screen = open<DiamondGiftLayer>();
    ASSERT_EQ(screen->strips.size(), 3u);
    // The money counts towards the size of a strip: gold, silver and two things make four, while
    // silver and four things make five and pass the limit.
    EXPECT_EQ(screen->strips[0]->layoutSign, 1) << "four things fit";
    EXPECT_EQ(screen->strips[1]->layoutSign, -1) << "five scroll sideways";
    EXPECT_NE(screen->receivedMarks[0], nullptr) << "the need equals the amount";
    EXPECT_FALSE(screen->tierLabels[0]->isVisible());
    EXPECT_EQ(screen->receivedMarks[1], nullptr);
    EXPECT_EQ(textOf(screen->tierLabels[1]), "200 more to top up");
    EXPECT_EQ(textOf(screen->amountLabel), "Topped up: 300");
    EXPECT_EQ(screen->dateLabel->getString(), "Today: 2024-1-1");
    EXPECT_EQ(textOf(screen->countDownLabel), "59:59");
}

TEST_F(TopUpActivityTest, TheDiamondGiftCountdownStaysAtZero) {
    // Two ticks take 2 to 0 and 3601 to 3599, where the hours disappear from the text. A negative
    // time is shown as zero from the start.
    const struct {
        int seconds;
        std::string shown, later;
    } rows[] = {{2, "00:02", "00:00"}, {0, "00:00", "00:00"}, {-30, "00:00", "00:00"}, {3601, "01:00:01", "59:59"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.seconds);
        reply("an", 0, giftReply(r.seconds, 0, {}));
        auto* screen = open<DiamondGiftLayer>();
        EXPECT_EQ(textOf(screen->countDownLabel), r.shown);
        stepSeconds(2.02);
        EXPECT_EQ(textOf(screen->countDownLabel), r.later);
        EXPECT_EQ(topScreenName(), "DiamondGiftLayer");
        // Closing the screen keeps open() from returning this row's screen, with its old
        // countdown, for the next row.
        hub->closeScreenChildrens();
        stepFrames(1);
    }
}

TEST_F(TopUpActivityTest, ATappedThingOpensItsViewerAndTheGiftLeadsToTopUp) {
    reply("xp", 0, daysReply(0, 1, 0, {DaysTier{.things = {{40101, 2}}}}));
    auto* days = open<ContinueChargeLayer>();
    ASSERT_EQ(days->cells.size(), 1u);
    // The button of a thing is tagged with the thing's id, which is how it is found within the
    // cell.
    TMButton* thing = findByTagAs<TMButton>(days->cells[0], 40101);
    ASSERT_NE(thing, nullptr);
    tapNode(thing);
    EXPECT_EQ(topScreenName(), "ScreenThings");
    hub->closeScreenChildrens();
    stepFrames(1);

    reply("an", 0, giftReply(10, 0, {GiftTier{.need = 5}}));
    auto* gift = open<DiamondGiftLayer>();
    tapNode(gift->rechargeButton);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
    EXPECT_EQ(hub->getScreenStack()->count(), 2u) << "the gift screen stays below";
}

TEST(ActivityDateTest, ReadsSecondsInTheLocalZone) {
    const char* old = getenv("TZ");
    // The text is copied at once because setenv may invalidate what getenv returned. Afterwards
    // the old pointer serves just to tell whether TZ was set at all.
    const std::string saved = old ? old : "";
    setenv("TZ", "UTC", 1);
    // The C library takes up a changed TZ reliably for local time after tzset, so each change of
    // the variable is followed by it.
    tzset();
    ActivityDate d;
    d.parseTime(kNewYear + 3600 + 61);
    EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.hour, d.minute, d.second}),
              (std::vector<int>{2024, 1, 1, 1, 1, 1}));
    // The sign in a POSIX zone is reversed: JST-9 lies nine hours ahead of UTC. One second before
    // the new year in UTC is therefore already 08:59:59 on January 1 there.
    setenv("TZ", "JST-9", 1);
    tzset();
    d.parseTime(kNewYear - 1);
    EXPECT_EQ((std::vector<int>{d.year, d.month, d.day, d.hour}), (std::vector<int>{2024, 1, 1, 8}));
    // The zone belongs to the whole process, so it is put back for later tests. A variable that
    // was unset is removed again, not left empty.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

}  // namespace
}  // namespace kt::test
