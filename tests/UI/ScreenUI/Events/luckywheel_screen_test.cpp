// The lucky wheel's screen: the cells and their labels, the spin's steps and pace on the
// stepped scheduler, the fly back to idle, the ten-shot panel, the refusals, the screen's
// closing (mid-spin too), the ticker, and the rank popup.
#include <gtest/gtest.h>

#include <cmath>

#include "Classes/UI/ScreenUI/Events/BigWheelRank.h"
#include "Classes/UI/ScreenUI/Events/ScreenBigWheel.h"
#include "Classes/UI/ScreenUI/Events/ScreenGunKingTenShotResult.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Menu.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Events/LuckyEventsTestKit.h"

namespace kt::test {
namespace {

// Fixture for the wheel tests. It brings the screen up by dispatching an "ah" reply rather than by
// walking through a menu, and plays a single shot as a request and its answer. The tests then read
// the screen's own members beside the model returned by wheel(), so both sides of a spin are
// checked.
class WheelScreen : public EventsTest {
protected:
    // The end time is counted from kNow, so a negative secondsLeft opens a wheel whose event is
    // already over. The 4 comes back as the rank popup's shot count, and highest is the top
    // prize's index, with 0 for none.
    ScreenBigWheel* open(int secondsLeft = 3600, int highest = 0) {
        dispatchReply("ah", 0, Wire().ints({0, kNow + secondsLeft, 4, 6000, highest}).bytes);
        return top<ScreenBigWheel>();
    }
    // Presses the one-shot button and answers it.
    void oneShot(ScreenBigWheel* screen, const Shot& shot) {
        tapNode(screen->oneShotButton);
        // A failed ASSERT leaves only this helper, not the test that called it: the reply is then
        // not dispatched, and the caller's own checks fail next.
        ASSERT_EQ(argsOf("af"), std::vector<int32_t>{0});
        dispatchReply("af", 0, shot.bytes());
    }
    bool barOn() const { return hub->getBarMenu()->isEnabled(); }
    // Gives the one cell whose frame is visible, -1 for none and -2 for two. Comparing the result
    // with a cell number therefore also proves that no other cell is lit.
    static int highlighted(ScreenBigWheel* screen) {
        int shown = -1;
        for (int k = 0; k < screen->cellCount(); ++k) {
            PageOfCard* face = screen->cells[static_cast<size_t>(k)];
            if (face->selectionFrame && face->selectionFrame->isVisible()) {
                if (shown != -1) return -2;  // two at once
                shown = k;
            }
        }
        return shown;
    }
};

TEST_F(WheelScreen, StepsOfASpinAreThreeLapsAndTheWayToTheTarget) {
    struct Case {
        // A spin is three laps plus the way forward. From 2 to 5 of 12 cells that is 36 + 3 = 39;
        // from 5 to 2 the way leads round the end, 36 + 9 = 45. Landing on the same cell still
        // takes the full 36, and a wheel of no cells takes 0 steps.
        int from, to, cells, steps;
    } cases[] = {{2, 5, 12, 39}, {5, 2, 12, 45}, {2, 2, 12, 36}, {11, 0, 12, 37}, {0, 0, 0, 0}, {3, 1, 24, 94}};
    for (const Case& c : cases)
        EXPECT_EQ(ScreenBigWheel::getNeedStepsToNext(c.from, c.to, c.cells), c.steps) << c.from << "->" << c.to;
}

TEST_F(WheelScreen, CellsShowTheirRewardsCountsAndInfoButtons) {
    ScreenBigWheel* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->cellCount(), 12);
    struct Case {
        // A count of 9999 is written out, while the 12000 of cell 6 is shortened to "x12k". The
        // label and the info button vary separately: cell 3 has a button and no label, cell 0 a
        // label and no button.
        int cell;
        const char* count;  // "" for no label
        bool info;
    } cases[] = {{0, "x5000", false}, {1, "x50", false},  {2, "", false},      {3, "", true},
                 {4, "x3", true},     {6, "x12k", false}, {10, "x9999", true}, {11, "x20k", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(textOf(findByName(screen, "count" + std::to_string(c.cell))), c.count);
        EXPECT_EQ(findByName(screen, "info" + std::to_string(c.cell)) != nullptr, c.info);
    }
    // Cell places from the base table: column 1, row 3 for cell 1 (cards 30 wide, the centre
    // 80 across).
    const engine::Vec2 at = screen->cells[1]->getPosition();
    // In numbers, x is 39 - 8 = 31, and y lies 16 + 112.5 = 128.5 above the centre picture.
    EXPECT_FLOAT_EQ(at.x, 1 * 1.3f * 30 - 0.1f * 80);
    EXPECT_FLOAT_EQ(at.y, screen->centrePicture->getPositionY() + 0.2f * 80 + 3 * 1.25f * 30);
    tapNode(findByName(screen, "info3"));
    EXPECT_NE(top<ScreenThings>(), nullptr) << "a card's info button opens its handbook view";
}

TEST_F(WheelScreen, OneSpinKeepsItsPaceOnTheSteppedScheduler) {
    // Set before the screen opens, because both the first highlight and the length of the spin
    // start from it: from cell 2 to cell 6 is 36 + 4 = 40 steps.
    wheel()->set_wheelIndex(2);
    ScreenBigWheel* screen = open();
    EXPECT_EQ(highlighted(screen), 2) << "the wheel shows where the last spin ended";
    Shot shot;
    // The target is found from the reward in the reply, not from a cell number: 12000 silver is
    // what cell 6 shows as "x12k".
    shot.silver = {12000};
    oneShot(screen, shot);
    ASSERT_EQ(screen->targetCell, 6);
    ASSERT_EQ(screen->stepsToRun, 40);
    EXPECT_TRUE(screen->isSpinning());
    EXPECT_FALSE(barOn());
    for (TMButton* b : {screen->oneShotButton, screen->tenShotButton, screen->detailsButton})
        EXPECT_TRUE(b->isGrayScale() && !b->isTouchEnabled());

    // Taken once before the first frame, so that the loop's limit and the intervals below don't
    // depend on what happens to the field during the spin.
    const int steps = screen->stepsToRun;
    std::vector<double> at;
    int last = wheel()->get_wheelIndex();
    const double start = clock->uptime();
    // The limit of 600 frames ends the loop if the wheel gets stuck. The 40 intervals add up to
    // 1.8 seconds, and waiting for the next frame adds less than a frame to each, so a working
    // spin ends well before it.
    for (int frame = 0; frame < 60 * 10 && static_cast<int>(at.size()) < steps; ++frame) {
        stepFrames(1);
        const int now = wheel()->get_wheelIndex();
        // Frames between two steps change nothing and are passed over. A frame that moved the
        // wheel by two cells would fail the next check instead of being missed.
        if (now == last) continue;
        EXPECT_EQ(now, last + 1 == 12 ? 0 : last + 1) << "one cell a step, round past the last";
        EXPECT_EQ(highlighted(screen), now);
        last = now;
        at.push_back(clock->uptime());
    }
    ASSERT_EQ(static_cast<int>(at.size()), steps);
    EXPECT_EQ(wheel()->get_wheelIndex(), 6);
    // Each step comes no sooner than its interval and within one frame after it.
    for (int k = 1; k <= steps; ++k) {
        // For 40 steps: 1 to 3 take 0.15 seconds, 4 to 6 take 0.1, 7 to 36 take 0.02, 37 to 39
        // take 0.1 and the last takes 0.15. The slow end is counted back from the total, so it
        // moves with the length of the spin.
        const double interval = k <= 3 ? 0.15 : k <= 6 ? 0.1 : k <= steps - 4 ? 0.02 : k <= steps - 1 ? 0.1 : 0.15;
        // The first step has no step before it and is measured from the moment the frames began to
        // run.
        const double gap = at[static_cast<size_t>(k - 1)] - (k == 1 ? start : at[static_cast<size_t>(k - 2)]);
        EXPECT_GE(gap, interval - 1e-4) << "step " << k;
        // A step can only happen on a frame: an interval of 0.02 has not passed after one frame of
        // 0.0167 and is met on the second, at 0.033. The small margin takes up rounding in the
        // summed clock.
        EXPECT_LT(gap, interval + 1.0 / 60 + 1e-4) << "step " << k;
    }
    // The reward flies in, then the screen is idle again.
    stepSeconds(0.3 + 0.32 + 0.12 + 0.19 + 0.2 + 0.4 + 0.2);
    EXPECT_FALSE(screen->isSpinning());
    EXPECT_TRUE(barOn());
    for (TMButton* b : {screen->oneShotButton, screen->tenShotButton, screen->detailsButton})
        EXPECT_TRUE(!b->isGrayScale() && b->isTouchEnabled());
    // The reward's node is still on the fly layer after it has landed, so its label can be read
    // once the spin is over.
    EXPECT_EQ(textOf(findByName(findByName(screen->flyLayer, "flying"), "count")), "x12k");
    EXPECT_EQ(wheel()->get_wheelIndex(), 6) << "the model keeps the position";
}

TEST_F(WheelScreen, AResultNoCellShowsSpinsNothing) {
    ScreenBigWheel* screen = open();
    Shot shot;
    shot.silver = {5000};
    // Silver and an item together find no target cell here. The screen must then be usable at
    // once, since no spin will come to an end and switch the buttons and the tabs on again.
    shot.items = {{.propsId = 8, .index = 47116, .count = 3}};
    oneShot(screen, shot);
    EXPECT_EQ(screen->targetCell, -1);
    EXPECT_FALSE(screen->isSpinning());
    EXPECT_TRUE(barOn());
    EXPECT_TRUE(screen->oneShotButton->isTouchEnabled());
    // The first step of a spin comes after 0.15 seconds, so a spin started by mistake would have
    // moved the index within this second.
    stepSeconds(1);
    EXPECT_EQ(wheel()->get_wheelIndex(), 0);
}

TEST_F(WheelScreen, TenShotsOpenTheGridAndLeaveTheWheelStill) {
    rec()->setGold(200);  // exactly ten shots
    ScreenBigWheel* screen = open();
    tapNode(screen->tenShotButton);
    // The same request serves both buttons: its argument is 0 for one shot and 1 for ten.
    ASSERT_EQ(argsOf("af"), std::vector<int32_t>{1});
    Shot shot;
    shot.shotState = 1;
    // The grid lists silver, gold, cards and items in that order: reward0 to reward3 are silver,
    // reward4 to reward8 gold, reward9 the card and reward10 the item, eleven in all.
    shot.silver = {5000, 5000, 5000, 30000};
    shot.gold = {50, 50, 50, 50, 50};
    shot.cards = {{.cardId = 1, .index = 10102}};
    shot.items = {{.propsId = 2, .index = 47120, .count = 2}};
    shot.goldTotal = 0;
    dispatchReply("af", 0, shot.bytes());
    ScreenGunKingTenShotResult* grid = popup<ScreenGunKingTenShotResult>();
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(screen->isSpinning());
    EXPECT_EQ(wheel()->get_wheelIndex(), 0);
    // Five to the first row, the other six on the second.
    const engine::Vec2 first = findByName(grid, "reward0")->getPosition();
    for (int i = 1; i < 11; ++i) {
        const float y = findByName(grid, "reward" + std::to_string(i))->getPositionY();
        // The comparison works both ways: rewards 1 to 4 must share the first one's height, and 5
        // to 10 must not.
        EXPECT_EQ(y == first.y, i < 5) << i;
    }
    EXPECT_EQ(textOf(findByName(findByName(grid, "reward3"), "count")), "x30k");
    EXPECT_EQ(textOf(findByName(findByName(grid, "reward4"), "count")), "x50");
    EXPECT_EQ(findByName(findByName(grid, "reward9"), "count"), nullptr) << "a count of one";
    engine::Node* archer = findByName(findByName(grid, "reward9"), "icon");
    // The picture is not named after the index 10102 that the reply sent, so the icon has to be
    // looked up through the card's data.
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(archer)->getPictureName(), "20202_small.png");
    EXPECT_FLOAT_EQ(archer->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(findByName(findByName(grid, "reward10"), "icon")->getScale(), 0.9f);
    tapNode(findByName(grid, "close"));
    stepFrames(1);
    EXPECT_EQ(popup<ScreenGunKingTenShotResult>(), nullptr);
}

TEST_F(WheelScreen, RefusalsSendNothing) {
    // The defaults describe a wheel that would accept the shot, so each row names only what stands
    // in its way. An empty toast means that the message is not checked.
    struct Case {
        const char* label = "";
        int secondsLeft = 3600;
        int gold = 1000;
        bool ten = false;
        const char* toast = "";
    } cases[] = {
        {.label = "over, one", .secondsLeft = -5, .toast = "活动结束!"},
        {.label = "over, ten", .secondsLeft = -5, .ten = true, .toast = "活动结束"},
        {.label = "gold for one", .gold = 19},
        {.label = "gold for ten", .gold = 199, .ten = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs a screen of its own. With the last one still open, the next "ah" reply
        // would only redraw it, and its state would carry over.
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        settle();
        // A shot costs 20 gold, so 19 and 199 are each one short of the price of one shot and of
        // ten.
        rec()->setGold(c.gold);
        ScreenBigWheel* screen = open(c.secondsLeft);
        stepSeconds(1.05);
        if (c.secondsLeft < 0) {
            EXPECT_EQ(textOf(screen->countdownLabel), "活动结束");
        }
        tapNode(c.ten ? screen->tenShotButton : screen->oneShotButton);
        EXPECT_EQ(sent.count("af"), 0u);
        if (*c.toast) {
            EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});
        }
    }
}

TEST_F(WheelScreen, ClosingMidSpinGivesTheTabsBack) {
    ScreenBigWheel* screen = open();
    Shot shot;
    shot.gold = {200};
    oneShot(screen, shot);
    // Half a second is surely inside the spin: even the shortest one, 36 steps, needs 1.72
    // seconds.
    stepSeconds(0.5);
    ASSERT_TRUE(screen->isSpinning());
    ASSERT_FALSE(barOn());
    tapNode(screen->closeBtn);
    EXPECT_EQ(top<ScreenBigWheel>(), nullptr);
    // The spin switched the tabs off, and its end will not come on a closed screen, so closing has
    // to switch them on.
    EXPECT_TRUE(barOn());
}

TEST_F(WheelScreen, OnlyItsOwnActivityClosesIt) {
    ScreenBigWheel* screen = open();
    // The activity that closed is given by the tag of the posted node. Tag 5 must leave the wheel
    // open without an alert; tag 2 closes it and raises one. The RefPtr keeps the node alive over
    // both posts.
    engine::RefPtr<engine::Node> ended(engine::Node::create());
    ended->setTag(5);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityClosed, ended.get());
    EXPECT_EQ(top<ScreenBigWheel>(), screen);
    EXPECT_EQ(openAlert(), nullptr);
    ended->setTag(2);
    TMMessageManager::shared()->postMessage(kt::msg::kActivityClosed, ended.get());
    EXPECT_EQ(top<ScreenBigWheel>(), nullptr);
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->getMessages().front(), tip(50651));
}

