// The bracket and its entry popup: which columns take taps, the losers greyed, paging,
// the own entry, the held refresh while the popup is open, the stakes and the bet flow,
// and the rank-reward and rules views.
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsRankRewardView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaLayer.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KtCsArenaPlayerView.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/platform/TMServerManager.h"
#include "tests/UI/ScreenUI/Arenas/Contest/ContestTestKit.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

// Round r of a full bracket: entries "s1_<r><i>", the even ones attackers; round 0's
// entry 6 is the player ("s1_4242").
std::vector<Entry> roundOf(int r, int n) {
    std::vector<Entry> out;
    for (int i = 0; i < n; ++i) {
        // The number in the id is r * 100 + i: entry 2 of round 0 is "s1_2" and entry 2 of round 1
        // is "s1_102". The names leave out the round, so entries at the same index share a name.
        Entry e{"s1_" + std::to_string(r * 100 + i), "P" + std::to_string(i), "T", i % 2 == 0 ? 1 : 0, {10101, 10102}};
        out.push_back(e);
    }
    return out;
}

class ContestBracketTest : public ContestTest {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        // Sizes are given by hand so that layout, tap areas and page widths don't depend on the
        // real image files.
        pictures.set("kfz_hongbiao.png", engine::Size(100, 40));
        pictures.set("kfz_leitaikuang.png", engine::Size(90, 30));
        pictures.set("kfz_leitaidi.png", engine::Size(320, 60));
        pictures.set("vip_di.png", engine::Size(320, 480));
        pictures.set("bg_yellow.png", engine::Size(280, 300));
        pictures.set("kfz_di.png", engine::Size(80, 30));
        pictures.set("common_bg_cell01.png", engine::Size(300, 90));
        pictures.set("cj_tubiaokuang.png", engine::Size(60, 60));
        auto item = std::make_unique<TMServerItem>();
        item->id = "S1";
        // selectedServer is a plain pointer while the list owns the item. Moving the unique_ptr
        // into the list leaves the item at the same address, so the pointer stays valid.
        TMServerManager::shared()->selectedServer = item.get();
        TMServerManager::shared()->serverList.push_back(std::move(item));
    }
    void TearDown() override {
        // The pointer is cleared before the list frees the item it points to.
        TMServerManager::shared()->selectedServer = nullptr;
        TMServerManager::shared()->serverList.clear();
        ContestTest::TearDown();
    }
    // The bracket of a state, opened the way the final view opens it on an "eo" reply.
    KtCsArenaLayer* openBracket(int state, int seconds = 100) {
        // In state 13 the "em" body has another shape: season and state followed by two strings,
        // in place of entrant, rank and seconds.
        reply("em", 0, state == 13 ? Wire().i32(1).i32(13).str("[T]P0").str("").bytes : initReply(1, state, 1, 5, 99));
        // The number of rounds already drawn. Odd and even state of a pair give the same round: 3
        // and 4 give 1, 5 and 6 give 2, 9 gives 4.
        const int known = state == 13 ? 6 : (state - 3) / 2 + 1;
        std::vector<std::vector<Entry>> rounds;
        // Six rounds are sent in each case, with 32, 16, 8, 4, 2 and 1 entries; those not yet
        // known are empty.
        for (int r = 0; r < 6; ++r) rounds.push_back(r < known ? roundOf(r, 32 >> r) : std::vector<Entry>{});
        // The winners of each known round are its even entries.
        for (int r = 1; r < known; ++r)
            for (int i = 0; i < (32 >> r); ++i) rounds[r][i].id = rounds[r - 1][2 * i].id;
        // Done after the winners were copied, so the player's id appears in round 0 alone and
        // round 1 still holds "s1_6" in its slot 3.
        rounds[0][6].id = "s1_4242";
        reply("eo", 0, arenaReply(rounds, state, seconds));
        // The bracket opens on the frame after the reply, so without this step arena() would still
        // find the old view.
        stepFrames(1);
        return arena();
    }
    // Null when the stack is empty or when another screen is on top, so a test can also use it to
    // show that no bracket opened.
    KtCsArenaLayer* arena() const {
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<KtCsArenaLayer*>(stack->lastObject()) : nullptr;
    }
    KtCsArenaPlayerView* popup() const {
        engine::Array* stack = hub->getPopupStack();
        return stack->count() ? dynamic_cast<KtCsArenaPlayerView*>(stack->lastObject()) : nullptr;
    }
    // Long enough for a page scroll to come to rest before positions are compared.
    void settle() { stepFrames(60); }
    // A horizontal drag inside the bracket by dx points (of finger movement).
    void swipe(KtCsArenaLayer* a, float dx) {
        // The start point is given in the bracket's own coordinates and converted, because touches
        // arrive in world coordinates.
        const engine::Vec2 from = a->convertToWorldSpace(engine::Vec2(160, 100));
        drag(from, from + engine::Vec2(dx, 0), 10);
        settle();
    }
    ScopedPictureSizes pictures;
};

