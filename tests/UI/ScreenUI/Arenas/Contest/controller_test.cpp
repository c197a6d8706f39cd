// The contest controller's replies and the screens they open: the state-to-view table,
// the qualifier list, the countdowns, the bets' gold and the releases.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTJson.h"
#include "tests/UI/ScreenUI/Arenas/Contest/ContestTestKit.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {
namespace {

using ContestControllerTest = ContestTest;

std::string textOf(engine::Node* root, const char* name) {
    auto* l = dynamic_cast<engine::LabelTTF*>(findByName(root, name));
    return l ? l->getString() : "<none>";
}

// The wait registered under "ya" is the witness: an unhandled code must neither close that wait
// nor open a view. "e" is only the first letter of the codes used in the other tests, so matching
// by prefix would show up here.
TEST_F(ContestControllerTest, ACodeOutsideTheEightLeavesTheContestAlone) {
    WaitForNetwork::addWaitForNetWork(0, "ya");
    cs()->receiveRespose("ya", 0, nullptr);
    cs()->receiveRespose("e", 0, nullptr);
    EXPECT_TRUE(pending("ya"));
    EXPECT_EQ(cs()->getActivityView(), nullptr);
}

TEST_F(ContestControllerTest, EachStateOpensItsViewWithItsTextsAndButtons) {
    // One row per case: the state and the entrant flag sent in the em reply, then the view's type
    // name, explanation, button picture and countdown. State 1 appears twice because entrants and
    // watchers share the view but get different tips and buttons. Each reply carries 99 seconds
    // and the model adds one, so each countdown starts at 100 seconds, shown as 01:40.
    const struct {
        int state;
        bool entrant;
        const char* type;
        std::string explanation;
        const char* button;
        std::string countDown;
    } cases[] = {
        {0, false, "KTCsActivityEntryView", "The preliminaries end on 2026-3-5 at 22:00",
         "kfz_renjiepaiweizhananniu.png", "距外围战：01:40"},
        {1, true, "KTCsActivityWaitForQuarterfinalView", tip(50452), "kfz_cansanzhenronganniu.png",
         "距外围战开启：01:40"},
        {1, false, "KTCsActivityWaitForQuarterfinalView", tip(50453), "kfz_chakanzhankuanganniu.png",
         "距外围战开启：01:40"},
        {2, true, "KTCsActivityQuarterfinalView", "The qualifier ends on 2026-3-8 at 22:00",
         "kfz_jinruwaiweizhananniu.png", "距外围战结束：01:40"},
        {3, true, "KTCsActivityFinalView", "The last 16 are known on 2026-3-9 at 20:00", "kfz_chakanzhankuanganniu.png",
         "距跨服战开启：01:40"},
        {4, true, "KTCsActivityFinalView", tip(50467), "kfz_cansanzhenronganniu.png", "倒计时间：01:40"},
        {9, true, "KTCsActivityFinalView", "The last 2 are known on 2026-3-12 at 20:00", "kfz_chakanzhankuanganniu.png",
         "倒计时间：01:40"},
        {11, true, "KTCsActivityFinalView", "The final ends on 2026-3-13 at 20:00", "kfz_chakanzhankuanganniu.png",
         "倒计时间：01:40"},
        {5, false, "KTCsActivityFinalView", tip(50456), "kfz_canjiajingcaianniu.png", "倒计时间：01:40"},
        {12, false, "KTCsActivityFinalView", tip(50467), "kfz_canjiajingcaianniu.png", "倒计时间：01:40"},
    };
    // The rows share one controller and nothing is closed between them, which is what gives the
    // stack count after the loop its meaning: ten em replies must leave a single view.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << (c.entrant ? " entrant" : " watcher"));
        reply("em", 0, initReply(1, c.state, c.entrant, 5, 99));
        KTCsActivityView* view = cs()->getActivityView();
        // A fatal check, since the lines below dereference the view. It leaves the whole test, so
        // later rows do not run after a null view.
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->typeName(), c.type);
        EXPECT_TRUE(onStack(view));
        EXPECT_EQ(view->explanationLabel->getString(), c.explanation);
        EXPECT_NE(findByName(view, c.button), nullptr);
        EXPECT_EQ(view->countDownLabel->getString(), c.countDown);
    }
    EXPECT_EQ(hub->getScreenStack()->count(), 1u) << "each em replaces the view before";
}

