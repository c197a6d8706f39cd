// The not-enough popup: the check of each resource type, the gold top-up offer, the daily
// limit and the VIP offer, the use and purchase requests, the refresh after their replies
// and the popup's touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMUtils.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

using kt::services::WireReader;

// Works without a server: requests are captured with SentFrames and replies are handed in through
// dispatchReply. The starting amounts set here are what the expected limits and labels below are
// worked out from.
class NotEnoughTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        pictures.set("bg_dark.png", {400, 300});
        pictures.set("bg_yellow.png", {360, 280});
        pictures.set("squadCellBg02.png", {80, 20});
        pictures.set("squadCellBg03.png", {70, 18});
        pictures.set("publicBgEffect.png", {200, 60});
        pictures.set("bg_shiyong.png", {50, 24});
        pictures.set("bg_goumai.png", {50, 24});
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        ASSERT_NE(hub, nullptr);
        // Several tests compare the full list of sent codes, so a heartbeat frame must not slip in
        // between.
        KTServer::shared()->stopHeartBeat();
        ReturnCommandData::installRoutes();
        Json::Value& d = doc();
        d["level"] = 1;
        d["energy"] = 20;
        d["stamina"] = 10;
        d["silver"] = 100;
        d["gold"] = 50;
        d["vip_level"] = 0;
        d["energy_recovery_item_used_today"] = 0;
        d["stamina_recovery_item_used_today"] = 0;
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        stepFrames(2);
        CardTest::TearDown();
    }
    static NotEnoughLayer* popup() { return NotEnoughLayer::existing(); }
    // Being alive and being on the stack are separate: a closed popup can exist until the
    // autorelease pool is drained. The first test also keeps a null pointer away from the stack
    // lookup.
    bool popupShown() const { return popup() && hub->getPopupStack()->containsObject(popup()); }
    std::vector<MyAlertView*> openAlerts() const {
        std::vector<MyAlertView*> out;
        for (MyAlertView* a : onRoot<MyAlertView>()) {
            if (!a->isClosed()) out.push_back(a);
        }
        return out;
    }
    // Gives the last open alert in tree order, or null when there is none.
    MyAlertView* lastAlert() const {
        auto a = openAlerts();
        return a.empty() ? nullptr : a.back();
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    // Taps one of the alert's two buttons and lets two frames pass. A null alert fails here, but
    // that ends only this helper; the calling test runs on.
    void press(MyAlertView* alert, bool confirm) {
        ASSERT_NE(alert, nullptr);
        tapNode(confirm ? alert->getConfirmButton() : alert->getCancelButton());
        stepFrames(2);
    }
    // Gives the player a stack of an item. The row is keyed by the stack's own id, propsId, while
    // item names the kind. Use requests carry the first and purchase requests the second, so tests
    // keep the two numbers apart.
    void own(int item, int count, int propsId) {
        doc()["propsListJson"][std::to_string(propsId)] =
            json("{\"props_id\": " + std::to_string(propsId) + ", \"props_index\": " + std::to_string(item) +
                 ", \"props_count\": " + std::to_string(count) + "}");
    }
    // Opens the popup of a type through a failing check.
    void openShort(int type) {
        // Indexed by type, so only types 0 to 3 may be passed. Each amount is far above what the
        // fixture gives the player, which makes the check fail and open the popup.
        const int amounts[] = {1000, 1000, 100000, 100000};
        ASSERT_FALSE(NotEnoughLayer::openNotEnougnNotice(type, amounts[type]));
        ASSERT_TRUE(popupShown());
        stepFrames(30);
    }
    static std::string countOn(NotEnoughCell* cell) { return cell && cell->countLabel ? textOf(cell->countLabel) : ""; }
    // The cell in the large view of the selected item. It is null without a popup or large view,
    // but a large view is expected to contain at least one cell.
    static NotEnoughCell* largeCell() {
        return popup() && popup()->largeView ? findAll<NotEnoughCell>(popup()->largeView).front() : nullptr;
    }
    static std::string actionPicture() {
        auto* normal = dynamic_cast<engine::Sprite*>(popup()->actionItem->getNormalImage());
        return normal ? normal->getPictureName() : "";
    }

    ScreenUI* hub = nullptr;
};