TEST_F(WheelScreen, ASecondEntryReplyRedrawsTheOneOpen) {
    ScreenBigWheel* screen = open();
    dispatchReply("ah", 0, Wire().ints({0, kNow + 60, 4, 8100, 0}).bytes);
    EXPECT_EQ(hub->getScreenStack()->count(), 1u);
    EXPECT_EQ(textOf(screen->poolLabel), "8100");
    // No time is stepped after the reply, so the reply itself must redraw the countdown instead of
    // leaving it to the next tick.
    EXPECT_EQ(textOf(screen->countdownLabel), "01:00");
}

TEST_F(WheelScreen, TickerShowsTheNewestLineAtTheBottomAndScrollsOnlyWhenFull) {
    // Half the background holds three lines of 15.6 (less than 50), not five.
    pictures.set("dzp_diwen.png", engine::Size(300, 100));
    ScreenBigWheel* screen = open();
    WheelPush push;
    push.silver = {1, 2, 3};
    dispatchReply("a3", 0, push.bytes());
    MyScrollView* view = screen->tickerView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->itemTotal, 3);
    EXPECT_FALSE(view->isTouchEnabled()) << "three lines fit the ticker";
    EXPECT_EQ(textOf(findByName(findByName(view, "line2"), "text")), "obtain 3 golds");
    // The names count from the oldest line to the newest while the heights fall, so line2 sits at
    // 0 and line0 on top.
    EXPECT_FLOAT_EQ(findByName(view, "line2")->getPositionY(), 0);
    EXPECT_GT(findByName(view, "line0")->getPositionY(), findByName(view, "line1")->getPositionY());
    push.silver = {4, 5};
    dispatchReply("a3", 0, push.bytes());
    // Read from the screen again rather than through the earlier pointer, so the check holds
    // whether or not a redraw keeps the same view.
    EXPECT_EQ(screen->tickerView->itemTotal, 5);
    EXPECT_TRUE(screen->tickerView->isTouchEnabled());
    // While the wheel turns the ticker stands still; the spin's end shows what came meanwhile.
    Shot shot;
    shot.gold = {50};
    oneShot(screen, shot);
    dispatchReply("a3", 0, push.bytes());
    EXPECT_EQ(screen->tickerView->itemTotal, 5);
    // Long enough for the spin and the reward's flight. The two lines held back are then added: 5
    // + 2 = 7.
    stepSeconds(4);
    EXPECT_FALSE(screen->isSpinning());
    EXPECT_EQ(screen->tickerView->itemTotal, 7);
}