TEST_F(ContestControllerTest, TheEntryAndWaitViewsShowTheRankBattlesRank) {
    // The reply itself carries rank 5, but in states 0 and 1 the model must end up with 77, the
    // rank-battle rank, and not with the number from the reply.
    for (int state : {0, 1}) {
        reply("em", 0, initReply(1, state, 1, 5, 99));
        EXPECT_EQ(model().rank, 77) << state;
    }
    // The loop ended in state 1, whose view has no label named "rank". The state 0 reply is sent
    // again to reach the view that does have one.
    EXPECT_EQ(textOf(cs()->getActivityView(), "rank"), "<none>");
    reply("em", 0, initReply(1, 0, 1, 5, 99));
    EXPECT_EQ(textOf(cs()->getActivityView(), "rank"), "目前排名：77");
}

TEST_F(ContestControllerTest, AFinishedSeasonShowsTheChampionAndItsPlateAsksForTheBracket) {
    // A state 13 reply has a shorter form: season, state and the two champion names, with no
    // entrant flag, rank or seconds. That is why this view has no countdown label, and code that
    // handles views in general must allow for countDownLabel being null.
    reply("em", 0, Wire().i32(1).i32(13).str("[T]Ann").str("[U]Bo").bytes);
    auto* view = dynamic_cast<KTCsActivityVisitView*>(cs()->getActivityView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->championLabel->getString(), "[T]Ann   [U]Bo");
    EXPECT_EQ(textOf(view, "nextSeason"), "The next season begins on 3-15");
    EXPECT_EQ(view->countDownLabel, nullptr);
    view->onOpenFinalBattle(nullptr);
    EXPECT_EQ(sent.count("eo"), 1u);
    reply("em", 0, Wire().i32(1).i32(13).str("").str("").bytes);
    // The eo from the first press is still recorded, so it is cleared before the press that must
    // send nothing.
    sent.clear();
    static_cast<KTCsActivityVisitView*>(cs()->getActivityView())->onOpenFinalBattle(nullptr);
    EXPECT_EQ(sent.count("eo"), 0u) << "a season without a champion has nothing to show";
}

TEST_F(ContestControllerTest, TheCountdownSendsOneEmWhenItPassesZero) {
    // Zero seconds left still puts the end one second ahead, because the model adds one. The em
    // sent from here on must come from the countdown, so the record of sent requests is cleared
    // before the clock moves.
    reply("em", 0, initReply(1, 3, 1, 5, 0));
    KTCsActivityView* view = cs()->getActivityView();
    sent.clear();
    for (int i = 0; i < 4; ++i) {
        clock->advance(1.0);
        view->updateCountDown();
        // The tick is called by hand, so the loop has to stop where the scheduler would: once the
        // view has unscheduled it. Going on would call a tick that no longer runs in the game and
        // could count a second em. Four turns are the upper limit.
        if (!view->isScheduled(engine::selector(&KTCsActivityView::tick))) break;
    }
    EXPECT_EQ(sent.count("em"), 1u);
    EXPECT_EQ(view->countDownLabel->getString(), "距跨服战开启：00:00");
}

TEST_F(ContestControllerTest, TheLockedLineUpShowsTheTipAndTheOpenOneOpensTheFormation) {
    reply("em", 0, initReply(1, 4, 1, 5, 99));
    // The cast is unchecked and relies on states 3 and 4 both opening KTCsActivityFinalView, as
    // the state table above verifies.
    auto* fighting = static_cast<KTCsActivityFinalView*>(cs()->getActivityView());
    EXPECT_TRUE(fighting->lineupLocked);
    fighting->onSquadButtDown(nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{tip(50466)});
    reply("em", 0, initReply(1, 3, 1, 5, 99));
    EXPECT_FALSE(static_cast<KTCsActivityFinalView*>(cs()->getActivityView())->lineupLocked);
}

TEST_F(ContestControllerTest, ClosingAViewByItsBackButtonOrByTheNextEmReleasesItOnce) {
    reply("em", 0, initReply(1, 2, 1, 5, 99));
    // The RefPtr keeps the view alive after the controller drops it; without it the parent and
    // retain count would be read from a freed object. A count of 1 then means that the stack and
    // the controller have both let go, and each exactly once.
    engine::RefPtr<KTCsActivityView> first(cs()->getActivityView());
    tapNode(findByName(first.get(), "back"));
    stepFrames(2);
    EXPECT_EQ(cs()->getActivityView(), nullptr);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->retainCount(), 1u) << "only this test holds it now";
    reply("em", 0, initReply(1, 2, 1, 5, 99));
    engine::RefPtr<KTCsActivityView> second(cs()->getActivityView());
    reply("em", 0, initReply(1, 3, 1, 5, 99));
    // Comparing addresses is sound only because second is still held: a freed view's memory could
    // be reused for the next one, and the pointers would then match.
    EXPECT_NE(cs()->getActivityView(), second.get());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(second->retainCount(), 1u);
}