// Walks both sides of each limit: with 20 energy, needing 20 passes and needing 21 opens the
// popup. Types 4 and 7 pass even at 1000000. A shortage of gold opens the popup without item cells
// and with an alert instead.
TEST_F(NotEnoughTest, EachTypeChecksItsAmount) {
    struct Case {
        int type;
        int amount;
        bool enough;
        int firstItem;  // 0: no item cells
        const char* alertTag;
    } cases[] = {
        {0, 20, true, 0, nullptr},      {0, 21, false, 47100, nullptr}, {1, 10, true, 0, nullptr},
        {1, 11, false, 47102, nullptr}, {2, 100, true, 0, nullptr},     {2, 101, false, 47104, nullptr},
        {3, 50, true, 0, nullptr},      {3, 51, false, 0, "title1"},    {4, 1000000, true, 0, nullptr},
        {7, 1000000, true, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " amount " << c.amount);
        EXPECT_EQ(NotEnoughLayer::openNotEnougnNotice(c.type, c.amount), c.enough);
        EXPECT_EQ(popupShown(), !c.enough);
        if (!c.enough) {
            EXPECT_EQ(popup()->firstItemId, c.firstItem);
            // The gold popup has no cells, so cellAt gives null there.
            EXPECT_EQ(popup()->cellAt(0) != nullptr, c.firstItem != 0);
            if (c.firstItem) {
                EXPECT_EQ(popup()->cellAt(1)->getItemId(), c.firstItem + 1);
            }
        }
        MyAlertView* alert = lastAlert();
        EXPECT_EQ(alert ? alert->alertTag : "", c.alertTag ? c.alertTag : "");
        if (alert) {
            alert->closeAlertView();
            EXPECT_EQ(alert->getMessages().front(), "Not enough gold");
        }
        // Clears the popup and alert after each case, so that the next one starts with an empty
        // stack.
        hub->removeAllGameLayerChildren();
        stepFrames(2);
        engine::AutoreleasePool::drain();
        // The popup goes with the stack; the next opening builds a new one.
        EXPECT_EQ(popup(), nullptr);
    }
}

TEST_F(NotEnoughTest, PopupShowsItsTypeAndStartsOnTheFirstItem) {
    // One use already made leaves 2 of the 3 daily uses at VIP level 0.
    doc()["energy_recovery_item_used_today"] = 1;
    // Only the second item is owned, yet the popup must still start on the first. This also puts
    // an owned and an unowned card side by side.
    own(47101, 2, 901);
    openShort(0);
    NotEnoughLayer* p = popup();
    EXPECT_EQ(textOf(p->title), "Energy items");
    EXPECT_EQ(textOf(p->remainingLabel), "2");
    EXPECT_EQ(textOf(p->firstAmountLabel), "20/50");
    EXPECT_FALSE(p->secondFrame->isVisible());
    EXPECT_EQ(p->selectedItemId, 47100);
    EXPECT_TRUE(p->cellAt(0)->card->selectionFrame->isVisible());
    EXPECT_FALSE(p->cellAt(1)->card->selectionFrame->isVisible());
    // Not owned: the small card greyed, buy offered; the owned one keeps its colour.
    EXPECT_EQ(p->cellAt(0)->card->getColor(), engine::Color3B(110, 110, 110));
    EXPECT_EQ(p->cellAt(1)->card->getColor(), engine::Color3B::white());
    EXPECT_EQ(countOn(p->cellAt(0)), "0");
    EXPECT_EQ(countOn(p->cellAt(1)), "2");
    EXPECT_EQ(textOf(p->cellAt(0)->plateText), "+20");
    EXPECT_EQ(actionPicture(), "bg_goumai.png");
    // The large view of an item not owned shows its gold price.
    EXPECT_EQ(textOf(largeCell()->plateText), "10");
    EXPECT_EQ(largeCell()->platePicture->getPictureName(), "common_gold.png");
}

TEST_F(NotEnoughTest, GoldTopUpOffer) {
    // One log spans both halves. The single message expected at the end therefore comes from
    // confirming, and cancelling sends none.
    MessageLog log({kt::msg::kTopUpOpened});
    ASSERT_FALSE(NotEnoughLayer::openNotEnougnNotice(3, 51));
    press(lastAlert(), false);
    // Draining releases the closed popup, so the next check builds a new one.
    engine::AutoreleasePool::drain();
    EXPECT_TRUE(hub->isClearOnGamelayer());
    EXPECT_EQ(popup(), nullptr);

    ASSERT_FALSE(NotEnoughLayer::openNotEnougnNotice(3, 51));
    press(lastAlert(), true);
    EXPECT_TRUE(hub->isClearOnGamelayer());
    EXPECT_TRUE(hub->getScreenStack()->containsObject(KTRechargeLayer::existing()));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kTopUpOpened});
}

