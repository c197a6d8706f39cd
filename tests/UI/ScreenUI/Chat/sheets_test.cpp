// The player detail sheet from the home screen's attribute area (fixture scene file), the
// share-a-hero popup that lives only for the share, and the no-experience badge on the
// experience bar with its one timer.
#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/ScreenUI/Chat/KTShareHeroPopup.h"
#include "Classes/UI/ScreenUI/MyDetail/MyDetailLayer.h"
#include "Classes/widgets/KTNoExpNode.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/PageOfCard.h"
#include "host/JavaSide.h"
#include "tests/UI/ScreenUI/Chat/ChatTestKit.h"

namespace kt::test {
namespace {

// Drives the home screen's detail sheet, the hero share and the no-experience badge, and reads
// back what they show. The sheet and badge tests write figures into the shared player record, act
// by taps or record calls, then step frames and compare label texts. The fixture installs its own
// static tables and pins the server time before a test starts, so that countdowns come out as
// exact texts. The badge tests build on the same fixture and give their end times relative to
// now_, which setNow keeps in step with the record.
class SheetsTest : public ChatTest {
protected:
    void SetUp() override {
        // The base must run first: the clock and the writable store used below are set up by it
        // and not here.
        ChatTest::SetUp();
        // Every level row gets stamina and energy maxima; the scene file comes along.
        std::map<std::string, Json::Value> tables = hubTablesWith("chat", {"config", "tip"});
        tables["hero"] = readJson(fixturePath("hub") + "/localization_EN/static/hero.json");
        Json::Value user = readJson(fixturePath("hub") + "/localization_EN/static/user.json");
        // With the same maxima on each row, 50 energy and 20 stamina count as full at whatever
        // level a test sets.
        for (Json::Value& row : user) {
            row["maxEnergy"] = 50;
            row["maxStamina"] = 20;
        }
        tables["user"] = user;
        tables["gb.xml"] = readText(fixturePath("chat") + "/gb.xml");
        installStatic(tables);
        writable->write("ccb/detail.ccbi", readText(fixturePath("mydetail") + "/ccb/detail.ccbi"));
        setNow(1700000000);
    }
    // Pins the server time to the given second. The uptime is recorded with it because the current
    // time is the pinned second plus the uptime passed since; setting one without the other would
    // shift each countdown. now_ keeps the last pinned second and does not move as frames are
    // stepped.
    void setNow(int now) {
        ReturnBaseData::instance()->set_serverSeconds(now);
        ReturnBaseData::instance()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
        now_ = now;
    }
    MyDetailLayer* openDetail() {
        const engine::Rect r = worldRect(VillageLayer::existing()->getProfileButton());
        // The touch lands 5 above the lower edge of the profile button's area, at a fixed 20 from
        // the left, rather than at its centre.
        tap({20, r.getMinY() + 5});
        stepFrames(2);
        // Gives null when the top screen is not a detail sheet, so callers assert on the result
        // before they use it.
        return dynamic_cast<MyDetailLayer*>(hub->getScreenStack()->lastObject());
    }
    std::string shown(MyDetailLayer* d, const char* name) const {
        engine::LabelTTF* l = d->label(name);
        return l ? l->getString() : "<none>";
    }
    static ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    int now_ = 0;
};

// ---- the detail sheet ------------------------------------------------------------------------

TEST_F(SheetsTest, TheDetailSheetShowsTheRecordsFiguresAndRates) {
    root->setUserID(777);
    rec()->getBaseDataJson()["nickName"] = "Ann";
    // 149 is the last level that still shows figures; the next test covers 150.
    setLevel(149);
    rec()->setExp(1234);
    rec()->setGold(88);
    rec()->setSilver(9000);
    rec()->setTotalAttBattles(3);
    rec()->setAttBattleWins(1);
    rec()->setTotalDefensiveBattles(0);
    rec()->setvip_level(4);
    MyDetailLayer* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown(d, "nameLabel"), "Ann");
    EXPECT_EQ(shown(d, "idLabel"), "777");
    EXPECT_EQ(shown(d, "levelLabel"), "149");
    EXPECT_EQ(shown(d, "expLabel"), "1234/" + std::to_string(rec()->getCurrentLevelMaxExp()));
    EXPECT_EQ(shown(d, "goldLabel"), "88");
    EXPECT_EQ(shown(d, "silverLabel"), "9000");
    // One win in three attacks is 33.3 percent, shown as a whole number.
    EXPECT_EQ(shown(d, "attRateLabel"), "33%");
    // No defensive battle has been fought, so there is no rate to work out and the label must not
    // show a percentage.
    EXPECT_EQ(shown(d, "defRateLabel"), "N/A");
    EXPECT_EQ(shown(d, "buildAttLabel").back(), '%');
    EXPECT_NE(findByText(d, "VIP: 4"), nullptr);
    EXPECT_EQ(findByName(d, "vip_info_tag_node"), nullptr);
    // The name moved 10 to the left of its place in the file, the id 10 to the right.
    EXPECT_FLOAT_EQ(d->label("nameLabel")->getPositionX(), 90 - 10);
    EXPECT_FLOAT_EQ(d->label("idLabel")->getPositionX(), 240 + 10);
    // With the anchor at 0 the position is the name's left edge, so a longer name grows to the
    // right only.
    EXPECT_FLOAT_EQ(d->label("nameLabel")->getAnchorPoint().x, 0);
}

TEST_F(SheetsTest, FromLevel150TheExperienceReadsMax) {
    setLevel(150);
    MyDetailLayer* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown(d, "expLabel"), "MAX");
}