// A new column opens with each odd state: states 3 and 4 give one, 5 and 6 give two, and 13 gives
// all six.
TEST_F(ContestBracketTest, TheBracketReplacesTheFinalViewAndDecidedColumnsTakeTaps) {
    const struct {
        int state;
        std::vector<bool> clickable;
    } cases[] = {
        // A column is decided once the state passes its round's wait.
        {3, {true, false, false, false, false, false}}, {4, {true, false, false, false, false, false}},
        {5, {true, true, false, false, false, false}},  {6, {true, true, false, false, false, false}},
        {13, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        KtCsArenaLayer* a = openBracket(c.state);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(cs()->getActivityView(), nullptr) << "released when the bracket opened";
        for (int r = 0; r < 6; ++r) EXPECT_EQ(a->columns[r]->clickable, c.clickable[r]) << "column " << r;
        EXPECT_EQ(a->columns[0]->buttons.size(), 32u);
        // Closes the bracket so that the next state starts from a fresh one.
        a->onCloseBtnDown(nullptr);
        stepFrames(2);
    }
}

// The final view opens the bracket on the frame after the reply: two replies before it
// open one bracket screen, and a view closed before it opens none.
TEST_F(ContestBracketTest, TheBracketOpensOnceOnTheFrameAfterItsReplies) {
    const struct {
        const char* name;
        int replies;
        bool closedFirst;
        unsigned screens;
    } cases[] = {{"one reply", 1, false, 1}, {"two replies", 2, false, 1}, {"the view closed first", 1, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reply("em", 0, initReply(1, 5, 1, 5, 99));
        KTCsActivityView* view = cs()->getActivityView();
        ASSERT_NE(view, nullptr);
        // Counted while the final view is on the stack. An equal count afterwards means that the
        // bracket replaced the view and wasn't put on top of it.
        const unsigned before = hub->getScreenStack()->count();
        for (int i = 0; i < c.replies; ++i) reply("eo", 0, arenaReply({roundOf(0, 32), roundOf(1, 16)}, 5, 100));
        EXPECT_EQ(arena(), nullptr) << "not in the reply's frame";
        if (c.closedFirst) view->onClose();
        stepFrames(3);
        unsigned brackets = 0;
        // Walks the whole stack, since a second bracket hidden below the first wouldn't show by
        // looking at the top.
        for (unsigned i = 0; i < hub->getScreenStack()->count(); ++i)
            brackets += dynamic_cast<KtCsArenaLayer*>(hub->getScreenStack()->at<engine::Object>(i)) ? 1u : 0u;
        EXPECT_EQ(brackets, c.screens);
        if (c.screens > 0) {
            EXPECT_EQ(cs()->getActivityView(), nullptr) << "released when the bracket opened";
            EXPECT_EQ(hub->getScreenStack()->count(), before) << "in the view's place";
        }
        if (KtCsArenaLayer* a = arena()) a->onCloseBtnDown(nullptr);
        stepFrames(2);
    }
}

TEST_F(ContestBracketTest, LosersAreGreyOnceTheNextRoundIsKnown) {
    // State 5 knows rounds 0 and 1. Entry 0 appears again in round 1 and so has won; entry 1
    // doesn't and is greyed.
    KtCsArenaLayer* a = openBracket(5);
    const auto& col = *a->columns[0];
    EXPECT_FALSE(col.buttons[0]->isGrayScale()) << "entry 0 won";
    EXPECT_TRUE(col.buttons[1]->isGrayScale()) << "entry 1 lost";
    a->onCloseBtnDown(nullptr);
    stepFrames(2);
    KtCsArenaLayer* fighting = openBracket(4);
    for (TMButton* b : fighting->columns[0]->buttons) EXPECT_FALSE(b->isGrayScale());
    // In state 4 the next round is empty, so nobody has lost yet, and -1 stands for an open
    // result.
    EXPECT_EQ(fighting->columns[0]->entryAt(1)["player_win"].asInt(), -1);
}

TEST_F(ContestBracketTest, TheOwnEntryIsMarkedAndTheViewOpensOnTheRoundsPage) {
    KtCsArenaLayer* a = openBracket(4);
    settle();
    EXPECT_EQ(a->currentPage, 0);
    EXPECT_NE(findByName(a->columns[0]->buttons[6], "ownMark"), nullptr);
    EXPECT_LE(a->content->getPositionY(), a->maxScrollY);
    EXPECT_EQ(a->titleLabel->getString(), "吾乃苍冥32强争霸战");
    a->onCloseBtnDown(nullptr);
    stepFrames(2);
    KtCsArenaLayer* semi = openBracket(9);
    settle();
    EXPECT_EQ(semi->currentPage, 2) << "the 4 column is shown from page 2";
    // Rounds count from 0, and state 9 belongs to the fourth: (9 - 3) / 2 = 3.
    EXPECT_EQ(semi->ownRound, 3);
}

TEST_F(ContestBracketTest, SwipesPageWithPageThreeSkipped) {
    KtCsArenaLayer* a = openBracket(7);
    settle();
    ASSERT_EQ(a->currentPage, 2);
    // Half a page is the limit for turning. The swipes go 10 points past it or stop 10 points
    // short, so both sides of the limit are covered.
    const float half = a->pageWidth * 0.5f;
    swipe(a, -(half + 10));
    EXPECT_EQ(a->currentPage, 4);
    swipe(a, half + 10);
    EXPECT_EQ(a->currentPage, 2);
    swipe(a, -(half - 10));
    EXPECT_EQ(a->currentPage, 2) << "short of half a page";
    swipe(a, half + 10);
    EXPECT_EQ(a->currentPage, 1);
    swipe(a, half + 10);
    EXPECT_EQ(a->currentPage, 0);
    // Dragging right past 0.35 pages on page 0 snaps back during the drag.
    const engine::Vec2 from = a->convertToWorldSpace(engine::Vec2(100, 100));
    touchDown(from);
    // Steps of 0.06 pages pass 0.35 at the sixth move (0.36) and end at 0.6. The check of isMoving
    // comes before the finger is lifted, so the snap must have begun during the drag.
    for (int i = 1; i <= 10; ++i) touchMove(from + engine::Vec2(a->pageWidth * 0.06f * i, 0));
    EXPECT_TRUE(a->isMoving);
    touchUp(from + engine::Vec2(a->pageWidth * 0.6f, 0));
    settle();
    EXPECT_EQ(a->currentPage, 0);
    EXPECT_FLOAT_EQ(a->content->getPositionX(), 0);
}

TEST_F(ContestBracketTest, ADragFromTheHeaderMovesNothing) {
    KtCsArenaLayer* a = openBracket(7);
    settle();
    const float x = a->content->getPositionX();
    // Starts 5 points above the top edge of the touch area, so the drag that follows must be
    // ignored from its first touch.
    const engine::Vec2 from = a->convertToWorldSpace(engine::Vec2(160, a->touchRect.getMaxY() + 5));
    drag(from, from + engine::Vec2(-200, 0), 10);
    settle();
    EXPECT_EQ(a->currentPage, 2);
    EXPECT_FLOAT_EQ(a->content->getPositionX(), x);
}

TEST_F(ContestBracketTest, TappingAnEntrySelectsItsMatchPartnerAndAsksForIt) {
    KtCsArenaLayer* a = openBracket(13);
    // Matches are made of neighbours, an even entry and the odd one after it, so 4 and 5 find each
    // other from either side.
    const struct { int tapped, partner; } cases[] = {{5, 4}, {4, 5}};
    for (const auto& c : cases) {
        sent.clear();
        a->columns[0]->onItemClicked(a->columns[0]->buttons[c.tapped]);
        EXPECT_EQ(model().selectedPlayer["player_id"].asString(), "s1_" + std::to_string(c.tapped));
        EXPECT_EQ(model().selectedOpponent["player_id"].asString(), "s1_" + std::to_string(c.partner));
        ASSERT_EQ(sent.count("ec"), 1u);
        // The request carries the player's own id and the id of the tapped entry; the partner
        // isn't sent.
        EXPECT_EQ(sent.frames()[0].payload, Wire().i32(4242).str("s1_" + std::to_string(c.tapped)).bytes);
    }
    a->onCloseBtnDown(nullptr);
    stepFrames(2);
    sent.clear();
    KtCsArenaLayer* early = openBracket(3);
    // In state 3 column 1 isn't decided yet, so a direct call to its handler must send nothing
    // either.
    early->columns[1]->onItemClicked(early->columns[1]->buttons[0]);
    EXPECT_EQ(sent.count("ec"), 0u);
}

TEST_F(ContestBracketTest, AfterANewSeasonsEoTheOldColumnsSelectNothing) {
    KtCsArenaLayer* a = openBracket(13);
    // State 0 with one empty round announces a new season. The bracket on screen keeps its old
    // buttons, but there are no entries behind them, so a tap must find null and send nothing.
    reply("eo", 0, arenaReply({{}}, 0, 10));
    EXPECT_EQ(toasts().back(), KTCsController::kNewSeasonText);
    sent.clear();
    a->columns[0]->onItemClicked(a->columns[0]->buttons[4]);
    EXPECT_EQ(sent.count("ec"), 0u);
    EXPECT_TRUE(a->columns[0]->entryAt(4).isNull());
}

TEST_F(ContestBracketTest, TheCountdownHoldsItsRefreshWhileThePopupIsOpen) {
    KtCsArenaLayer* a = openBracket(5, 1);
    // The "ec" reply names no entry. The popup takes it from the model, so the selection has to be
    // set before the reply.
    model().selectedPlayer = a->columns[1]->entryAt(0);
    reply("ec", 0, Wire().i32(0).i32(10).bytes);
    ASSERT_NE(popup(), nullptr);
    EXPECT_TRUE(a->playerViewOpen);
    sent.clear();
    // Three seconds go past the one-second countdown, so the refresh is due while the popup is
    // still open.
    clock->advance(3);
    a->updateCountDown();
    EXPECT_EQ(sent.count("eo"), 0u);
    EXPECT_TRUE(popup()->fightStarted) << "message 118 told the popup";
    popup()->onClose();
    stepFrames(1);
    // Closing the popup releases the held refresh, and exactly one request goes out.
    EXPECT_EQ(sent.count("eo"), 1u);
    // Closed popup: the countdown asks at once.
    reply("eo", 0, arenaReply({roundOf(0, 32), roundOf(1, 16)}, 6, 0));
    sent.clear();
    clock->advance(3);
    arena()->updateCountDown();
    EXPECT_EQ(sent.count("eo"), 1u);
    // Once the time has run out the clock stays at zero and shows no negative time.
    EXPECT_EQ(arena()->countDownLabel->getString(), "00:00");
}

TEST_F(ContestBracketTest, AFightStateShowsTheFightingTipInPlaceOfAClock) {
    KtCsArenaLayer* a = openBracket(6);
    EXPECT_EQ(a->countDownLabel->getString(), tip(50467));
    // Even states such as 4 and 6 are fights, odd ones such as 3 and 5 are waits with a running
    // clock.
    EXPECT_FALSE(a->isWaitingState);
}

TEST_F(ContestBracketTest, StakesComeFromTheLevelsTierAndTheRoundsMultiplier) {
    // A stake is the tier's base times the round's multiplier, cut to a whole number. Level 45 has
    // the base 200 and 101; in state 5 that becomes 300 and 151.
    const struct {
        int level, state, high, low;
    } cases[] = {
        {10, 3, 100, 50},   // tier 0, x1
        {45, 3, 200, 101},  // between the second and third thresholds: tier 1
        {60, 3, 300, 150},  // at the last threshold: the last tier
        {0, 3, 100, 50},    // below the first: the first tier
        {45, 5, 300, 151},  // x1.5: 151.5 is cut to 151
        {45, 13, 0, 0},     // no round: no stake
    };
    for (const auto& c : cases) {
        // A static function of level and state, so the table needs neither a popup nor a bracket.
        const KtCsArenaPlayerView::Stakes s = KtCsArenaPlayerView::stakesFor(c.level, c.state);
        EXPECT_EQ(s.high, c.high) << c.level << " " << c.state;
        EXPECT_EQ(s.low, c.low) << c.level << " " << c.state;
    }
}

TEST_F(ContestBracketTest, TheBetFlowAsksConfirmsChecksTheGoldAndGreysTheButtons) {
    KtCsArenaLayer* a = openBracket(5);
    model().selectedPlayer = a->columns[1]->entryAt(2);
    reply("ec", 0, Wire().i32(0).i32(10).bytes);
    KtCsArenaPlayerView* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->betLabel->getString(), "10");
    EXPECT_TRUE(p->replayButtons[0]->isGrayScale()) << "no replays while the round waits";
    EXPECT_FALSE(p->highButton->isGrayScale());
    sent.clear();
    p->xiazhuButtonDown(p->lowButton);
    // The fixture's level 40 falls in the tier with the low base 101, and state 5 multiplies by
    // 1.5. The amount is stored now and sent after the confirmation.
    EXPECT_EQ(model().pendingBet, 151);
    MyAlertView* alert = nullptr;
    for (engine::Node* c : root->getChildren())
        if (auto* al = dynamic_cast<MyAlertView*>(c)) alert = al;
    ASSERT_NE(alert, nullptr);
    alert->pressedTag = 1;
    p->AlertViewButtDown(alert);
    EXPECT_EQ(sent.count("ep"), 0u) << "cancelled";
    // 100 gold is less than the stake of 151. The gold is checked when the bet is confirmed, so
    // the same alert can be answered again after the balance has changed.
    rec()->setGold(100);
    alert->pressedTag = 0;
    p->AlertViewButtDown(alert);
    EXPECT_EQ(sent.count("ep"), 0u) << "too little gold";
    rec()->setGold(1000);
    p->AlertViewButtDown(alert);
    ASSERT_EQ(sent.count("ep"), 1u);
    reply("ep", 0, Wire().i32(151).i32(300).bytes);
    // The reply holds the stake and the new total but no balance, so the client takes the stake
    // off itself: 1000 - 151 = 849.
    EXPECT_EQ(rec()->getGold(), 849);
    EXPECT_TRUE(p->highButton->isGrayScale());
    EXPECT_EQ(p->betLabel->getString(), "300");
    // The same entry again: one bet per match.
    p->onClose();
    // A first figure other than 0 says that a bet on this match exists, so the new popup opens
    // with both buttons grey.
    reply("ec", 0, Wire().i32(151).i32(300).bytes);
    EXPECT_TRUE(popup()->highButton->isGrayScale());
    EXPECT_TRUE(popup()->lowButton->isGrayScale());
}

TEST_F(ContestBracketTest, InTheFightStateBetsAndTheOwnLineUpShowTheLockTip) {
    KtCsArenaLayer* a = openBracket(4);
    model().selectedPlayer = a->columns[0]->entryAt(6);
    reply("ec", 0, Wire().i32(0).i32(10).bytes);
    KtCsArenaPlayerView* p = popup();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isOwn);
    EXPECT_TRUE(p->fightStarted);
    sent.clear();
    p->xiazhuButtonDown(p->highButton);
    p->zhengrongBtnDown(nullptr);
    // Two presses give two toasts, one for the bet and one for the line-up, and neither sends a
    // request.
    EXPECT_EQ(toasts(), (std::vector<std::string>{tip(50466), tip(50466)}));
    EXPECT_TRUE(sent.frames().empty());
    // A watcher's entry of an earlier round: the figure reads 0, replays are open, and the
    // line-up asks for the other player's squad.
    p->onClose();
    // The state is moved on in the model alone. Column 0 then belongs to a finished round while
    // the popup opens from the same bracket.
    model().state = 6;
    model().selectedPlayer = a->columns[0]->entryAt(3);
    reply("ec", 0, Wire().i32(0).i32(10).bytes);
    // The reply says 10, but the popup shows 0 for a round that is over.
    EXPECT_EQ(popup()->betLabel->getString(), "0");
    EXPECT_FALSE(popup()->replayButtons[2]->isGrayScale());
    popup()->zhengrongBtnDown(nullptr);
    ASSERT_EQ(sent.count("en"), 1u);
    EXPECT_EQ(sent.frames().back().payload, Wire().i32(4242).i32(0).str("s1_3").bytes);
}