TEST_F(WheelScreen, RankPopupAsksEachTabsListAndDrawsIt) {
    ScreenBigWheel* screen = open(3600, 0);
    tapNode(screen->detailsButton);
    BigWheelRank* rank = popup<BigWheelRank>();
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(sent.count("ag"), 1u) << "the ranking tab is chosen first";
    Wire ranking;
    ranking.i32(37);
    // A row is two ints, two strings and an int. The "#1" drawn for the first one is its place in
    // the list counted from one, not a number from the reply.
    for (int i = 0; i < 37; ++i) ranking.i32(0).i32(100 + i).str("S1").str("P" + std::to_string(i)).i32(1000 - i);
    dispatchReply("ag", 0, ranking.bytes);
    ASSERT_NE(rank->list, nullptr);
    EXPECT_EQ(rank->list->itemTotal, 37);
    EXPECT_EQ(textOf(findByName(rank->list, "row0")), "#1  P0");
    // The 4 came with the "ah" reply that opened the wheel; the ranking just dispatched doesn't
    // carry it.
    EXPECT_EQ(textOf(findByName(rank, "shots")), "Shots this period: 4");
    EXPECT_EQ(findByName(rank, "prizeFace"), nullptr);
    tapNode(rank->prizeButton);
    EXPECT_EQ(top<ScreenThings>(), nullptr) << "no top prize, nothing to open";

    tapNode(rank->luckyTab);
    EXPECT_EQ(sent.count("ao"), 1u);
    EXPECT_EQ(rank->shownTab, BigWheelRank::kLuckyTab);
    Wire lucky;
    lucky.i32(250);
    // Of 250 rows the last 100 are kept, and they keep the number they had in the reply: 250 - 100
    // = 150, so the list starts at row150 and row149 is absent. The ints 5 and 1 become the "5/1"
    // in front of the name.
    for (int i = 0; i < 250; ++i) lucky.i32(0).str("S2").str("L" + std::to_string(i)).ints({5, 1, 10 * i});
    dispatchReply("ao", 0, lucky.bytes);
    EXPECT_EQ(rank->list->itemTotal, 100);
    EXPECT_EQ(findByName(rank->list, "row149"), nullptr);
    engine::Node* first = findByName(rank->list, "row150");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textOf(first), "5/1   L150");
    EXPECT_FLOAT_EQ(first->getPositionY(), rank->list->getViewSize().height - 18) << "the first shown is on top";
}

TEST_F(WheelScreen, TopPrizeOpensItsHandbookView) {
    open(3600, 10101);
    tapNode(top<ScreenBigWheel>()->detailsButton);
    BigWheelRank* rank = popup<BigWheelRank>();
    // An empty ranking is enough: the prize comes from the "ah" reply, not from the list.
    dispatchReply("ag", 0, Wire().i32(0).bytes);
    EXPECT_NE(findByName(rank, "prizeFace"), nullptr);
    tapNode(rank->prizeButton);
    stepFrames(1);
    EXPECT_NE(top<ScreenThings>(), nullptr);
    EXPECT_EQ(popup<BigWheelRank>(), nullptr);
}

}  // namespace
}  // namespace kt::test
