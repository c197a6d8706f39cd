// The attribute bar: what each kind draws from the player record, the redraw on the frame
// after message 6, the label rebuild every second and the value/countdown alternation on the stepped
// clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/KTNoExpNode.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Scheduler.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMProgressBar.h"
#include "framework/TMUtils.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Gives each test a player record with known values. Tests change it through doc() and then post
// the values-changed message, since writing to the record alone does not redraw a control that is
// already shown.
class AttributeBarTest : public CardTest {
protected:
    void SetUp() override {
        // This has to run first: it resets the player record and drops unused textures, so the
        // sizes and values below must come after it.
        CardTest::SetUp();
        pictures.set("barBgEffect.png", {120, 24});
        pictures.set("energyFont.png", {20, 20});
        pictures.set("expBarBg2.png", {80, 10});
        pictures.set("newExpBarBg.png", {160, 60});
        pictures.set("common_gold.png", {16, 16});
        Json::Value& d = doc();
        d["level"] = 1;
        d["energy"] = 20;
        d["stamina"] = 20;
        d["exp"] = 40;
        d["silver"] = 123456;
        d["gold"] = 99999;
        d["vip_level"] = 0;
        d["serverSeconds"] = 10000;
        // Ties server second 10000 to the present uptime, so server time moves on with the clock
        // from there. An end time of 10002 is then two seconds away.
        d["serverSecondsRecordTime"] = static_cast<int>(TMGetSystemUpTime());
        // 100 s into a 300 s energy interval.
        d["energy_last_recovery_time"] = 9900;
        // With 100 of 300 seconds gone, the countdown starts at 200 seconds.
        d["stamina_last_recovery_time"] = 9900;
    }
    // On the stage, so that it observes and times.
    KTAttributeControl* shown(int kind, engine::Color3B colour = engine::Color3B::white()) {
        KTAttributeControl* c = KTAttributeControl::createWithAttr(kind, colour);
        // The root layer keeps the control alive from here; a test that takes it off and puts it
        // back has to hold a reference of its own.
        root->addChild(c);
        return c;
    }
    // True when at least one of the three callbacks is scheduled for this control, so a false
    // result means that none of them is running.
    static bool timed(KTAttributeControl* c) {
        engine::Scheduler* s = engine::Director::shared()->getScheduler();
        return s->isScheduled(engine::selector(&KTAttributeControl::_updateTimer), c) ||
               s->isScheduled(engine::selector(&KTAttributeControl::_progressMode), c) ||
               s->isScheduled(engine::selector(&KTAttributeControl::_countdownMode), c);
    }
    // Works out the expected text from the record at the moment of the call, so it must be
    // compared without stepping the clock in between.
    std::string countdownNow() const {
        return TMStringFromSecondsClockStyle(
            static_cast<unsigned>(ReturnBaseData::instance()->getCountDownSecondsToNextEnergyRecovery()));
    }
};

TEST_F(AttributeBarTest, EnergyBarShowsValueAndAlternatesWithTheCountdown) {
    KTAttributeControl* c = shown(0);
    ASSERT_NE(c->bar, nullptr);
    EXPECT_EQ(c->getContentSize(), engine::Size(120, 24));
    EXPECT_EQ(c->bar->getProgress(), 20);
    // The 50 comes from the fixture's static data, not from the record, which holds just the
    // present energy.
    EXPECT_EQ(c->bar->getProgressMax(), 50);
    EXPECT_EQ(textOf(c->valueLabel), "20/50");
    EXPECT_TRUE(c->valueLabel->isVisible());
    EXPECT_FALSE(c->countdownLabel->isVisible());
    EXPECT_EQ(textOf(c->countdownLabel), countdownNow());
    EXPECT_TRUE(timed(c));

    // Every second the labels are made again; the countdown follows the clock.
    engine::RefPtr<engine::LabelTTF> before(c->valueLabel);  // held, so a new one cannot reuse its address
    // The extra 0.05 s carries the clock past the one-second tick, so the check does not sit on
    // its edge.
    stepSeconds(1.05);
    EXPECT_NE(c->valueLabel, before.get());
    EXPECT_EQ(textOf(c->countdownLabel), countdownNow());

    // Times counted from the control's creation, half a second to either side of the switches near
    // 7, 10 and 17 s: about 7 s of value, then 3 s of countdown.
    struct Moment {
        double at;
        bool countdown;
    } moments[] = {{6.5, false}, {7.5, true}, {9.5, true}, {10.5, false}, {16.5, false}, {17.5, true}};
    double now = 1.05;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        // Steps only the difference to the previous moment: the first round moves on by 6.5 - 1.05
        // = 5.45 s.
        stepSeconds(m.at - now);
        now = m.at;
        // The labels are remade every second, so they are read through the control each time, and
        // a new label has to take over the visibility of the present phase.
        EXPECT_EQ(c->countdownShowing, m.countdown);
        EXPECT_EQ(c->countdownLabel->isVisible(), m.countdown);
        EXPECT_EQ(c->valueLabel->isVisible(), !m.countdown);
    }
    // Leaving the stage stops the timers.
    c->removeFromParent();
    EXPECT_FALSE(timed(c));
}

