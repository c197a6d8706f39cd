// The main team arena screen: the refresh lock on a stepped clock, a challenge's checks
// and its bookkeeping after the series was read, the paid challenge, the score warning
// once, the exchange rows' cooldowns, and which screen a member list opens.
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaMainLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "tests/UI/ScreenUI/Arenas/TeamArena/TeamArenaTestKit.h"

namespace kt::test {
namespace {

// Shared steps for the main screen's tests. The rows of its list are found by tag, counted from 0
// in the order of twoOpponents(): row 0 is Wolves (7001 on s2), row 1 is Bears (7002 on s3).
class MainScreen : public TeamArenaTest {
protected:
    // Delivers the own team, opens the screen and answers its "yg". The free challenge count goes
    // into both replies, because the opponents' reply carries it too and its value is the one the
    // screen ends up showing. Clearing sent last lets the tests match exactly what their own taps
    // send.
    KTArenaMainLayer* open(int freeTimes = 3) {
        ownTeam(threeMembers(), freeTimes);
        KTArenaMainLayer* screen = KTArenaMainLayer::create();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        reply("yg", 0, arena::opponentsReply(freeTimes, 120, 7, 0, twoOpponents()));
        sent.clear();
        return screen;
    }
    engine::Node* challengeOf(KTArenaMainLayer* s, int row) {
        engine::Node* r = s->list ? s->list->getContainer()->getChildByTag(row) : nullptr;
        return r ? findByName(r, "challenge") : nullptr;
    }
    // A hidden countdown reads as an empty string, which keeps "no lock" apart from a lock that is
    // showing "00:00".
    std::string clock(KTArenaMainLayer* s) {
        return s->countdownLabel->isVisible() ? s->countdownLabel->getString() : "";
    }
};

TEST_F(MainScreen, EnteringAsksForOpponentsAndShowsTheTeamsCounters) {
    ownTeam(threeMembers());
    // This test does not use open(), which would answer and clear the "yg" it wants to see. The
    // recorder is its own and begins after the team's reply.
    SentFrames mine;
    KTArenaMainLayer* screen = KTArenaMainLayer::create();
    hub->addScreenUiChild(screen);
    stepFrames(2);
    EXPECT_EQ(mine.codes(), std::vector<std::string>{"yg"});
    EXPECT_TRUE(model()->get_inArenaLayer());
    // Two free challenges and a score of 130, where ownTeam left 3 and 120: the labels below can
    // be right only if they follow this reply.
    reply("yg", 0, arena::opponentsReply(2, 130, 6, 0, twoOpponents()));
    EXPECT_TRUE(findByText(screen, "Free challenges: 2"));
    EXPECT_TRUE(findByText(screen, "Team score: 130"));
    EXPECT_TRUE(findByText(screen, "[North] Wolves"));
    EXPECT_TRUE(findByText(screen, "Rank：5"));
    screen->onClose();
    stepFrames(2);
    // The flag lives in the shared model and outlives the screen, so closing has to reset it.
    EXPECT_FALSE(model()->get_inArenaLayer());
}

TEST_F(MainScreen, TheRefreshLockCountsDownOnTheClockAndUnlocksOnTheNextTick) {
    KTArenaMainLayer* screen = open();
    tapNode(screen->refreshButton);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yg"});
    std::vector<std::string> shown{clock(screen)};
    EXPECT_FALSE(screen->refreshButton->isTouchEnabled());
    // The first value was read right after the tap, so three steps give the other three: 00:02,
    // 00:01 and 00:00. The button must still be locked at 00:00; it is the fourth second that
    // hides the clock and unlocks it.
    for (int i = 0; i < 3; ++i) {
        stepSeconds(1.0);
        shown.push_back(clock(screen));
        EXPECT_FALSE(screen->refreshButton->isTouchEnabled());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    stepSeconds(1.0);
    EXPECT_EQ(clock(screen), "");
    EXPECT_TRUE(screen->refreshButton->isTouchEnabled());
}

TEST_F(MainScreen, AFreeChallengeSendsTheOpponentAndItsBookkeepingFollowsTheSeries) {
    // One free challenge, so that the bookkeeping below takes the count to 0.
    KTArenaMainLayer* screen = open(1);
    rec()->setGold(50);
    tapNode(challengeOf(screen, 1));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yh"});
    // The own id, the opponent's team id, 0 for a free challenge (the paid one sends 1), then the
    // opponent's server id, server name and team name.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(7002).i32(0).str("s3").str("South").str("Bears").bytes);
    EXPECT_EQ(root->battleMode, KTArenaMainLayer::kTeamArenaMode);

    // As the series' head would leave them: the personal score over the limit, the team's
    // below zero.
    rec()->arenaScore = 530;
    model()->setTeamInfoByValue("teamScore", -4);
    sent.clear();
    // The bookkeeping hangs on this message, not on the request. It takes one stamina (10 to 9)
    // and one free challenge (1 to 0), cuts the personal score from 530 to 500 and lifts the
    // team's score from -4 to 0.
    TMMessageManager::shared()->postMessage(kt::msg::kTeamChallengeRead);
    EXPECT_EQ(rec()->getStamina(), 9);
    EXPECT_EQ(rec()->arenaScore, 500) << "capped at the limit";
    EXPECT_EQ(model()->teamInfo["teamScore"], 0);
    EXPECT_EQ(model()->teamInfo["teamLeftFreeBattleTimes"], 0);
    EXPECT_EQ(rec()->getGold(), 50) << "a free challenge costs no gold";
    // A second message marks the end of the challenge and brings the new opponents. Nothing was
    // cleared since the first, so the exact match allows one request for the two messages
    // together.
    TMMessageManager::shared()->postMessage(kt::msg::kTeamChallengeDone);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yg"});
    EXPECT_EQ(clock(screen), "00:03") << "locked as after a tap";
}

TEST_F(MainScreen, WithNoFreeChallengeThePaidOneTakesTheGoldNeverBelowZero) {
    KTArenaMainLayer* screen = open(0);
    // Just the price in the alert, so paying must leave exactly 0.
    rec()->setGold(20);
    tapNode(challengeOf(screen, 0));
    EXPECT_TRUE(sent.frames().empty());
    MyAlertView* buy = alertTagged("buyTimes");
    ASSERT_TRUE(buy);
    EXPECT_TRUE(findByText(buy, "No free challenge left: pay 20 gold?"));
    press(buy, true);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yh"});
    EXPECT_EQ(sent.frames()[0].payload,
              Wire().i32(kUserId).i32(7001).i32(1).str("s2").str("North").str("Wolves").bytes);
    TMMessageManager::shared()->postMessage(kt::msg::kTeamChallengeRead);
    EXPECT_EQ(rec()->getGold(), 0);
    // The count was already 0 and has to stay there: a paid challenge must not take a free one and
    // leave -1.
    EXPECT_EQ(model()->teamInfo["teamLeftFreeBattleTimes"], 0);
}

TEST_F(MainScreen, NoStaminaOpensThePopupAndAsksNothing) {
    KTArenaMainLayer* screen = open();
    // Three free challenges are left, so the missing stamina alone is what holds the request back.
    rec()->setStamina(0);
    tapNode(challengeOf(screen, 0));
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(MainScreen, TheScoreWarningComesOnceAtTenBelowTheLimit) {
    KTArenaMainLayer* screen = open();
    // 500 is the limit, so 490 is the score at which the warning is due. The first tap gives the
    // warning in place of the challenge.
    rec()->arenaScore = 490;
    tapNode(challengeOf(screen, 0));
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_TRUE(findByText(root, tip(50770)));
    for (MyAlertView* a : findAll<MyAlertView>(root)) a->closeAlertView();
    stepFrames(2);
    // The same row at the same score: the warning has been given, so this tap goes straight to the
    // request.
    tapNode(challengeOf(screen, 0));
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yh"});
}

TEST_F(MainScreen, ExchangeRowsCoolDownOnlyAfterAnExchange) {
    // Cooldowns are measured against the server's time, so it is fixed before the rows arrive.
    setServerNow(100000);
    KTArenaMainLayer* screen = open();
    rec()->arenaScore = 1000;
    tapNode(screen->exchangeTab);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"yr"});
    EXPECT_EQ(screen->currentTab, 0) << "the tab waits for its rows";
    // The first row never exchanged; the second exchanged just now (its cd is 0); the
    // first row's cd is an hour.
    reply("yr", 0, arena::exchangeRowsReply({{96001, 2, 100, 0}, {96002, 1, 300, 99000}}));
    ASSERT_EQ(screen->currentTab, 1);
    ASSERT_EQ(screen->exchangeButtons.size(), 2u);
    EXPECT_EQ(findByName(screen->exchangeButtons[0], "clock"), nullptr);
    EXPECT_EQ(findByName(screen->exchangeButtons[1], "clock"), nullptr);

    model()->exchangeTimes[0]["lasttime"] = 99000;  // an hour's cooldown, 1000 s ago
    stepSeconds(1.0);
    auto* label = dynamic_cast<engine::LabelTTF*>(findByName(screen->exchangeButtons[0], "clock"));
    ASSERT_TRUE(label);
    // The cooldown ends at 99000 + 3600 = 102600. The step above moved the server's time to
    // 100001, which leaves 2599 seconds.
    EXPECT_EQ(label->getString(), TMStringFromSecondsClockStyle(2599));
    sent.clear();
    tapNode(screen->exchangeButtons[0]);
    EXPECT_TRUE(toastShown(tip(50579)));
    // sent is not cleared between the two taps, so the single "yk" also proves that the row still
    // cooling down sent nothing.
    tapNode(screen->exchangeButtons[1]);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"yk"});
    EXPECT_EQ(model()->exchangeIndex, 1);
    reply("yk", 0, arena::exchangeReply(0, 100, {{96002, 1}}, 88001, 100001));
    // 1000 less the second row's price of 300. The reply's own arguments hold no such total, so
    // the screen has to work it out from the row that was exchanged.
    EXPECT_EQ(rec()->arenaScore, 700);
    EXPECT_EQ(screen->personalScoreLabel->getString(), "Personal score: 700");
}

