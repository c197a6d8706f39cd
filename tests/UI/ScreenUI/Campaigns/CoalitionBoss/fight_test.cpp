// The coalition boss fight screen: opened by the hall's "vb", its silent refresh, the
// attack and the refresh after it, the hit on a new value, the revive cooldown and the
// paid revive, the inspires, the end of the event with and without a fight running,
// and its leaving on the final ranking.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelBMFont.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/CoalitionBoss/CoalitionBossTestKit.h"

namespace kt::test {
namespace {

using Fight = KTCoalitionBossLayerActive;

// Drives the fight screen through replies and time steps. The screen's requests are read from a
// SentFrames recorder, which is created just before the step under test so that earlier traffic
// does not count.
class CoalitionBossFight : public CoalitionBossTest {
protected:
    // Builds an expected payload: the user ID first, then whatever the request adds.
    Bytes user(const Bytes& rest = {}) const { return Wire().i32(root->getUserID()).raw(rest).bytes; }
};

TEST_F(CoalitionBossFight, HallButtonOpensTheFightOnlyOnASuccessfulReply) {
    hall = KTCoalitionMainInterfaceLayer::create();
    hub->showScreen(hall);
    stepFrames(1);
    {
        SentFrames sent;
        // Set to the other value first, so that the 0 seen below must come from pressing the
        // button.
        m->requestOrigin = 1;
        tapNode(hall->bossButton);
        EXPECT_EQ(sent.codes(), std::vector<std::string>{"vb"});
        EXPECT_EQ(sent.frames()[0].payload, user());
        EXPECT_TRUE(pending("vb")) << "the hall's request waits";
        EXPECT_EQ(m->requestOrigin, 0);
    }
    // A reply with a status other than 0 opens nothing.
    reply("vb", 3);
    EXPECT_EQ(top<Fight>(), nullptr);
    SentFrames sent;
    reply("vb", 0, VbReply().bytes());
    Fight* fight = top<Fight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(hall->bossButtonActive);
    EXPECT_TRUE(hub->getMainScreen() == hall && hall->getParent()) << "the hall stays under it";
    // The screen's first refresh goes at once, silent, as the fight screen's.
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"vb"});
    EXPECT_FALSE(pending("vb"));
    // The fight screen's own refresh has changed the origin, so its reply is not taken for a
    // second opening from the hall.
    EXPECT_EQ(m->requestOrigin, 1);
    // Values from a million up are cut to thousands: 5000000 / 1000 gives "5000k".
    EXPECT_EQ(textOf(fight->bossValueLabel), "5000k");
    EXPECT_EQ(textOf(fight->ownDamageLabel), "40");
    EXPECT_NE(findByText(fight, "Stone King"), nullptr);
    EXPECT_NE(findByPicture(fight, "zd_fang.png"), nullptr);
    EXPECT_NE(findByPicture(fight, "zd_styleBg.png"), nullptr) << "style 12 is a group style";
}

TEST_F(CoalitionBossFight, ValuesAboveAMillionShowInThousands) {
    // The change comes at exactly 1000000; 999999 is still shown in full. The division drops the
    // rest, so 1234567 becomes "1234k" and is not rounded up.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999999, "999999"}, {1000000, "1000k"}, {1234567, "1234k"}, {INT32_MAX, "2147483k"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(Fight::getFormatValue(value), text) << value;
}

TEST_F(CoalitionBossFight, RefreshRunsOnItsIntervalAndHalfASecondAfterAnAttack) {
    Fight* fight = openFight();
    ASSERT_NE(fight, nullptr);
    SentFrames sent;
    // The interval is five seconds here: nothing has gone by 4.9 s, and one request has gone by
    // 5.1 s.
    stepSeconds(4.9);
    EXPECT_EQ(sent.count("vb"), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(sent.count("vb"), 1u);
    sent.clear();
    // Set beforehand to show that starting an attack clears a replay flag left from an earlier
    // battle.
    ReturnWarsProcessData::shared()->isReplay = true;
    fight->fightButtonDown();
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"vc"});
    EXPECT_EQ(root->battleMode, 104);
    EXPECT_FALSE(ReturnWarsProcessData::shared()->isReplay);
    WaitForNetwork::closeAllNetwork();
    stepSeconds(0.55);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"vc", "vb"}));
    // At about 1.55 s after the attack the next regular refresh is not yet due, so a second "vb"
    // could only come from the half-second timer repeating.
    stepSeconds(1);
    EXPECT_EQ(sent.count("vb"), 1u) << "the refresh after an attack goes once";
}

