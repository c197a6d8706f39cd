// The world boss controller: its requests, the screen each "ai" opens, the result popup's
// timing around a battle, the failure toasts, the fight screen's "ak" poll and the
// removal hook, all through the dispatcher as the server's replies arrive.
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/WorldBoss/BossTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// Feeds encoded replies to the shared world boss controller and checks the screens, popups, toasts
// and requests that follow. An "ai" reply decides which screen is up, and the later replies act on
// the model and on that screen, so tests about the fight begin with openFight. A battle runs from
// startBattle to endBattle, and a "ce" result arriving in between is held until the end. Waits are
// often put up by hand, because a reply fed in without its request would have none to close. Time
// passes only when a test steps it.
class BossController : public BossTest {
protected:
    // Builds the expected payload: the user id first, then the request's own fields, if it has
    // any.
    Bytes user(const Bytes& rest = {}) const { return Wire().i32(root->getUserID()).raw(rest).bytes; }
    // The default reply starts ten seconds before the fixture's time, so it opens the fight screen
    // and not the exchange.
    void openFight(AiReply ai = {}) { reply("ai", 0, ai.bytes()); }
};

TEST_F(BossController, RequestsCarryTheUserIdAndTheirField) {
    const struct {
        const char* code;
        std::function<void()> send;
        Bytes fields;
    } cases[] = {
        {"ai", [this] { boss->sendRequestInit(); }, {}},
        {"aw", [this] { boss->sendRequestInspiring(1); }, Wire().i32(1).bytes},
        {"aj", [this] { boss->sendRequestRebirth(); }, {}},
        {"ak", [this] { boss->sendRequestBeatMonster(); }, {}},
        {"am", [this] { boss->sendRequestExchange(47001); }, Wire().i32(47001).bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        SentFrames sent;
        c.send();
        ASSERT_EQ(sent.codes(), std::vector<std::string>{c.code});
        EXPECT_EQ(sent.frames()[0].payload, user(c.fields));
        // Each request puts up a wait under its own code except "ak", which repeats in the
        // background and must not block the player.
        EXPECT_EQ(pending(c.code), std::string(c.code) != "ak") << "the poll is silent";
        // Waits are closed by hand since no reply comes here; the next row starts with none.
        WaitForNetwork::closeAllNetwork();
    }
}

// Level 10 is the lowest that may join: 9 gets the tip with the needed level and sends nothing,
// while 10 sends "ai".
TEST_F(BossController, JoinChecksTheLevelFirst) {
    rec()->setLevel(9);
    {
        // The inner block ends this recorder before the second one starts.
        SentFrames sent;
        boss->joinActivity();
        EXPECT_TRUE(sent.frames().empty());
        EXPECT_TRUE(toastShown("tip:50368 level 10"));
    }
    rec()->setLevel(10);
    SentFrames sent;
    boss->joinActivity();
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ai"});
}

// A start equal to the server time counts as started: kNow + 1 opens the exchange, kNow the fight.
// Just one of the two screens exists after each reply.
TEST_F(BossController, AiOpensTheExchangeBeforeTheStartAndTheFightFromIt) {
    const struct {
        int start;
        bool fight;
    } cases[] = {{kNow + 1, false}, {kNow, true}, {kNow - 5000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        AiReply ai;
        ai.start = c.start;
        // No request was sent, so the wait is added by hand to give the reply something to close.
        WaitForNetwork::addWaitForNetWork(0.2f, "ai");
        reply("ai", 0, ai.bytes());
        EXPECT_FALSE(pending("ai"));
        EXPECT_EQ(boss->activeLayer() != nullptr, c.fight);
        EXPECT_EQ(boss->exchangeLayer() != nullptr, !c.fight);
        EXPECT_TRUE(onStack(boss->activeLayer()) || onStack(boss->exchangeLayer()));
        EXPECT_EQ(boss->windowState, 1);
    }
    EXPECT_EQ(hub->getScreenStack()->count(), 1u) << "each ai replaces the screen";
}

TEST_F(BossController, AnExchangeReplyWrittenTwicePutsTheThingsIntoTheBagOnce) {
    // One request, two identical replies: the things may be added for the first only. The credit
    // is the amount left and not a gain, so it is 20 after both.
    boss->sendRequestExchange(47001);
    MessageLog added({kt::msg::kItemsAdded});
    // The credit left, no cards, one item entry of two.
    const Bytes body = Wire().i32(20).i32(0).i32(1).ints({0, 9801, 47001, 2, 0}).bytes;
    reply("am", 0, body);
    reply("am", 0, body);
    EXPECT_EQ(added.ids, std::vector<int>{kt::msg::kItemsAdded});
    EXPECT_EQ(model()->credit, 20);
    EXPECT_FALSE(pending("am"));
}

// Covers a failure status with a whole body, and status 0 with three bytes, too short for even the
// first int. Either way the wait must close, or the player would stay blocked.
TEST_F(BossController, FailedOrCutAiOpensNothingAndClosesItsWait) {
    for (const Bytes& body : {AiReply().bytes(), Bytes{0, 0, 0}}) {
        WaitForNetwork::addWaitForNetWork(0.2f, "ai");
        // The length tells the two bodies apart: the whole one goes with status 5, the cut one
        // with status 0.
        reply("ai", body.size() > 3 ? 5 : 0, body);
        EXPECT_FALSE(pending("ai"));
        EXPECT_EQ(boss->activeLayer(), nullptr);
        EXPECT_EQ(boss->exchangeLayer(), nullptr);
    }
}

// Only four pairs of code and status have a tip. The rows with a null tip must stay without a
// toast, yet still close the wait and leave the buff count alone.
TEST_F(BossController, FailureStatusesToastTheirTips) {
    openFight();
    const struct {
        const char* code;
        int status;
        const char* tip;
    } cases[] = {{"aw", 1, "tip:51299"}, {"aw", 2, "tip:51300"}, {"aj", 1, "tip:51301"}, {"am", 1, "tip:51302"},
                 {"aw", 3, nullptr},     {"aj", 2, nullptr},     {"am", 2, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + std::to_string(c.status));
        stepSeconds(5);  // the toasts of the row before are gone
        WaitForNetwork::addWaitForNetWork(0.2f, c.code);
        const int buff = model()->buffTimes;
        reply(c.code, c.status);
        EXPECT_FALSE(pending(c.code));
        EXPECT_EQ(model()->buffTimes, buff);
        // Checks all four tips on each row, so a wrong toast fails as well as a missing one. The
        // null check comes first because a std::string cannot be built from a null pointer.
        for (const char* t : {"tip:51299", "tip:51300", "tip:51301", "tip:51302"})
            EXPECT_EQ(toastShown(t), c.tip && std::string(c.tip) == t) << t;
    }
}

// Result 1 opens the win popup, -1 the lose popup and 0 none.
TEST_F(BossController, TheResultPopupWaitsForTheBattleAndNeedsTheFightScreen) {
    // Shown fight screen: at once.
    openFight();
    // The body is the result followed by an empty leaderboard.
    reply("ce", 0, Wire().i32(1).i32(0).bytes);
    ASSERT_NE(boss->popup(), nullptr);
    EXPECT_NE(dynamic_cast<KTBossPopupWin*>(boss->popup()), nullptr);
    EXPECT_TRUE(hub->getPopupStack()->containsObject(boss->popup()));

    // During a battle: after its end.
    openFight();
    EXPECT_EQ(boss->popup(), nullptr) << "a second ai closes the popup";
    // Starting a battle hides the fight screen, moves windowState from 1 to 2 and sets the revive
    // time to the start plus the wait of 60.
    boss->startBattle(kNow, 99);
    EXPECT_FALSE(boss->activeLayer()->isVisible());
    EXPECT_EQ(model()->reviveTime, kNow + 60);
    reply("ce", 0, Wire().i32(-1).i32(0).bytes);
    EXPECT_EQ(boss->popup(), nullptr);
    EXPECT_EQ(boss->windowState, 2);
    // Ending the battle shows the fight screen again and then the popup for the result that was
    // held back.
    boss->endBattle();
    EXPECT_NE(dynamic_cast<KTBossPopupLose*>(boss->popup()), nullptr);
    EXPECT_TRUE(boss->activeLayer()->isVisible());
    EXPECT_EQ(boss->windowState, 1);

    // Result 0: never.
    openFight();
    boss->startBattle(kNow, 1);
    reply("ce", 0, Wire().i32(0).i32(0).bytes);
    boss->endBattle();
    EXPECT_EQ(boss->popup(), nullptr);

    // Only the exchange screen: none, the result kept.
    AiReply later;
    later.start = kNow + 100;
    reply("ai", 0, later.bytes());
    reply("ce", 0, Wire().i32(1).i32(0).bytes);
    EXPECT_EQ(boss->popup(), nullptr);
    // The result is still stored in the model, although no fight screen is there to show it.
    EXPECT_EQ(model()->result, 1);
}

TEST_F(BossController, OnePollThreeSecondsAfterEachAnswerAndNoneAfterAFailedOne) {
    openFight();
    KTBossLayerActive* fight = boss->activeLayer();
    SentFrames sent;
    // Counts only "ak" among the frames recorded since the screen opened; each comparison adds 0
    // or 1.
    const auto polls = [&] {
        int n = 0;
        for (const std::string& c : sent.codes()) n += c == "ak";
        return n;
    };
    stepSeconds(2.9);
    EXPECT_EQ(polls(), 0);
    // 2.9 + 0.2 = 3.1 seconds, just past the interval. The next poll waits for an answer, so ten
    // more seconds add none.
    stepSeconds(0.2);
    EXPECT_EQ(polls(), 1);
    stepSeconds(10);
    EXPECT_EQ(polls(), 1) << "never two without an answer";
    // Two answers in a row keep one timer.
    reply("ak", 0, Wire().i32(4000000).i32(0).bytes);
    reply("ak", 0, Wire().i32(4000000).i32(0).bytes);
    stepSeconds(3.1);
    // Two answers that each started a timer would make this 3.
    EXPECT_EQ(polls(), 2);
    EXPECT_NE(findByText(fight, "4000k"), nullptr);
    // A failed answer ends the poll until "er".
    reply("ak", 3);
    stepSeconds(10);
    EXPECT_EQ(polls(), 2);
    // "er" starts the poll again even though its status is not 0.
    reply("er", 1);
    stepSeconds(3.1);
    EXPECT_EQ(polls(), 3);
}

// Below a million the number is written in full; from there on it is divided by 1000 and the rest
// dropped, so 1234567 reads 1234k.
TEST_F(BossController, HpShowsInThousandsFromAMillion) {
    for (const auto& [hp, text] : std::vector<std::pair<int, std::string>>{
             {999999, "999999"}, {1000000, "1000k"}, {1234567, "1234k"}, {0, "0"}}) {
        EXPECT_EQ(KTBossLayer::hpText(hp), text);
    }
}

TEST_F(BossController, AScreenTakenOffByTheHubIsLetGo) {
    openFight();
    // The reference keeps the layer alive after the hub drops it, so the controller has to let go
    // because of the removal and not because the layer was destroyed.
    engine::RefPtr<KTBossLayerActive> fight(boss->activeLayer());
    hub->closeScreenChildrens();
    EXPECT_EQ(boss->activeLayer(), nullptr);
    EXPECT_EQ(boss->windowState, 0);
    reply("er", 0);  // nothing left to reach
    reply("ak", 0, Wire().i32(1).i32(0).bytes);
}

// The death at kNow blocks attacks until kNow + 60, so revive is offered in place of fight. The
// "aj" reply alone then starts the attack: "cb" goes out without another press.
TEST_F(BossController, ARevivePaidAttacksAtOnce) {
    AiReply ai;
    ai.death = kNow;  // may attack from kNow + 60
    openFight(ai);
    SentFrames sent;
    EXPECT_TRUE(boss->activeLayer()->reviveButton->isVisible()) << "still waiting";
    EXPECT_FALSE(boss->activeLayer()->fightButton->isVisible());
    reply("aj", 0, Wire().i32(3).bytes);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"cb"});
    EXPECT_EQ(root->battleMode, 101);
}

}  // namespace
}  // namespace kt::test
