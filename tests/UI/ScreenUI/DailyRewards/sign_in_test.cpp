// The sign-in calendar: the month's set of each day, the grid, the stamps and day labels,
// the VIP double, the make-up sign-in ("un") against an open calendar, and the notices that
// follow its closing on a first login.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"

namespace kt::test {
namespace {

using SignIn = DailyTest;

// A row holds one or two sets of four places: silver, gold and two lists of things. Odd months
// read the set at positions 0 to 3, even months the one at 4 to 7.
struct SetCase {
    const char* label = "";
    const char* row = "[]";
    int month = 1;
    // The expected position counts from the start of the whole row, not of the month's set, so
    // gold in the second set is 5 and not 1.
    int index = 0;
};

// The function needs nothing but a row and a month, so this runs without the fixture. For month 4
// and the row [500, 0, [], [], 0, 7, [], []] the search starts at position 4, passes the 0 there
// and stops at 5, where the 7 stands. When nothing is found the answer is the row's size, one past
// its last position, so a caller must check it before using it as an index.
TEST(SignInSets, TheFirstRewardOfTheMonthsOwnSetCounts) {
    const SetCase cases[] = {
        {.label = "odd month, silver", .row = "[500, 0, [], [], 0, 7, [], []]", .month = 3, .index = 0},
        {.label = "even month, gold", .row = "[500, 0, [], [], 0, 7, [], []]", .month = 4, .index = 5},
        {.label = "gold after an empty silver", .row = "[0, 30, [], []]", .month = 1, .index = 1},
        {.label = "a thing after no money", .row = "[0, 0, [], [47001, 2]]", .month = 11, .index = 3},
        {.label = "an empty set gives the row's size", .row = "[0, 0, [], [], 0, 0, [], []]", .month = 3, .index = 8},
        {.label = "an even month without its set", .row = "[500, 0, [], []]", .month = 12, .index = 4},
        {.label = "a number where a list stands counts not", .row = "[0, 0, 5, [47001, 1]]", .month = 5, .index = 3},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(EverydayRewardCell::getRewardType(parse(c.row), c.month), c.index);
    }
}

TEST_F(SignIn, ThirtyDaysLieInSixRowsOfFiveWithTheSignedStampedAndEveryFifthNamed) {
    setServerMonth(3);
    ReturnDayRewardData::shared()->signInValue1 = 7;
    // signInValue1 is the number of days signed and signInValue2 the number of make-ups left; the
    // two labels and the stamps below are drawn from them.
    ReturnDayRewardData::shared()->signInValue2 = 2;
    EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(EverydayRewardLayer::instance(), calendar);
    EXPECT_EQ(popup<EverydayRewardLayer>(), calendar);
    const auto& cells = calendar->getCells();
    ASSERT_EQ(cells.size(), 30u);
    const engine::Vec2 panel = calendar->getPanel()->getPosition();
    // The origin is cut to whole points before the cells are laid out, so the expected values must
    // be cut the same way or a panel at a fractional position would not match.
    const float x0 = std::trunc(panel.x - 103), y0 = std::trunc(panel.y + 118);
    const engine::Size s = cells[0]->getContentSize();
    // These are the two ends of the first row, the start of the second and the last cell. Index 29
    // gives column 29 % 5 = 4 and row 29 / 5 = 5; y falls from row to row because it grows
    // upwards.
    for (int i : {0, 4, 5, 29}) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(cells[i]->getPositionX(), x0 + static_cast<float>(i % 5) * s.width * 1.05f);
        EXPECT_FLOAT_EQ(cells[i]->getPositionY(), y0 - static_cast<float>(i / 5) * s.height);
    }
    EXPECT_FLOAT_EQ(cells[29]->getPositionX(), cells[4]->getPositionX()) << "the last column";
    EXPECT_FLOAT_EQ(cells[29]->getPositionY(), y0 - 5 * s.height) << "the sixth row";
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->getStamp() != nullptr, i < 7);
        if (i >= 7) {
            EXPECT_EQ(cells[i]->getFace()->getColor(), engine::Color3B(110, 110, 110));
        }
        // Both conditions must hold. Index 4 is a fifth day but already signed, so it has a stamp
        // and no name; the named ones are 9, 14, 19, 24 and 29, shown as D10 to D30.
        const bool named = i >= 7 && i % 5 == 4;
        ASSERT_EQ(cells[i]->getDayLabel() != nullptr, named);
        if (named) {
            EXPECT_EQ(cells[i]->getDayLabel()->getString(), "D" + std::to_string(i + 1));
        }
    }
    EXPECT_EQ(calendar->getSignedLabel()->getString(), "Signed 7");
    EXPECT_EQ(calendar->getDateLabel()->getString(), "Today 3/15");
    EXPECT_EQ(calendar->getMakeUpsDot()->getNumberLabel()->getString(), "2");
    // Day 4 is a hero card of three stars in March; nothing without a reward is hidden.
    EXPECT_EQ(cells[3]->getThingId(), 10101);
    EXPECT_EQ(cells[3]->getStars().size(), 3u);
    EXPECT_EQ(cells[3]->getStars()[0]->getColor(), engine::Color3B(255, 255, 255)) << "a signed day keeps its colour";
}