TEST_F(CoalitionBossFight, ZeroIntervalRefreshesEveryThreeSeconds) {
    // Set before the screen opens, because its refresh timer is started then. Zero must not mean a
    // request on every frame.
    m->refreshInterval = 0;
    ASSERT_NE(openFight(), nullptr);
    SentFrames sent;
    stepSeconds(2.9);
    EXPECT_EQ(sent.count("vb"), 0u);
    stepSeconds(0.2);
    EXPECT_EQ(sent.count("vb"), 1u);
}

TEST_F(CoalitionBossFight, HitPlaysOnlyForANewValue) {
    Fight* fight = openFight();
    ASSERT_NE(fight, nullptr);
    // The boss value stays at 5000000 while the player's damage and the ranking change. Only a
    // change of the boss value counts as a hit, so the labels keep their old text.
    VbReply same;
    same.mine = 2000000;
    same.live = {{"S1", "Red", 1}, {"S2", "Blue", 2}, {"S3", "Green", 3}, {"S4", "Grey", 4}};
    reply("vb", 0, same.bytes());
    EXPECT_EQ(fight->hits, 0);
    EXPECT_EQ(textOf(fight->ownDamageLabel), "40") << "no label update without a hit";
    VbReply hit = same;
    // Down by 1000, enough for a hit. The own damage and the ranking that came with it are now
    // shown too.
    hit.value = 4999000;
    reply("vb", 0, hit.bytes());
    EXPECT_EQ(fight->hits, 1);
    EXPECT_EQ(textOf(fight->bossValueLabel), "4999k");
    EXPECT_EQ(textOf(fight->ownDamageLabel), "2000k");
    EXPECT_NE(fight->boss->numberOfRunningActions(), 0u) << "the shake";
    ASSERT_NE(fight->hitEffect, nullptr);
    EXPECT_EQ(fight->rankList->itemTotal, 4);
    engine::Node* first = findByName(fight->rankList, "row0");
    engine::Node* fourth = findByName(fight->rankList, "row3");
    ASSERT_TRUE(first && fourth);
    // The first place has a colour of its own; the fourth is plain white.
    EXPECT_EQ(findByText(first, "1.")->getColor(), engine::Color3B(228, 119, 255));
    EXPECT_EQ(findByText(fourth, "4.")->getColor(), engine::Color3B::white());
    EXPECT_NE(findByText(fourth, "Grey"), nullptr);
    // Each row: rank, the server tip, server, coalition, the damage icon, the damage.
    for (engine::Node* row : {first, fourth}) {
        const std::vector<engine::Node*>& parts = row->getChildren();
        ASSERT_EQ(parts.size(), 6u);
        EXPECT_EQ(textOf(parts[1]), "S");
        EXPECT_EQ(textOf(parts[2]), row == first ? "S1" : "S4");
        auto* icon = dynamic_cast<engine::Sprite*>(parts[4]);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->displayFrame(), nullptr);
        EXPECT_EQ(icon->displayFrame()->getName(), "shanghai.png");
        EXPECT_EQ(textOf(parts[5]), row == first ? "1" : "4");
    }
    stepSeconds(1);
    // The shake moves the boss itself, so it has to end on the stored base position, or the boss
    // would drift with each hit.
    EXPECT_EQ(fight->boss->getPosition(), fight->bossBase) << "the shake ends where it began";
}