TEST_F(ContestBracketTest, TheRankRewardsListEachPlacingAndCloseOnAReload) {
    cs()->openRankRewardView();
    auto* view = dynamic_cast<KTCsRankRewardView*>(hub->getScreenStack()->lastObject());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rowLists.size(), 8u);
    EXPECT_EQ(view->rowLists[0]->itemTotal, 4);
    EXPECT_EQ(view->rowLists[1]->itemTotal, 0) << "an empty placing";
    EXPECT_EQ(view->rowLists[3]->itemTotal, 2);
    EXPECT_NE(findByText(view->rowLists[0], "x5"), nullptr);
    // Dragged left, four rewards move and stay moved; two spring back.
    struct Case {
        int row;
        bool moves;
    };
    // Placing 0 has four rewards and can be scrolled; placing 3 has two, which fit, and must
    // return to the start.
    for (const Case& c : {Case{0, true}, Case{3, false}}) {
        SCOPED_TRACE(c.row);
        MyScrollView* strip = view->rowLists[static_cast<size_t>(c.row)];
        dragNode(strip, engine::Vec2(-120, 0));
        // The frames let a spring-back finish. Measured earlier, the short strip would still be
        // out of place.
        stepFrames(40);
        // The margin of one point keeps a small rest of the movement from counting as scrolled.
        EXPECT_EQ(strip->getContentOffset().x < -1.f, c.moves) << strip->getContentOffset().x;
    }
    reply("em", 0, initReply(1, 3, 1, 5, 99));
    stepFrames(2);
    EXPECT_FALSE(onStack(view));
}