TEST_F(SignIn, MarchPaysTheFirstSetAndAprilTheSecond) {
    for (int month : {3, 4}) {
        SCOPED_TRACE(month);
        setServerMonth(month);
        // The cells are built for the month in force at opening, so the calendar is opened again
        // after each change of month.
        EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
        ASSERT_NE(calendar, nullptr);
        const EverydayRewardCell* day = calendar->getCells()[9];
        // The tenth day's row pays silver (49108) in its first set and gold (49113) in its second,
        // so the month alone changes both the thing and the count.
        EXPECT_EQ(day->getThingId(), month == 3 ? 49108 : 49113);
        EXPECT_EQ(day->getCount(), month == 3 ? 1000 : 10);
        // A silver day shows no count; a gold day of more than one does.
        EXPECT_EQ(day->getCountLabel() != nullptr, month == 4);
    }
}

struct DoubleCase {
    const char* label = "";
    bool activityOn = false;
    int vip = 0;
    const char* shown = "";
};

TEST_F(SignIn, TheVipDoubleNeedsTheActivityAndAVipLevelAboveSix) {
    // Both sets are the same, so the result does not depend on the month. The edit reaches the
    // game through installStatic and has to come before it.
    tables["monthsign"][0] = monthRow("[0, 30, [], []]", "[0, 30, [], []]");
    installStatic(tables);
    const DoubleCase cases[] = {
        {.label = "plain", .activityOn = false, .vip = 7, .shown = "x30"},
        {.label = "VIP 6 is not enough", .activityOn = true, .vip = 6, .shown = "x30"},
        {.label = "doubled", .activityOn = true, .vip = 7, .shown = "x60"},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases change one condition at a time around the limit: level 7 without the activity
        // and level 6 with it both leave 30, and the two together give 30 * 2 = 60.
        activity(ReturnActivityData::kDailySignIn, c.activityOn);
        ReturnBaseData::instance()->setvip_level(c.vip);
        EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
        ASSERT_NE(calendar, nullptr);
        const EverydayRewardCell* day = calendar->getCells()[0];
        EXPECT_EQ(day->getThingId(), 49113);
        ASSERT_NE(day->getCountLabel(), nullptr);
        EXPECT_EQ(day->getCountLabel()->getString(), c.shown);
    }
}

// Seven integers come first, then a hero list and an item list, both led by their count. Silver
// and gold are the new balances, not the amounts gained or spent. The whole body is 28 + 20 + 24 =
// 72 bytes.
Bytes makeUpReply(int signedCount, int makeUps, int silver, int gold) {
    Wire w;
    w.ints({signedCount, makeUps, 0, 100, silver, 0, gold});
    w.ints({1, 0, 7301, 10102, 0});     // one hero card
    w.ints({1, 0, 9901, 47001, 2, 0});  // two hero packs
    return w.bytes;
}

