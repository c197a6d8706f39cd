// The boss screens and popups: the fight screen's buttons, revive and inspires, the
// exchange screen's credit table, buttons and countdown, and the result popups' rows,
// killer line and taps.
#include <algorithm>

#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "tests/UI/ScreenUI/Campaigns/WorldBoss/BossTestKit.h"

namespace kt::test {
namespace {

// Server replies are fed in as bytes and the resulting screens are read back through their labels,
// buttons and outgoing frames. An "ai" reply comes first in every test and decides the screen: the
// default reply leads to the fight layer, a start still ahead of kNow to the exchange layer. Later
// replies ("ak", "am", "ce") then change what is open. A SentFrames is created just before the
// action under test, so its list shows what that action sent, and stepping seconds or frames moves
// the countdowns and popups along.
class BossScreens : public BossTest {
protected:
    // Every label under the node.
    std::vector<std::string> texts(engine::Node* parent) {
        std::vector<std::string> out;
        for (engine::LabelTTF* l : findAll<engine::LabelTTF>(parent)) out.push_back(l->getString());
        return out;
    }
    // Compares whole labels, so counting "0" in a table does not also pick up "600" or "240".
    static int count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
};

TEST_F(BossScreens, ReviveButtonOnlyWhileTheWaitRuns) {
    for (const auto& [revive, waiting] : std::vector<std::pair<int, bool>>{{kNow, false}, {kNow + 5, true}}) {
        AiReply ai;
        // Revival comes 60 seconds after death. A death at kNow - 60 is due exactly now and
        // already counts as over, while kNow - 55 leaves five seconds to wait.
        ai.death = revive - 60;
        reply("ai", 0, ai.bytes());
        KTBossLayerActive* fight = boss->activeLayer();
        EXPECT_EQ(fight->reviveButton->isVisible(), waiting) << revive;
        EXPECT_EQ(fight->fightButton->isVisible(), !waiting) << revive;
    }
    // The wait runs out while the alert is open: its confirmation buys nothing.
    KTBossLayerActive* fight = boss->activeLayer();
    // The last pass of the loop left five seconds of waiting, so six seconds outlast it and the
    // fight button must return without a new reply.
    stepSeconds(6);
    EXPECT_TRUE(fight->fightButton->isVisible());
    SentFrames sent;
    MyAlertView alert;
    // Tag 0 is the confirming button, the same tag that sends the purchase in the exchange test.
    // Here the answer arrives too late and must send no frame.
    alert.pressedTag = 0;
    fight->AlertViewButtDown(&alert);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(BossScreens, InspiresAtTheLimitOnlyToast) {
    AiReply ai;
    ai.buffTimes = 3;  // the configured limit
    reply("ai", 0, ai.bytes());
    SentFrames sent;
    boss->activeLayer()->goldButtonDown();
    boss->activeLayer()->diamondButtonDown();
    EXPECT_TRUE(sent.frames().empty());
    EXPECT_TRUE(toastShown("tip:50371"));
}

TEST_F(BossScreens, UnchangedHpPlaysNoShake) {
    reply("ai", 0, AiReply().bytes());
    KTBossLayerActive* fight = boss->activeLayer();
    // The same health that the default "ai" reply set, so nothing has changed. The next reply is
    // 1000 lower and must shake exactly once.
    reply("ak", 0, Wire().i32(5000000).i32(0).bytes);
    EXPECT_EQ(fight->shakes, 0);
    reply("ak", 0, Wire().i32(4999000).i32(0).bytes);
    EXPECT_EQ(fight->shakes, 1);
    EXPECT_NE(findByText(fight, "4999k"), nullptr);
}

TEST_F(BossScreens, FightLeaderboardListsEveryRowWithShortDamage) {
    AiReply ai;
    ai.rows.clear();
    for (int i = 0; i < 12; ++i) ai.rows.push_back({"p" + std::to_string(i), 1234567});
    reply("ai", 0, ai.bytes());
    // All twelve rows are listed here, unlike the result popup with its eight. The rank is the
    // index plus one, so index 11 reads "12.p11", and 1234567 is cut down to "1234k", not rounded
    // up.
    const auto shown = texts(boss->activeLayer()->leaderList);
    EXPECT_EQ(count(shown, "12.p11"), 1);
    EXPECT_EQ(count(shown, "1234k"), 12);
}

TEST_F(BossScreens, ExchangeTableButtonsAndCountdown) {
    AiReply ai;
    ai.start = kNow + 2;
    ai.bonus = 2;
    ai.credit = 100;  // the first offer's price exactly
    reply("ai", 0, ai.bytes());
    KTBossLayerExchange* exchange = boss->exchangeLayer();
    ASSERT_NE(exchange, nullptr);
    const auto table = texts(exchange->creditTable);
    EXPECT_EQ(count(table, "600"), 1) << "killBossScore 500 with bonus 2";
    EXPECT_EQ(count(table, "Rank gear 10"), 1);
    // Ranks 1-6 read the six reward rows; ranks 7 and 8 have none and show 0.
    EXPECT_EQ(count(table, "1200"), 1);
    EXPECT_EQ(count(table, "240"), 1) << "rank 6";
    EXPECT_EQ(count(table, "0"), 3) << "the lose column's first row and ranks 7, 8";
    ASSERT_EQ(exchange->exchangeButtons.size(), 2u);
    // A credit equal to the price is enough: 100 buys the first offer, while the second at 500
    // stays disabled.
    EXPECT_TRUE(exchange->exchangeButtons[0]->isTouchEnabled());
    EXPECT_FALSE(exchange->exchangeButtons[1]->isTouchEnabled());
    {
        SentFrames sent;
        // Called directly, past the disabled button, to show that the layer itself refuses an
        // offer beyond the credit with a toast and no request.
        exchange->exchangeItem(1);
        EXPECT_TRUE(toastShown("tip:50372"));
        EXPECT_TRUE(sent.frames().empty());
    }
    SentFrames sent;
    // Just past the start two seconds away, the clock stands at zero and nothing has been sent
    // yet. The request follows within the next three seconds and must not repeat.
    stepSeconds(2.05);
    EXPECT_NE(findByText(exchange, "00:00"), nullptr) << "at the start itself";
    EXPECT_TRUE(sent.frames().empty());
    stepSeconds(3);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ai"}) << "once";
}

TEST_F(BossScreens, ExchangeCellsGreyWhatIsShortAndShowWhatWasBought) {
    AiReply ai;
    ai.start = kNow + 100;
    ai.credit = 100;
    reply("ai", 0, ai.bytes());
    KTBossLayerExchange* exchange = boss->exchangeLayer();
    ASSERT_NE(exchange, nullptr);
    ASSERT_EQ(exchange->cells.size(), 2u);
    EXPECT_FALSE(exchange->cells[0]->exchangeButton->isGrayScale());
    EXPECT_TRUE(exchange->cells[1]->exchangeButton->isGrayScale()) << "500 is beyond a credit of 100";
    EXPECT_EQ(textOf(findByName(exchange->cells[0].get(), "count")), "2");
    EXPECT_EQ(textOf(findByName(exchange->cells[0].get(), "price")), "Cost 100");
    // The podium's rank rows are coloured, the others white.
    EXPECT_EQ(findByName(exchange->creditTable, "rank1")->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(findByName(exchange->creditTable, "rank4")->getColor(), engine::Color3B::white());

    SentFrames sent;
    stepFrames(1);
    tapNode(exchange->cells[0]->exchangeButton);
    // The search can find several alerts, and the last one is taken as the one just opened. An
    // empty result gives null, which the assertion below catches before the pointer is used.
    auto* alert = findAll<MyAlertView>(root).empty() ? nullptr : findAll<MyAlertView>(root).back();
    ASSERT_NE(alert, nullptr) << "the confirmation";
    alert->pressedTag = 0;
    exchange->AlertViewButtDown(alert);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"am"});
    // The request carries the user's id followed by the id of the offered item, in that order.
    EXPECT_EQ(sent.frames()[0].payload, Wire().i32(root->getUserID()).i32(47001).bytes);
    // The first number is the credit left. With 20 the offer at 100 is out of reach as well, so
    // its button turns grey and stops taking touches.
    reply("am", 0, Wire().i32(20).i32(0).i32(0).bytes);
    EXPECT_EQ(textOf(exchange->creditLabel), "20");
    EXPECT_TRUE(exchange->cells[0]->exchangeButton->isGrayScale());
    EXPECT_FALSE(exchange->cells[0]->exchangeButton->isTouchEnabled());
    auto* shown = dynamic_cast<KTRewardLayer*>(hub->getPopupStack()->lastObject());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->getRewards().size(), 1u);
    EXPECT_EQ(shown->getRewards()[0].id, 47001);
    EXPECT_EQ(shown->getRewards()[0].count, 2) << "the cell's count";
}

TEST_F(BossScreens, PopupListsEightRowsAndTheKillerAsText) {
    AiReply ai;
    ai.rows.clear();
    for (int i = 0; i < 12; ++i) ai.rows.push_back({"p" + std::to_string(i), 1234567});
    reply("ai", 0, ai.bytes());
    Wire ce;
    ce.i32(1);
    std::vector<std::pair<std::string, int>> rows = ai.rows;
    // The killer is the last entry of the board, after the twelve ranked rows. The pipe and the
    // braces in the name must appear literally, and the line expected below ends before the "@".
    rows.push_back({"A|b{5}@123ls2anfmg9", 1999999999});
    board(ce, rows);
    reply("ce", 0, ce.bytes);
    KTBossPopup* popup = boss->popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(findByName(popup, "row8"), nullptr);
    EXPECT_EQ(findByName(popup, "row9"), nullptr);
    EXPECT_EQ(textOf(findByName(popup, "row1")), "1  p0");
    EXPECT_EQ(findByName(popup, "row1")->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(findByName(popup, "row4")->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_NE(findByText(popup, "1234567"), nullptr) << "in full here";
    EXPECT_NE(findByText(popup, "Killed by {12}A|b{5}"), nullptr);

    // No killer: no line.
    reply("ce", 0, Wire().i32(1).i32(2).str("Ann").i32(5).bytes);
    boss->openResultPopup();
    EXPECT_EQ(findByName(boss->popup(), "killer"), nullptr);
}

TEST_F(BossScreens, APanelTapKeepsThePopupATapBesideClosesIt) {
    reply("ai", 0, AiReply().bytes());
    reply("ce", 0, Wire().i32(-1).i32(0).bytes);
    stepSeconds(1);
    KTBossPopup* popup = boss->popup();
    ASSERT_NE(popup, nullptr);
    SentFrames sent;
    tapNode(popup->panel);
    stepFrames(2);
    EXPECT_EQ(boss->popup(), popup);
    // A point in the corner of the window, outside the panel.
    tap(engine::Vec2(2, 2));
    stepFrames(2);
    EXPECT_EQ(boss->popup(), nullptr);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ai"}) << "the fight screen was open";

    // From the exchange screen's result button: closing sends nothing.
    AiReply later;
    later.start = kNow + 100;
    later.result = -1;  // the last activity, as "ai" reports it
    reply("ai", 0, later.bytes());
    boss->exchangeLayer()->leaderButtonDown();
    stepSeconds(1);
    ASSERT_NE(boss->popup(), nullptr);
    // Created after the popup has opened, so it holds only what closing it sends.
    SentFrames none;
    tap(engine::Vec2(2, 2));
    stepFrames(2);
    EXPECT_EQ(boss->popup(), nullptr);
    EXPECT_TRUE(none.frames().empty());
}

}  // namespace
}  // namespace kt::test