// Confirming the limit alert leads to a second alert, the VIP offer, at VIP levels 0 and 1. At
// level 2 there is no higher level to offer, so the first alert is the last. No request is sent in
// any of the three cases.
TEST_F(NotEnoughTest, DailyLimitLeadsToTheVipOfferBelowTheTopLevel) {
    struct Case {
        int vip;
        bool offered;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vip " << c.vip);
        doc()["vip_level"] = c.vip;
        // Eight uses exhaust the daily limit at all three VIP levels tested.
        doc()["energy_recovery_item_used_today"] = 8;
        // Owning the item makes the action button mean use, which is where the daily limit
        // applies.
        own(47100, 1, 900);
        SentFrames sent;
        openShort(0);
        tapNode(popup()->actionItem);
        ASSERT_NE(lastAlert(), nullptr);
        EXPECT_EQ(lastAlert()->alertTag, "50119");
        press(lastAlert(), true);
        EXPECT_EQ(sent.frames().size(), 0u);
        MyAlertView* offer = lastAlert();
        ASSERT_EQ(offer != nullptr, c.offered);
        if (offer) {
            EXPECT_EQ(offer->alertTag, "50297");
            // Accepting the offer removes this popup and puts the VIP screen on the screen stack.
            press(offer, true);
            engine::AutoreleasePool::drain();
            EXPECT_EQ(popup(), nullptr);
            EXPECT_TRUE(hub->getScreenStack()->containsObject(ScreenVIP::existing()));
        }
        hub->removeAllGameLayerChildren();
        stepFrames(2);
        engine::AutoreleasePool::drain();
    }
}

TEST_F(NotEnoughTest, UseAtFullEnergyOnlyToasts) {
    // 50 is the maximum energy at level 1. Needing 51 still opens the popup, although the bar is
    // full.
    doc()["energy"] = 50;
    own(47100, 1, 900);
    SentFrames sent;
    ASSERT_FALSE(NotEnoughLayer::openNotEnougnNotice(0, 51));
    stepFrames(30);
    tapNode(popup()->actionItem);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Energy is full"});
    EXPECT_TRUE(sent.frames().empty());
}

// Owned items are used at once, while unowned ones are bought only after a confirmation. useFlag
// follows the request last made: true after a use, false after a purchase.
TEST_F(NotEnoughTest, UseAndPurchaseSendTheirRequests) {
    own(47100, 1, 900);
    SentFrames sent;
    openShort(0);
    tapNode(popup()->actionItem);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ie"});
    WireReader use(sent.frames()[0].payload);
    // Skips the leading int; the two after it are the stack id and the number to use.
    use.i32();
    EXPECT_EQ(use.i32(), 900);
    EXPECT_EQ(use.i32(), 1);
    EXPECT_TRUE(popup()->useFlag);

    sent.clear();
    tap(worldCenter(popup()->cellAt(1)));
    stepFrames(2);
    EXPECT_EQ(popup()->selectedItemId, 47101);
    tapNode(popup()->actionItem);
    ASSERT_NE(lastAlert(), nullptr);
    EXPECT_EQ(lastAlert()->alertTag, "title");
    EXPECT_EQ(lastAlert()->getMessages().front(), "Buy Cake?");
    // Opening the confirmation alone must not send anything yet.
    EXPECT_TRUE(sent.frames().empty());
    press(lastAlert(), true);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"ib"});
    WireReader buy(sent.frames()[0].payload);
    buy.i32();
    // A purchase names the item kind, because there is no owned stack to point to.
    EXPECT_EQ(buy.i32(), 47101);
    EXPECT_FALSE(popup()->useFlag);
}