TEST_F(SignIn, AMakeUpSignsTheNextDayInTheOpenCalendarAndRevealsItHalfASecondLater) {
    tenDays();
    installStatic(tables);
    setServerMonth(3);
    ReturnDayRewardData::shared()->signInValue1 = 5;
    ReturnDayRewardData::shared()->signInValue2 = 2;
    ReturnBaseData::instance()->setGold(100);
    EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
    ASSERT_NE(calendar, nullptr);
    stepFrames(30);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr) << "nothing was signed just now";

    tapNode(calendar->getMakeUpButton());
    MyAlertView* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->getMessages().front(), "Buy a day for 30?");
    tapNode(alert->getConfirmButton());
    // The request goes out after the question is confirmed, and the gold is not touched until the
    // reply brings the new balance.
    ASSERT_EQ(sent.count("un"), 1u);
    EXPECT_TRUE(argsOf("un").empty()) << "the user id only";

    const Bytes reply = makeUpReply(6, 1, 5100, 70);
    dispatchReply("un", 0, reply);
    const ReturnDayRewardData* d = ReturnDayRewardData::shared();
    EXPECT_EQ(d->signInValue1, 6);
    EXPECT_EQ(d->signInValue2, 1);
    // A make-up raises the same flag as a sign-in at login, and that flag is what makes the
    // calendar reveal the day.
    EXPECT_TRUE(d->claimedToday);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 70);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 5100);
    EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47001), 2);
    // The open calendar is refreshed in place: the instance is still the one opened above, with
    // its stamp, label and dot redrawn.
    ASSERT_EQ(EverydayRewardLayer::instance(), calendar);
    ASSERT_EQ(calendar->getCells().size(), 10u);
    EXPECT_NE(calendar->getCells()[5]->getStamp(), nullptr) << "day 6 stamped";
    EXPECT_EQ(calendar->getSignedLabel()->getString(), "Signed 6");
    EXPECT_EQ(calendar->getMakeUpsDot()->getNumberLabel()->getString(), "1");
    stepFrames(20);
    EXPECT_EQ(popup<KTRewardLayer>(), nullptr) << "not before half a second";
    stepFrames(20);
    KTRewardLayer* display = popup<KTRewardLayer>();
    ASSERT_NE(display, nullptr);
    // The display leads with the silver configured for day 6 in March. The 600 appears nowhere in
    // the reply, whose lists hold the hero card and the packs.
    EXPECT_EQ(display->getRewards().front(), (KTReward{4, 49108, 600, 0}));
}

TEST_F(SignIn, ACutOrRefusedMakeUpChangesNothing) {
    const Bytes reply = makeUpReply(6, 1, 5100, 70);
    // The cut at 28 is the telling one: counters and balances are all present and just the lists
    // are lacking, so the values must be held back until the lists are read. 40 ends inside the
    // hero entry, and 71 is one byte short.
    for (size_t cut : {size_t{0}, size_t{4}, size_t{28}, size_t{40}, reply.size() - 1}) {
        SCOPED_TRACE(cut);
        // The starting values are set again for each cut, so that a change made by one cannot hide
        // behind the next.
        ReturnDayRewardData::shared()->signInValue1 = 5;
        ReturnDayRewardData::shared()->signInValue2 = 2;
        ReturnBaseData::instance()->setGold(100);
        dispatchReply("un", 0, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        EXPECT_EQ(ReturnDayRewardData::shared()->signInValue1, 5);
        EXPECT_EQ(ReturnDayRewardData::shared()->signInValue2, 2);
        EXPECT_FALSE(ReturnDayRewardData::shared()->claimedToday);
        EXPECT_EQ(ReturnBaseData::instance()->getGold(), 100);
        EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47001), 0);
    }
    dispatchReply("un", 3, reply);
    EXPECT_EQ(ReturnDayRewardData::shared()->signInValue1, 5);
}