TEST_F(CoalitionBossFight, ReviveCooldownSwapsTheButtons) {
    VbReply vb;
    vb.revive = 5;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->reviveButton->isVisible());
    EXPECT_FALSE(fight->fightButton->isVisible());
    EXPECT_EQ(textOf(fight->reviveCountLabel), "Revive in 5 s");
    // Slightly over a second, so that the one-second tick has surely run.
    stepSeconds(1.01);
    EXPECT_EQ(textOf(fight->reviveCountLabel), "Revive in 4 s");
    fight->rebirthButtonDown();
    ASSERT_NE(fight->reviveAlert, nullptr);
    // More than six seconds have now passed on a cooldown of five. The question is still open,
    // although there is nothing left to buy.
    stepSeconds(5);
    EXPECT_FALSE(fight->reviveButton->isVisible());
    EXPECT_TRUE(fight->fightButton->isVisible());
    // Confirmed after the cooldown ran out: nothing is bought.
    SentFrames sent;
    MyAlertView* alert = fight->reviveAlert.get();
    // Tag 0 is the confirming button. The handler is called directly, as the alert would call it.
    alert->pressedTag = 0;
    fight->AlertViewButtDown(alert);
    EXPECT_TRUE(sent.frames().empty());
}

TEST_F(CoalitionBossFight, PaidReviveAttacksAtOnce) {
    VbReply vb;
    vb.revive = 30;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    fight->rebirthButtonDown();
    ASSERT_NE(fight->reviveAlert, nullptr);
    SentFrames sent;
    MyAlertView* alert = fight->reviveAlert.get();
    alert->pressedTag = 0;
    fight->AlertViewButtDown(alert);
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"vd"});
    WaitForNetwork::closeAllNetwork();
    // The reply carries the gold left, 960 of the 1000 set by the fixture. The attack "vc" follows
    // from this reply without another press.
    reply("vd", 0, Wire().i32(960).bytes);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"vd", "vc"}));
    EXPECT_TRUE(fight->fightButton->isVisible());
    EXPECT_FALSE(fight->reviveButton->isVisible());
    EXPECT_EQ(rec()->getGold(), 960);
}

TEST_F(CoalitionBossFight, InspiresPayAndShowTheNewBonus) {
    // With no inspires left, both buttons show the tip and send nothing.
    VbReply none;
    none.inspiresLeft = 0;
    Fight* fight = openFight(none);
    ASSERT_NE(fight, nullptr);
    {
        SentFrames sent;
        fight->goldButtonDown();
        fight->diamondButtonDown();
        EXPECT_TRUE(sent.frames().empty());
        EXPECT_TRUE(toastShown("tip:50371"));
    }
    // The boss value is the same, so this is no hit, yet the three inspires it brings are usable
    // at once.
    reply("vb", 0, VbReply().bytes());
    for (const int currency : {0, 1}) {
        SentFrames sent;
        currency == 0 ? fight->goldButtonDown() : fight->diamondButtonDown();
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"ve"});
        // Both buttons send the same request and differ only in the number after the user ID: 0
        // for the gold button, 1 for the diamond button.
        EXPECT_EQ(sent.frames()[0].payload, user(Wire().i32(currency).bytes));
        WaitForNetwork::closeAllNetwork();
    }
    // The third number is the new bonus and the fourth the inspires left; the labels and the toast
    // take them from here.
    reply("ve", 0, Wire().ints({500, 900, 25, 1}).bytes);
    EXPECT_EQ(textOf(fight->inspireValueLabel), "Bonus 25%");
    EXPECT_EQ(textOf(fight->inspireCountLabel), "Left 1");
    EXPECT_TRUE(toastShown("tip:50370 +25%"));
}

TEST_F(CoalitionBossFight, EndDuringAFightAsksForTheRankingOnceAfterIt) {
    VbReply vb;
    vb.end = kNow + 2;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    m->inFight = true;  // a "vc" record playing
    SentFrames sent;
    // Two seconds past the end. The countdown stops at zero instead of going negative, and the
    // ranking is held back while the fight is playing.
    stepSeconds(4);
    EXPECT_EQ(sent.count("va"), 0u);
    EXPECT_EQ(textOf(fight->countdownLabel), "00:00");
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionBossFightEnded);
    // In order: the fight flag cleared, the ranking asked for, the cooldown reloaded, the
    // refresh started again.
    EXPECT_FALSE(m->inFight);
    EXPECT_EQ(sent.codes(), (std::vector<std::string>{"va", "vb"}));
    WaitForNetwork::closeAllNetwork();
    // The countdown still stands at zero, but the ranking is not asked for again.
    stepSeconds(2);
    EXPECT_EQ(sent.count("va"), 1u);
}