TEST_F(NotEnoughTest, RepliesRefreshThePopup) {
    doc()["energy_recovery_item_used_today"] = 1;
    openShort(0);
    // Selects the second item first, so the checks below can tell a kept selection from one reset
    // to index 0.
    tap(worldCenter(popup()->cellAt(1)));
    stepFrames(2);
    ASSERT_EQ(popup()->selectedIndex, 1);
    {
        // The inner block ends this capture before the reply is handed in, and the later use gets
        // a fresh, empty one.
        SentFrames sent;
        tapNode(popup()->actionItem);
        press(lastAlert(), true);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"ib"});
    }
    // Bought one Cake for 20 gold.
    Wire bought;
    // Field order is fixed by the reply's format. The fifth int is the gold left, 50 - 20 = 30,
    // and the ninth to eleventh describe the new stack: id 901, item 47101, count 1.
    bought.i32(0).i32(0).i32(100).i32(0).i32(30).i32(0).i32(1).i32(0).i32(901).i32(47101).i32(1).i32(0);
    dispatchReply("ib", 0, bought.bytes);
    stepFrames(2);
    EXPECT_EQ(rec()->getGold(), 30);
    // The refresh keeps the second cell selected and updates the small card, the large view and
    // the button, which changes from buy to use.
    EXPECT_EQ(popup()->selectedIndex, 1);
    EXPECT_TRUE(popup()->cellAt(1)->card->selectionFrame->isVisible());
    EXPECT_EQ(actionPicture(), "bg_shiyong.png");
    EXPECT_EQ(countOn(popup()->cellAt(1)), "1");
    EXPECT_EQ(countOn(largeCell()), "1");
    EXPECT_EQ(popup()->cellAt(1)->card->getColor(), engine::Color3B::white());
    // Buying does not count as a use: 3 less the one made earlier is still 2.
    EXPECT_EQ(textOf(popup()->remainingLabel), "2");

    {
        SentFrames sent;
        tapNode(popup()->actionItem);
        ASSERT_EQ(sent.codes(), std::vector<std::string>{"ie"});
    }
    // Used it: 20 + 50 energy, two used today, none left.
    Wire used;
    // The third int is the new energy, 70, and the fifth the uses made today, 2, which leaves 3 -
    // 2 = 1. An item may lift energy past the maximum, so the label reads 70/50.
    used.i32(901).i32(0).i32(70).i32(10).i32(2).i32(0).i32(100).i32(30).i32(0);
    used.i32(0).i32(0).i32(0).i32(0).i32(0);
    dispatchReply("ie", 0, used.bytes);
    stepFrames(2);
    EXPECT_EQ(textOf(popup()->remainingLabel), "1");
    EXPECT_EQ(textOf(popup()->firstAmountLabel), "70/50");
    EXPECT_EQ(countOn(popup()->cellAt(1)), "0");
    EXPECT_EQ(actionPicture(), "bg_goumai.png");

    // A status other than 0 takes the failure path, and this code is shown to the player as a
    // toast.
    dispatchReply("ie", 203);
    EXPECT_EQ(toasts().back(), "您的属性已经满了，再吃就浪费了哦！");
}

// An item priced in silver that the player cannot pay for switches the same popup from stamina to
// silver, instead of asking for confirmation or stacking a second popup. The silver form has no
// remaining-uses label, so that pointer is null.
TEST_F(NotEnoughTest, UnaffordableSilverItemTurnsIntoTheSilverPopup) {
    openShort(1);
    ASSERT_EQ(popup()->selectedItemId, 47102);  // 500 silver, 100 owned
    tapNode(popup()->actionItem);
    EXPECT_EQ(popup()->resourceType, 2);
    EXPECT_EQ(popup()->firstItemId, 47104);
    EXPECT_EQ(textOf(popup()->title), "Silver items");
    EXPECT_EQ(popup()->remainingLabel, nullptr);
    EXPECT_TRUE(openAlerts().empty());
    // One popup on the stack still.
    EXPECT_EQ(hub->getPopupStack()->count(), 1u);
}

TEST_F(NotEnoughTest, ProtectionItemsShowDurationOrPrice) {
    own(47137, 1, 905);
    NotEnoughLayer* p = NotEnoughLayer::instance();
    // The amount check passes for type 4 whatever is needed, so it would not open the popup. The
    // test therefore sets the type up and adds the layer to the hub itself.
    p->initNotEnoughLayer(4);
    hub->addGameLayerChild(p);
    stepFrames(30);
    EXPECT_TRUE(p->secondFrame->isVisible());
    EXPECT_EQ(textOf(p->firstAmountLabel), "100");
    EXPECT_EQ(textOf(p->secondAmountLabel), "50");
    // The owned item shows how long it lasts, 3600 seconds in clock form; the unowned one selected
    // next shows its gold price.
    EXPECT_EQ(textOf(largeCell()->plateText), TMStringFromSecondsClockStyle(3600));
    tap(worldCenter(p->cellAt(1)));
    stepFrames(2);
    EXPECT_EQ(textOf(largeCell()->plateText), "30");
    EXPECT_EQ(largeCell()->platePicture->getPictureName(), "common_gold.png");
}

TEST_F(NotEnoughTest, TouchesSelectCloseAndIgnoreDrags) {
    openShort(0);
    const engine::Vec2 second = worldCenter(popup()->cellAt(1));
    // Nine points in three steps is three points a step, which counts as a drag and leaves the
    // selection alone.
    drag(second, second + engine::Vec2(0, 9), 3);
    stepFrames(2);
    EXPECT_EQ(popup()->selectedIndex, 0);
    EXPECT_FALSE(popup()->cellAt(1)->card->selectionFrame->isVisible());
    // Slow moves of two points a step still count as a tap.
    drag(second, second + engine::Vec2(0, 6), 3);
    stepFrames(2);
    EXPECT_EQ(popup()->selectedIndex, 1);
    EXPECT_FALSE(popup()->cellAt(0)->card->selectionFrame->isVisible());

    // A touch outside closes the popup as soon as the finger goes down. The release afterwards
    // only ends the touch.
    touchDown(engine::Vec2(2, 2));
    EXPECT_FALSE(popupShown());
    touchUp(engine::Vec2(2, 2));
}

}  // namespace
}  // namespace kt::test