TEST_F(SignIn, TheMakeUpButtonRefusesWhenShortOfGoldOrDaysAndGreysWithoutMakeUps) {
    tenDays();
    installStatic(tables);
    ReturnDayRewardData::shared()->signInValue2 = 1;
    // The price is 30, so 29 is the largest balance that must be refused.
    ReturnBaseData::instance()->setGold(29);
    EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
    ASSERT_NE(calendar, nullptr);
    stepFrames(30);
    tapNode(calendar->getMakeUpButton());
    // What appears instead of the question is left open: no alert, or an alert with another text,
    // will do.
    MyAlertView* alert = openAlert();
    EXPECT_TRUE(alert == nullptr || alert->getMessages().front() != "Buy a day for 30?")
        << "no make-up question while short of gold";
    EXPECT_EQ(sent.count("un"), 0u);
    if (alert) alert->closeAlertView();
    // The first calendar is cleared away, and a frame is run, so that the next part starts from a
    // newly opened one.
    hub->removeAllGameLayerChildren();
    stepFrames(1);

    ReturnBaseData::instance()->setGold(500);
    // All ten days are signed while a make-up and enough gold remain, so the number of days alone
    // stops the purchase.
    ReturnDayRewardData::shared()->signInValue1 = 10;
    calendar = EverydayRewardLayer::openDayReward();
    stepFrames(30);
    tapNode(calendar->getMakeUpButton());
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), "All signed");
    EXPECT_EQ(openAlert(), nullptr);

    ReturnDayRewardData::shared()->signInValue1 = 3;
    ReturnDayRewardData::shared()->signInValue2 = 0;
    // update() redraws the open calendar from the model. Without make-ups the button stays in
    // place but takes no touch, and the dot is hidden instead of showing 0.
    calendar->update();
    EXPECT_FALSE(calendar->getMakeUpButton()->isTouchEnabled());
    EXPECT_TRUE(calendar->getMakeUpButton()->isGrayScale());
    EXPECT_FALSE(calendar->getMakeUpsDot()->isVisible());
}

TEST_F(SignIn, ClosingAsksForTheNoticesOnlyOnAFirstLogin) {
    for (int first : {1, 0}) {
        SCOPED_TRACE(first);
        sent.clear();
        ReturnBaseData::instance()->setIsFirstLogin(first);
        EverydayRewardLayer* calendar = EverydayRewardLayer::openDayReward();
        ASSERT_NE(calendar, nullptr);
        stepFrames(30);
        tap(engine::Vec2(2, 2));  // beside the panel
        // Closing must also clear the instance, since instance() is how a calendar is found and a
        // stale pointer would outlive its layer.
        EXPECT_EQ(EverydayRewardLayer::instance(), nullptr);
        EXPECT_EQ(popup<EverydayRewardLayer>(), nullptr);
        EXPECT_EQ(sent.count("ma"), first ? 1u : 0u);
    }
}

TEST_F(SignIn, TheDaySignedAtLoginIsRevealedWithEveryBuildUntilTheFlagClears) {
    setServerMonth(4);
    ReturnDayRewardData::shared()->signInValue1 = 3;
    ReturnDayRewardData::shared()->claimedToday = true;
    EverydayRewardLayer::openDayReward();
    // Forty frames reach past the half-second delay before the reveal.
    stepFrames(40);
    KTRewardLayer* display = popup<KTRewardLayer>();
    ASSERT_NE(display, nullptr);
    // The day revealed is the last one signed, day 3, paid from April's second set: three gold.
    EXPECT_EQ(display->getRewards().front(), (KTReward{4, 49113, 3, 0}));
    // Because the flag stays up, building the calendar again reveals the day again; whoever wants
    // it shown once has to lower the flag.
    EXPECT_TRUE(ReturnDayRewardData::shared()->claimedToday) << "the calendar never clears the flag";
}

}  // namespace
}  // namespace kt::test