TEST_F(AttributeBarTest, FullEnergyNeverShowsTheCountdown) {
    // Set before the control is made, so the first drawing already sees full energy and no message
    // is needed.
    doc()["energy"] = 50;
    KTAttributeControl* c = shown(0);
    stepSeconds(25);
    EXPECT_FALSE(c->countdownShowing);
    EXPECT_TRUE(c->valueLabel->isVisible());
    EXPECT_EQ(textOf(c->valueLabel), "50/50");
}

TEST_F(AttributeBarTest, MessageSixShowsTheLastValuesOnTheNextFrameAndKeepsTheCountdownFlag) {
    KTAttributeControl* energy = shown(0);
    KTAttributeControl* gold = shown(4, engine::Color3B(47, 17, 3));
    // 7.5 s falls into the countdown phase, which the redraw below must not start over.
    stepSeconds(7.5);
    ASSERT_TRUE(energy->countdownShowing);
    // A reply changes the record several times in one frame: the last values are shown.
    for (int e : {25, 28, 31}) {
        doc()["energy"] = e;
        doc()["gold"] = 10 * e;
        TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    }
    doc()["gold"] = 250000;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    // Posting only marks the control; the drawing waits for the frame. Every control on the stage
    // is marked whatever value changed, so the gold-only post reaches the energy bar as well.
    EXPECT_TRUE(energy->isUpdatePending());
    stepFrames(1);
    EXPECT_FALSE(energy->isUpdatePending());
    EXPECT_FALSE(gold->isUpdatePending());
    EXPECT_EQ(textOf(energy->valueLabel), "31/50");
    EXPECT_EQ(energy->bar->getProgress(), 31);
    EXPECT_TRUE(energy->countdownShowing);
    EXPECT_TRUE(energy->countdownLabel->isVisible());
    EXPECT_FALSE(energy->valueLabel->isVisible());
    ASSERT_NE(gold->goldLabel, nullptr);
    // The loop left 10 * 31 = 310, then 250000 replaced it before the frame, so 310 is never
    // drawn.
    EXPECT_EQ(textOf(gold->goldLabel), "250K");
    EXPECT_EQ(gold->goldLabel->getColor(), engine::Color3B(47, 17, 3));
}

TEST_F(AttributeBarTest, ChangesWithinAFrameDrawOnlyWhatTheLastOneNeeds) {
    KTAttributeControl* panel = shown(2);
    ASSERT_NE(panel->expBar, nullptr);
    // The name marks this very bar object; a bar built anew would not carry it.
    panel->expBar->setName("drawn first");
    // The last level passed and taken back within the frame: the panel is set in place.
    doc()["level"] = 3;
    // Drawn at once, level 3 would swap the bar for the MAX text, and level 2 would then need a
    // new bar.
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    doc()["level"] = 2;
    doc()["exp"] = 55;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    stepFrames(1);
    ASSERT_NE(panel->expBar, nullptr);
    EXPECT_EQ(panel->expBar->getName(), "drawn first");
    EXPECT_EQ(panel->expBar->getProgress(), 55);
    EXPECT_EQ(textOf(panel->levelLabel), "2");
    EXPECT_EQ(findByText(panel, "MAX"), nullptr);
}