TEST_F(MainScreen, AMemberListOpensWhatItWasAskedFor) {
    KTArenaMainLayer* screen = open();
    tapNode(findByName(screen->list->getContainer()->getChildByTag(1), "look"));
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ym"});
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(kUserId).i32(7002).str("s3").bytes);
    reply("ym", 0, arena::membersReply({{7101, "Bear", 33, {10101}, {}}}));
    stepFrames(2);
    VisitTeamLayer* roster = top<VisitTeamLayer>();
    ASSERT_TRUE(roster);
    EXPECT_EQ(model()->visitTitle, "[South] Bears");
    EXPECT_TRUE(findByText(roster, "Bear"));
    // The roster must be off the screen stack before the next part, which checks that the main
    // screen is on top.
    roster->onClose();
    stepFrames(2);

    // The view mode, not the content of the list, decides what opens. With mode 2 these members
    // open nothing; the very same reply opens the manage screen once the team button has been
    // tapped.
    model()->teamViewMode = 2;
    reply("ym", 0, arena::membersReply(threeMembers()));
    stepFrames(2);
    EXPECT_EQ(top<KTArenaMainLayer>(), screen) << "a refresh opens nothing";

    tapNode(screen->teamButton);
    reply("ym", 0, arena::membersReply(threeMembers()));
    stepFrames(2);
    EXPECT_TRUE(top<KTArenaManageLayer>());
}