TEST_F(SheetsTest, FullStaminaAndEnergyShowNoCountdownAndRefreshTheirCountsEachSecond) {
    // These equal the maxima written in SetUp, which is what makes both count as full.
    rec()->setEnergy(50);
    rec()->setStamina(20);
    MyDetailLayer* d = openDetail();
    ASSERT_NE(d, nullptr);
    for (const char* name : {"energyNextLabel", "energyAllLabel", "staminaNextLabel", "staminaAllLabel"})
        EXPECT_EQ(shown(d, name), "--:--:--") << name;
    EXPECT_EQ(shown(d, "energyLabel"), "50/50");
    // A change made behind the sheet's back shows at the next tick while both are full.
    rec()->getBaseDataJson()["energy"] = 50;
    rec()->getBaseDataJson()["stamina"] = 20;
    // No refresh would write this text, so reading 50/50 afterwards proves that the tick rewrote
    // the label.
    d->label("energyLabel")->setString("stale");
    // Slightly more than a second, so that one tick surely falls inside the step.
    stepSeconds(1.05);
    EXPECT_EQ(shown(d, "energyLabel"), "50/50");
}

TEST_F(SheetsTest, WhileBothRecoverTheCountdownsTickAndTheCountsStay) {
    rec()->setEnergy(48);
    // A point of energy takes 60 seconds here. Ten have passed, which leaves 50 for the next
    // point, and the second missing point adds 60 more: 110 seconds, or 01:50.
    rec()->getBaseDataJson()["energy_last_recovery_time"] = now_ - 10;
    rec()->setStamina(19);
    // One stamina point is missing and its recovery starts now, so the whole two minutes are left.
    rec()->getBaseDataJson()["stamina_last_recovery_time"] = now_;
    MyDetailLayer* d = openDetail();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(shown(d, "energyNextLabel"), "00:50");
    EXPECT_EQ(shown(d, "energyAllLabel"), "01:50");
    EXPECT_EQ(shown(d, "staminaNextLabel"), "02:00");
    d->label("energyLabel")->setString("kept");
    // Server time runs with the game clock.
    stepSeconds(5.5);
    EXPECT_EQ(shown(d, "energyNextLabel"), "00:45");
    EXPECT_EQ(shown(d, "energyLabel"), "kept") << "no refresh until one of them is full";
}

TEST_F(SheetsTest, ARenameUpdatesTheNameInPlace) {
    rec()->getBaseDataJson()["nickName"] = "Old";
    MyDetailLayer* d = openDetail();
    ASSERT_NE(d, nullptr);
    rec()->getBaseDataJson()["nickName"] = "New";
    // Writing the JSON directly tells nobody, so the message is posted by hand. The label is read
    // with no frame stepped between, so the sheet has to update while the message is delivered.
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    EXPECT_EQ(shown(d, "nameLabel"), "New");
    tapNode(d->getVipButton());
    stepFrames(2);
    EXPECT_EQ(topName(hub), "ScreenVIP");
}

// ---- sharing a hero --------------------------------------------------------------------------

TEST_F(SheetsTest, TheSharePopupHoldsTheCardOverTwoPicturesOnTheYellowPanel) {
    // The popup is never put on a parent here, so this reference is what keeps it alive through
    // the checks.
    engine::RefPtr<KTShareHeroPopup> p(KTShareHeroPopup::create(10101, 1));
    ASSERT_NE(p.get(), nullptr);
    EXPECT_EQ(p->getType(), 2);
    const engine::Vec2 mid(win().width / 2, win().height / 2);
    engine::Node* glow = findByPicture(p.get(), "publicEffect03.png");
    engine::Node* banner = findByPicture(p.get(), "wx_caicaicai.png");
    auto cards = findAll<PageOfCard>(p.get());
    ASSERT_TRUE(glow && banner);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(glow->getPosition(), mid);
    EXPECT_EQ(banner->getPosition(), mid + engine::Vec2(0, 150));
    EXPECT_EQ(cards[0]->getPosition(), mid);
    const auto& c = p->getChildren();
    // Children of equal order are drawn in list order, so the later one covers the earlier.
    EXPECT_LT(std::find(c.begin(), c.end(), banner), std::find(c.begin(), c.end(), cards[0])) << "the card lies above";
}