TEST_F(AttributeBarTest, AChangeToldJustBeforeLeavingIsShownOnReturn) {
    KTAttributeControl* silver = shown(3);
    // The root layer would otherwise let go of the last reference on removal, and the control is
    // added again below.
    const engine::RefPtr<KTAttributeControl> keep(silver);
    doc()["silver"] = 4321;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    silver->removeFromParentAndCleanup(false);
    stepFrames(2);
    // Off the stage the pending change is not drawn, so the old 123456 still shows in its short
    // form. Coming back must not lose the change.
    EXPECT_EQ(textOf(silver->silverLabel), "123K");
    root->addChild(silver);
    stepFrames(1);
    EXPECT_EQ(textOf(silver->silverLabel), "4321");
    EXPECT_FALSE(silver->isUpdatePending());
}

TEST_F(AttributeBarTest, AmountsShowTheirValuesAndScheduleNothing) {
    doc()["credit"] = 7;
    struct Case {
        int kind;
        std::string text;
    } cases[] = {{3, "123K"},
                 {4, "99999"},
                 {5, std::to_string(rec()->getTotalAttack())},
                 {6, std::to_string(rec()->getTotalDefense())},
                 {7, "7"}};
    // The controls pile up on the root layer, but each search starts at its own control and so
    // finds one amount.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        KTAttributeControl* c = shown(k.kind);
        auto amounts = findAll<MyMoneyNumLabel>(c);
        ASSERT_EQ(amounts.size(), 1u);
        EXPECT_EQ(textOf(amounts[0]), k.text);
        EXPECT_FALSE(timed(c));
        EXPECT_EQ(c->bar, nullptr);
    }
    KTAttributeControl* gold = shown(4);
    EXPECT_EQ(gold->goldIcon->getPictureName(), "common_gold.png");
    // Icon 16 high, its left edge at 0; the amount right after it.
    EXPECT_TRUE(near(gold->goldIcon->getPosition(), engine::Vec2(0, 8)));
    EXPECT_TRUE(near(gold->goldLabel->getPosition(), engine::Vec2(16, 8)));
}

TEST_F(AttributeBarTest, UnknownKindDrawsAndSchedulesNothing) {
    KTAttributeControl* c = shown(8);
    // No child is made for a kind that the control does not know, and the message afterwards must
    // take the redraw path without adding one.
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_FALSE(timed(c));
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    stepFrames(1);
    EXPECT_EQ(c->getChildrenCount(), 0u);
}

TEST_F(AttributeBarTest, LevelPanelShowsVipGreyAndMaxAtTheLastLevel) {
    doc()["nickName"] = "Ann";
    KTAttributeControl* panel = shown(2);
    auto vips = findAll<engine::LabelBMFont>(panel);
    ASSERT_FALSE(vips.empty());
    EXPECT_EQ(textOf(vips[0]), "VIP:0");
    EXPECT_TRUE(vips[0]->isGrayScale());
    auto bars = findAll<TMProgressBar>(panel);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0]->getProgress(), 40);
    EXPECT_EQ(bars[0]->getProgressMax(), 100);
    EXPECT_EQ(findByText(panel, "MAX"), nullptr);
    // The badge node is there even when no such state is running.
    EXPECT_EQ(findAll<KTNoExpNode>(panel).size(), 1u);
    EXPECT_FALSE(timed(panel));

    doc()["level"] = 3;
    doc()["vip_level"] = 2;
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    stepFrames(1);
    EXPECT_TRUE(findAll<TMProgressBar>(panel).empty());
    EXPECT_NE(findByText(panel, "MAX"), nullptr);
    EXPECT_NE(findByText(panel, "3"), nullptr);
    // Searched for again, because the redraw may have replaced the labels found before.
    vips = findAll<engine::LabelBMFont>(panel);
    EXPECT_EQ(textOf(vips[0]), "VIP:2");
    EXPECT_FALSE(vips[0]->isGrayScale());
}