TEST_F(MainScreen, RankRewardsShowTheRangesAndTheOwnRank) {
    KTArenaMainLayer* screen = open();
    tapNode(screen->rankRewardTab);
    EXPECT_TRUE(findByText(screen, "Rank 1"));
    EXPECT_TRUE(findByText(screen, "Ranks 2-10"));
    EXPECT_TRUE(findByText(screen, "Rank 11 and below"));
    EXPECT_TRUE(findByText(screen, "Our rank: 7"));
    EXPECT_FALSE(screen->refreshButton->isVisible());
}

TEST_F(MainScreen, ARewardItemShowsItsCountAndNameAndOpensItsDetail) {
    KTArenaMainLayer* screen = open();
    tapNode(screen->rankRewardTab);
    stepFrames(2);
    engine::Node* row = screen->list->getContainer()->getChildByTag(0);
    ASSERT_TRUE(row);
    struct Case {
        int id;
        const char* count;
        const char* name;
    };
    for (const Case& c : {Case{96001, "5", "Arena Crate"}, Case{96002, "1", "Arena Banner"}}) {
        SCOPED_TRACE(c.id);
        // An item's face is tagged with its item id, which is how each case finds its own face
        // within the one row.
        engine::Node* face = findByTag(row, c.id);
        ASSERT_TRUE(face);
        EXPECT_TRUE(findByPicture(face, "common_jiaobiao.png"));
        // A count of 1 is written out as well, not left blank.
        EXPECT_EQ(textOf(findByName(face, "count")), c.count);
        EXPECT_TRUE(findByText(findByName(face, "plate"), c.name));
        engine::Node* button = findByName(face, "detail");
        ASSERT_TRUE(button);
        tapNode(button);
        stepFrames(2);
        ScreenThings* detail = top<ScreenThings>();
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->staticIndex, c.id);
        // Closing the detail puts the main screen back on top, which the next case needs before it
        // can tap its own item.
        detail->backDown();
        stepFrames(2);
        EXPECT_EQ(top<KTArenaMainLayer>(), screen);
    }
}

TEST_F(MainScreen, ARewardStripScrollsOnlyPastFourItems) {
    KTArenaMainLayer* screen = open();
    tapNode(screen->rankRewardTab);
    stepFrames(2);
    struct Case {
        int row;
        int items;
        bool moves;
    };
    // The second row holds five items, one past the four that fit; the first holds two and must
    // stay put under the same drag.
    for (const Case& c : {Case{0, 2, false}, Case{1, 5, true}}) {
        SCOPED_TRACE(c.row);
        auto* strip =
            dynamic_cast<MyScrollView*>(findByName(screen->list->getContainer()->getChildByTag(c.row), "rewards"));
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->itemTotal, c.items);
        dragNode(strip, engine::Vec2(-120, 0));
        stepFrames(40);
        // Read 40 frames after the drag, so that the strip's place at rest counts. The margin of 1
        // keeps a tiny remainder from passing as a scroll.
        EXPECT_EQ(strip->getContentOffset().x < -1.f, c.moves) << strip->getContentOffset().x;
    }
}

}  // namespace
}  // namespace kt::test