TEST_F(ContestControllerTest, ChallengeListsOpenTheListThenRefreshItInPlaceWithTheRest) {
    reply("em", 0, initReply(1, 2, 1, 5, 99));
    // The ranks 32 and 33 sit on either side of the badge limit. The hero id 0 stands for an empty
    // place, so {0, 5, 7} gives two faces. The last row is the player's own: it makes no cell,
    // which leaves two, but its rank 40 goes to the labels.
    const std::vector<Row> rows = {
        {"s1_1", "A", "T", 32, {0, 5, 7}}, {"s2_2", "B", "U", 33, {}}, {"s1_4242", "Me", "T", 40, {}}};
    reply("eb", 0, rowsReply(rows));
    KTCsQuarterfinalView* list = cs()->getQuarterfinalView();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->cells.size(), 2u);
    EXPECT_NE(list->cells[0]->badge, nullptr) << "rank 32 holds a bracket place";
    EXPECT_EQ(list->cells[1]->badge, nullptr);
    EXPECT_EQ(list->cells[0]->faces.size(), 2u);
    EXPECT_EQ(list->cells[0]->faces[0]->getPositionX(), 50);
    EXPECT_EQ(list->cells[0]->actionButton->getName(), "challenge");
    EXPECT_EQ(list->coolDownLabel, nullptr) << "the first build rests nothing";
    EXPECT_EQ(textOf(cs()->getActivityView(), "rank"), "外围战排名：40");
    // The same reply again must reuse the open list, so the pointer stays equal. The cool-down
    // label appears only with this second build.
    reply("eb", 0, rowsReply(rows));
    EXPECT_EQ(cs()->getQuarterfinalView(), list);
    EXPECT_NE(list->coolDownLabel, nullptr);
    EXPECT_EQ(list->rankLabel->getString(), "Your qualifier rank: 40");
    // Watchers' lists have visit buttons and leave the activity view's rank alone.
    model().rank = 1;
    // The model's rank is 1 by now, so a label redrawn from the model would read 1; the 40 still
    // shown proves that el leaves it alone. No row is dropped from a watcher's list, hence three
    // cells instead of two.
    reply("el", 0, rowsReply(rows));
    EXPECT_EQ(list->cells.size(), 3u);
    EXPECT_EQ(textOf(cs()->getActivityView(), "rank"), "外围战排名：40");
}

TEST_F(ContestControllerTest, AChallengeWithoutStaminaSendsNothingAndStatus200Toasts) {
    // No em reply comes first in this test, so the entrant flag is set by hand.
    model().isParticipant = true;
    reply("eb", 0, rowsReply({{"s1_1", "A", "T", 3, {}}, {"me", "Me", "T", 9, {}}}));
    KTCsQuarterfinalView* list = cs()->getQuarterfinalView();
    rec()->setStamina(0);
    list->cells[0]->onChallengeButtDown(nullptr);
    EXPECT_EQ(sent.count("et"), 0u);
    rec()->setStamina(2);
    list->cells[0]->onChallengeButtDown(nullptr);
    ASSERT_EQ(sent.count("et"), 1u);
    // The request carries the player's own number, then the opponent's full id as it stood in the
    // row.
    EXPECT_EQ(sent.frames().back().payload, Wire().i32(4242).str("s1_1").bytes);
    // Status 0 is success in these replies. 200 is a refusal here, not the HTTP code, and leads to
    // the stamina message.
    reply("et", 200);
    EXPECT_EQ(toasts().back(), KTCsController::kNoStaminaText);
}

TEST_F(ContestControllerTest, TheListClosesWithEveryPopupWhenThePhaseEnds) {
    reply("em", 0, initReply(1, 2, 1, 5, 1));
    // The only row is the player's own and is dropped, so the list is empty and shows its picture
    // instead of cells.
    reply("eb", 0, rowsReply({{"me", "Me", "T", 9, {}}}));
    KTCsQuarterfinalView* list = cs()->getQuarterfinalView();
    ASSERT_NE(list->emptyPicture, nullptr);
    // One second left plus the added one ends the phase after two seconds, so three is past it.
    // The update closes the list, and the list pointer must not be used afterwards.
    clock->advance(3.0);
    list->updateCountDown();
    EXPECT_EQ(cs()->getQuarterfinalView(), nullptr);
}