TEST_F(AttributeBarTest, NoExperienceBadgeCountsDownAndHides) {
    // The end time is in server seconds: 10002 against the present 10000 leaves two.
    rec()->updateNoExpTimeData(10002);
    KTAttributeControl* panel = shown(2);
    KTNoExpNode* badge = findAll<KTNoExpNode>(panel).front();
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(badge->isRunning());
    EXPECT_EQ(textOf(badge->getLabel()), TMStringFromSecondsClockStyle(2));
    // Pressed, it offers to end the state for the configured gold.
    tapNode(badge->getButton());
    auto alerts = onRoot<MyAlertView>();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->alertTag, "cancelNoExpState");
    EXPECT_EQ(alerts[0]->getMessages().front(), "End it for 30 gold?");
    // Closed without an answer, so the state goes on and the badge keeps counting.
    alerts[0]->closeAlertView();
    stepSeconds(1.05);
    EXPECT_EQ(textOf(badge->getLabel()), TMStringFromSecondsClockStyle(1));
    stepSeconds(1);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(badge->isRunning());
    // A new end time (an item use, told twice) shows it again, counting from that time.
    rec()->updateNoExpTimeData(10060);
    rec()->updateNoExpTimeData(10060);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(badge->isRunning());
    const std::string shown = textOf(badge->getLabel());
    stepSeconds(1.02);
    // About 3.07 s have passed since server second 10000, so the clock reads 10003 and 10060 -
    // 10003 = 57 remain.
    EXPECT_EQ(textOf(badge->getLabel()), TMStringFromSecondsClockStyle(57));
    EXPECT_NE(textOf(badge->getLabel()), shown);
}

TEST_F(AttributeBarTest, EndingTheNoExperienceStateCostsGold) {
    // The hub has to exist here, as the top-up offer and the clean-up below use it.
    root->setGameState(GameLayer::kStateMainGame);
    ReturnCommandData::installRoutes();
    // The sent codes are compared as an exact list, so the heartbeat is stopped beforehand.
    KTServer::shared()->stopHeartBeat();
    rec()->updateNoExpTimeData(10600);
    doc()["gold"] = 29;  // the end costs 30
    KTAttributeControl* panel = shown(2);
    KTNoExpNode* badge = findAll<KTNoExpNode>(panel).front();
    // Presses the badge and confirms its offer. Closed alerts stay on the root layer for a short
    // while, so they are skipped along with alerts of another tag. A failed assertion leaves only
    // the lambda, not the test.
    auto confirmOffer = [&] {
        tapNode(badge->getButton());
        MyAlertView* offer = nullptr;
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            if (!a->isClosed() && a->alertTag == "cancelNoExpState") offer = a;
        }
        ASSERT_NE(offer, nullptr);
        tapNode(offer->getConfirmButton());
        stepFrames(2);
    };
    {
        // The inner block ends this recorder before the second one is made.
        SentFrames sent;
        confirmOffer();
        EXPECT_TRUE(sent.frames().empty());
        // Short of gold: the top-up offer instead.
        bool topUp = false;
        for (MyAlertView* a : onRoot<MyAlertView>()) topUp |= !a->isClosed() && a->alertTag == "title1";
        EXPECT_TRUE(topUp);
        // What is still open would take the next touch on the badge, so popups and alerts are
        // cleared before the second try.
        ScreenUI::instance()->removeAllGameLayerChildren();
        for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
        stepFrames(2);
    }
    doc()["gold"] = 100;
    SentFrames sent;
    confirmOffer();
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"ug"});

    // A result other than 0 changes nothing. The gold is still 100, which also shows that sending
    // the request does not subtract the price.
    dispatchReply("ug", 5);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(rec()->getGold(), 100);
    dispatchReply("ug", 0);  // cut: no gold
    EXPECT_TRUE(badge->isVisible());
    // The body carries the new total, 100 - 30 = 70, and the record takes it over as it is; only
    // this complete reply ends the state.
    dispatchReply("ug", 0, Wire().i32(70).bytes);
    EXPECT_EQ(rec()->getGold(), 70);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(badge->isRunning());
}

}  // namespace
}  // namespace kt::test