TEST_F(ContestBracketTest, TheRulesShowTheSeasonsScheduleAndCloseOnConfirm) {
    reply("em", 0, initReply(1, 2, 1, 5, 99));
    cs()->openActivityReadmeView();
    auto* rules = dynamic_cast<KTCsReadmeView*>(hub->getPopupStack()->lastObject());
    ASSERT_NE(rules, nullptr);
    ASSERT_EQ(rules->paragraphs.size(), 8u);
    // The first two paragraphs are filled in with the season's number and dates, so they can be
    // compared word for word.
    EXPECT_EQ(static_cast<engine::LabelTTF*>(rules->paragraphs[0])->getString(), "Season 1 runs from 2026-3-1 to 3-13");
    EXPECT_EQ(static_cast<engine::LabelTTF*>(rules->paragraphs[1])->getString(),
              "The preliminaries end on 2026-3-5 at 22:00; the best 64 enter the qualifier");
    // The rules run taller than their view: an upward drag scrolls them.
    ASSERT_GT(rules->scroll->itemExtent, rules->scroll->getViewSize().height);
    stepFrames(30);
    dragNode(rules->scroll, engine::Vec2(0, 80));
    stepFrames(40);
    EXPECT_GT(rules->scroll->getContentOffset().y, 1.f);
    // The handler is called without a sender, and the popup must be off its stack at once, with no
    // frame in between.
    rules->onOkButtDown(nullptr);
    EXPECT_EQ(hub->getPopupStack()->count(), 0u);
}

}  // namespace
}  // namespace kt::test