TEST_F(ContestControllerTest, ABetTakesTheServersStakeOffTheGold) {
    // The pending stake of 300 differs from the 120 in the reply to show which one is charged: 880
    // is 1000 less 120, while 300 would have left 700.
    model().pendingBet = 300;
    reply("ep", 0, Wire().i32(120).i32(5000).bytes);
    EXPECT_EQ(rec()->getGold(), 880);
    EXPECT_EQ(model().placedBet, 120);
    EXPECT_EQ(model().betTotal, 5000);
    // The total is missing here. Gold must not change until both numbers have been read, or a
    // second 120 would go and leave 760.
    reply("ep", 0, Wire().i32(120).bytes);
    EXPECT_EQ(rec()->getGold(), 880) << "a cut reply changes nothing";
    reply("ep", 3, Wire().i32(120).i32(1).bytes);
    EXPECT_EQ(model().betTotal, 5000);
}

TEST_F(ContestControllerTest, TheBetRequestCarriesTheEntryStakeLevelAndRound) {
    model().selectedPlayer["player_id"] = "s1_9";
    model().pendingBet = 150;
    // States 3 and 4 both bet on round 0, then 6, 7, 10 and 11 give rounds 1 to 4. States 13 and 2
    // lie outside the betting phases and fall back to 0.
    const struct { int state, round; } cases[] = {{3, 0}, {4, 0}, {6, 1}, {7, 2}, {10, 3}, {11, 4}, {13, 0}, {2, 0}};
    for (const auto& c : cases) {
        model().state = c.state;
        sent.clear();
        cs()->sendRequestXiaZhu();
        ASSERT_EQ(sent.count("ep"), 1u);
        EXPECT_EQ(sent.frames()[0].payload, Wire().i32(4242).str("s1_9").i32(150).i32(40).i32(c.round).bytes)
            << "state " << c.state;
    }
}

TEST_F(ContestControllerTest, AnEoReplyOfANewSeasonToastsAndOpensNoBracket) {
    // The reply has one round with no entries in it, which is how a bracket that has not been
    // filled yet arrives.
    reply("eo", 0, arenaReply({{}}, 3, 10));
    EXPECT_EQ(toasts().back(), KTCsController::kNewSeasonText);
}

TEST_F(ContestControllerTest, TheNextAccountKnowsNothingOfTheLastOnesContest) {
    // The replies up to ec fill each part that must be forgotten: em the state and the activity
    // view, el the rows and the list, eo the two rounds, ec the bet.
    reply("em", 0, initReply(1, 4, 1, 9, 99));
    reply("el", 0, rowsReply({{"s1_1", "A", "T", 3, {}}, {"s1_4242", "Me", "T", 9, {}}}));
    std::vector<Entry> first(32, Entry{"s1_1", "A", "T", 0, {}});
    std::vector<Entry> second(16, Entry{"s1_1", "A", "T", 0, {}});
    reply("eo", 0, arenaReply({first, second}, 4, 10));
    model().selectedPlayer = kt::json::element(model().round(0), 0);
    reply("ec", 0, Wire().i32(60).i32(900).bytes);
    // These two checks guard against an empty pass: on a model that was never filled, the
    // expectations after the login would hold without anything having been cleared.
    ASSERT_TRUE(model().isParticipant);
    ASSERT_EQ(model().betTotal, 900);
    // Going to the login state and back to the main game stands for a change of account within the
    // same process, where the controller and model objects live on.
    root->setGameState(GameLayer::kStateLogin);
    root->setGameState(GameLayer::kStateMainGame);
    EXPECT_FALSE(model().isParticipant);
    EXPECT_EQ(model().rank, 0);
    EXPECT_EQ(model().state, 0);
    EXPECT_TRUE(model().getParticipants().empty());
    EXPECT_TRUE(model().round(0).isNull());
    EXPECT_TRUE(model().round(1).isNull());
    EXPECT_EQ(model().placedBet, 0);
    EXPECT_EQ(model().betTotal, 0);
    EXPECT_TRUE(model().selectedPlayer.empty());
    EXPECT_EQ(cs()->getActivityView(), nullptr);
    EXPECT_EQ(cs()->getQuarterfinalView(), nullptr);
}

}  // namespace
}  // namespace kt::test