TEST_F(SheetsTest, SharingAHeroLeavesNothingOnScreen) {
    // No frame is stepped after this call: the popup has to be built, shared and gone by the time
    // it returns.
    KTShareManager::shared()->shareHero(10101, 1);
    EXPECT_EQ(host::JavaSide::shared()->callsOf("TMShareShareLink").size(), 1u);
    EXPECT_TRUE(findAll<KTShareHeroPopup>(root).empty());
    EXPECT_EQ(popupName(hub), "none");
}

// ---- the no-experience badge -----------------------------------------------------------------

class NoExpBadgeTest : public SheetsTest {
protected:
    // Finds the badge whether it is visible or not, and gives null if there is none under the
    // root.
    KTNoExpNode* badge() const {
        auto all = findAll<KTNoExpNode>(root);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(NoExpBadgeTest, AnEndTimeInThePastHidesTheBadgeWithNoTimer) {
    rec()->updateNoExpTimeData(now_ - 5);
    ASSERT_NE(badge(), nullptr);
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_FALSE(badge()->isRunning());
}

TEST_F(NoExpBadgeTest, OneSecondAheadShowsTheLastSecondThenHides) {
    rec()->updateNoExpTimeData(now_ + 1);
    ASSERT_TRUE(badge()->isVisible());
    EXPECT_EQ(badge()->getLabel()->getString(), "00:01");
    // Moves server time past the end by hand; the step after it lets the running timer notice and
    // stop itself.
    setNow(now_ + 1);
    stepSeconds(1.05);
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_FALSE(badge()->isRunning());
}

TEST_F(NoExpBadgeTest, ASecondEndTimeStartsNoSecondTimer) {
    rec()->updateNoExpTimeData(now_ + 100);
    rec()->updateNoExpTimeData(now_ + 100);
    ASSERT_TRUE(badge()->isRunning());
    // One tick a second: the label follows the clock, and a second timer would not change
    // that, so count the ticks through the label's rewrites.
    int rewrites = 0;
    std::string last = badge()->getLabel()->getString();
    for (int f = 0; f < 60 * 3; ++f) {
        if (f % 60 == 0) setNow(now_ + 1);
        // The mark is put back before each frame, so the count is of frames that rewrote the
        // label: 180 frames at 60 a second give three.
        badge()->getLabel()->setString("x");
        stepFrames(1);
        if (badge()->getLabel()->getString() != "x") ++rewrites;
    }
    EXPECT_EQ(rewrites, 3);
    EXPECT_NE(last, badge()->getLabel()->getString());
}

TEST_F(NoExpBadgeTest, EndingTheStateForGoldSendsUgAndTheReplyHidesTheBadge) {
    rec()->setGold(100);
    rec()->updateNoExpTimeData(now_ + 600);
    tapNode(badge()->getButton());
    MyAlertView* alert = nullptr;
    // Closed alerts can still hang under the root, so only an open one is taken, the last if there
    // are several.
    for (MyAlertView* a : findAll<MyAlertView>(root))
        if (!a->isClosed()) alert = a;
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTag, "cancelNoExpState");
    EXPECT_EQ(alert->getMessages().at(0), "End the no-experience state for 20 gold?");
    SentFrames sent;
    tapNode(alert->getConfirmButton());
    ASSERT_EQ(sent.count("ug"), 1u);
    // Result 0 accepts the request, and the number is the gold left: 100 less the price of 20. The
    // record takes its gold from this reply.
    dispatchReply("ug", 0, Wire().i32(80).bytes);
    EXPECT_EQ(rec()->getGold(), 80);
    EXPECT_FALSE(badge()->isVisible());
    EXPECT_FALSE(badge()->isRunning());
}

TEST_F(NoExpBadgeTest, ARefusedUgLeavesTheBadgeCounting) {
    rec()->updateNoExpTimeData(now_ + 600);
    // A result other than 0 must leave the state alone, although the reply has the same code and
    // shape as an accepted one.
    dispatchReply("ug", 1, Wire().i32(0).bytes);
    EXPECT_TRUE(badge()->isVisible());
    EXPECT_TRUE(badge()->isRunning());
}

}  // namespace
}  // namespace kt::test