TEST_F(CoalitionBossFight, ACutFightRecordDoesNotHoldTheRankingBack) {
    VbReply vb;
    vb.end = kNow + 2;
    ASSERT_NE(openFight(vb), nullptr);
    // The status is 0 but the record breaks off after one number. If the flag stayed set, the
    // ranking would wait for a message that never comes.
    reply("vc", 0, Wire().i32(3).bytes);
    EXPECT_FALSE(m->inFight) << "nothing plays, so no fight's end would come";
    SentFrames sent;
    stepSeconds(4);
    EXPECT_EQ(sent.count("va"), 1u);
}

TEST_F(CoalitionBossFight, OpenedAfterTheEndAsksForTheRankingAtOnce) {
    VbReply vb;
    vb.end = kNow - 1;
    // Created before the screen opens, because the request is sent during the opening. Only "va"
    // is counted, since "vb" goes out as well.
    SentFrames sent;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(sent.count("va"), 1u);
    EXPECT_EQ(textOf(fight->countdownLabel), "00:00");
}

TEST_F(CoalitionBossFight, CountdownFollowsTheServerClock) {
    VbReply vb;
    // 3700 s are one hour, one minute and 40 seconds, hence "01:01:40".
    vb.end = kNow + 3700;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(textOf(fight->countdownLabel), "01:01:40");
    // A pause of the loop: the next tick reads the clock, not a count of ticks.
    setServerNow(kNow + 3600);
    // The new clock leaves 100 s, and one second passes until the tick: 99 s, shown as "01:39".
    // Below an hour the hours are left out.
    stepSeconds(1.01);
    EXPECT_EQ(textOf(fight->countdownLabel), "01:39");
}

TEST_F(CoalitionBossFight, TheRankingTakesTheFightOffAndClosesTheAlert) {
    VbReply vb;
    vb.revive = 30;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    fight->rebirthButtonDown();
    // Both references outlast the screen's own, so the alert and the fight can still be examined
    // after the ranking has removed them.
    const engine::RefPtr<MyAlertView> alert = fight->reviveAlert;
    ASSERT_NE(alert, nullptr);
    const engine::RefPtr<Fight> keep(fight);
    reply("va", 0, VaReply().bytes());
    EXPECT_TRUE(alert->isClosed());
    EXPECT_FALSE(onStack(fight));
    EXPECT_NE(top<KTCoalitionBossRankLayer>(), nullptr) << "the hall opened it first";
    SentFrames sent;
    // Ten seconds cover two refresh intervals as well as each tick of the countdown and the
    // cooldown.
    stepSeconds(10);
    TMMessageManager::shared()->postMessage(kt::msg::kCoalitionBossFightEnded);
    EXPECT_TRUE(sent.frames().empty()) << "neither a timer nor an observer outlives the screen";
}

TEST_F(CoalitionBossFight, CancelledAlertIsNotTouchedAtTheEnd) {
    VbReply vb;
    vb.revive = 30;
    Fight* fight = openFight(vb);
    ASSERT_NE(fight, nullptr);
    fight->rebirthButtonDown();
    MyAlertView* alert = fight->reviveAlert.get();
    // Tag 1 cancels. The screen must then drop its reference, or the ranking's arrival would try
    // to close an alert that has already been answered.
    alert->pressedTag = 1;
    fight->AlertViewButtDown(alert);
    EXPECT_EQ(fight->reviveAlert, nullptr);
    reply("va", 0, VaReply().bytes());
    EXPECT_NE(top<KTCoalitionBossRankLayer>(), nullptr);
}

}  // namespace
}  // namespace kt::test
