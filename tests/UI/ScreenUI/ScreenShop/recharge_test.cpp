// The top-up road: the order address, the order service's replies (a loopback HTTP server
// for the real exchange, the reply table through the screen's callback), the overlay's
// steps and the channel's ten fields, the answer from another thread, the web top-up,
// the credit push and its labels, the gift recipient, and the closes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "framework/KTMessages.h"
#include "framework/TMHttp.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMServerManager.h"
#include "host/ClientSettings.h"
#include "host/JavaSide.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/MessageLog.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

constexpr int kPlayer = 1001;

class RechargeTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        root->setUserID(kPlayer);
        doc()["nickName"] = "Ann";
        doc()["level"] = 12;
        doc()["vip_level"] = 1;
        doc()["recharge_times"] = 0;
        TMServerManager* servers = TMServerManager::shared();
        servers->serverList.clear();
        auto item = std::make_unique<TMServerItem>();
        item->id = "s 1&x";
        item->name = "Tide";
        servers->selectedServer = item.get();
        servers->serverList.push_back(std::move(item));
        ASSERT_GT(http.start(), 0);
        host::clientSettings().orderBase = http.url("/pay/");
        host::clientSettings().webChargeUrl = http.url("/pay/web");
        http.handle("/pay/order", [this](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{200, orderBody, "application/json"};
        });
        Json::Value goods(Json::objectValue);
        for (const char* key : {"2", "365"}) {
            goods[key]["goodsName"] = std::string("Pack ### ") + key;
            goods[key]["goodsId"] = std::string("qx.") + key;
            goods[key]["price"] = "30";
        }
        root->onlineConfig["goodsInfo"] = goods;
        root->onlineConfig["5-7-callbackUrl"] = "http://pay.example/cb";
        root->onlineConfig["webCharge"] = "off";
        if (!TMHttp::shared()->getIsRunning()) TMHttp::shared()->start();
        host::JavaSide::shared()->clearCalls();
        KTRechargeLayer::openType = 0;
    }
    void TearDown() override {
        if (KTRechargeLoadingLayer::existing()) KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
        http.stop();
        // The login screen of the next test asks for its configuration once HTTP runs.
        TMHttp::shared()->stop();
        TMServerManager::shared()->selectedServer = nullptr;
        TMServerManager::shared()->serverList.clear();
        ShopTest::TearDown();
    }
    KTRechargeLayer* openTopUp() {
        KTRechargeLayer* screen = KTRechargeLayer::shared();
        hub->addScreenUiChild(screen);
        stepFrames(2);
        return screen;
    }
    bool pump(const std::function<bool()>& done) {
        return pumpUntil(done, std::chrono::seconds(5), [this] { stepFrames(1); });
    }
    std::vector<host::BridgeCall> purchases() const { return host::JavaSide::shared()->callsOf("PlatformBuyGood"); }
    std::string overlayText() const {
        KTRechargeLoadingLayer* o = KTRechargeLoadingLayer::existing();
        return o && o->getParent() ? o->statusLabel->getString() : "";
    }

    LoopbackHttpServer http;
    std::string orderBody = R"({"ErrorCode": 0, "OrderId": "QX-7"})";
};

TEST_F(RechargeTest, TheOrderAddressEncodesTheServerAndNamesTheGoodsKey) {
    KTRechargeLayer* screen = openTopUp();
    screen->selectedPack = 2;
    EXPECT_EQ(screen->orderUrl(),
              http.url("/pay/") + "order?Id=1001&Target=1001&Server=s%201%26x&Item=2&Platform=andqx");
    screen->selectedPack = KTRechargeLayer::kForeverPack;
    EXPECT_NE(screen->orderUrl().find("&Item=365&"), std::string::npos);
}

TEST_F(RechargeTest, AnAcceptedOrderGoesToTheChannelWithItsTenFields) {
    KTRechargeLayer* screen = openTopUp();
    screen->selectedPack = 2;
    screen->recharege();
    EXPECT_EQ(overlayText(), "Preparing Order...");
    ASSERT_TRUE(pump([&] { return !purchases().empty(); }));
    const std::vector<host::BridgeCall> calls = purchases();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].argument, "Pack 000 2###QX-7###qx.2###30###http://pay.example/cb###1001###Ann###12###Tide###1");
    EXPECT_EQ(KTRechargeLoadingLayer::existing(), nullptr) << "the channel's answer closed the overlay";
    ASSERT_EQ(http.requests().size(), 1u);
}

TEST_F(RechargeTest, RefusedOrdersCloseTheOverlayAndBuyNothing) {
    const struct {
        const char* name;
        TMHttpStatus status;
        std::string body;
    } rows[] = {
        {"http failure", TMHttpStatusFailure, ""},
        {"time-out", TMHttpStatusTimeout, ""},
        {"not json", TMHttpStatusSuccess, "<html>"},
        {"empty object", TMHttpStatusSuccess, "{}"},
        {"refused", TMHttpStatusSuccess, R"({"ErrorCode": 3, "OrderId": "QX-1"})"},
        {"no order id", TMHttpStatusSuccess, R"({"ErrorCode": 0, "OrderId": ""})"},
        {"error code as text", TMHttpStatusSuccess, R"({"ErrorCode": "0", "OrderId": "QX-1"})"},
    };
    KTRechargeLayer* screen = openTopUp();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        screen->selectedPack = 2;
        KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepPreparing);
        screen->onGetOrderSuccess(r.status, r.body.c_str(), r.body.size(), nullptr);
        EXPECT_EQ(KTRechargeLoadingLayer::existing(), nullptr);
        EXPECT_TRUE(purchases().empty());
    }
    const struct {
        const char* name;
        int pack;
        const char* price;
    } goods[] = {{"no goods entry", 4, "30"}, {"price 0", 2, "0"}, {"price not a number", 2, "3x"}};
    for (const auto& g : goods) {
        SCOPED_TRACE(g.name);
        root->onlineConfig["goodsInfo"]["2"]["price"] = g.price;
        screen->selectedPack = g.pack;
        const std::string body = R"({"ErrorCode": 0, "OrderId": "QX-1"})";
        screen->onGetOrderSuccess(TMHttpStatusSuccess, body.c_str(), body.size(), nullptr);
        EXPECT_TRUE(purchases().empty());
    }
}

TEST_F(RechargeTest, TheOverlaySteps) {
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepBilling);
    EXPECT_EQ(overlayText(), "billing...") << "a 79 first shows the overlay";
    EXPECT_EQ(popups(), 1);
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepDone);
    EXPECT_EQ(KTRechargeLoadingLayer::existing(), nullptr);
    EXPECT_EQ(popups(), 0);
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepPreparing);
    EXPECT_EQ(overlayText(), "Preparing Order...") << "a new overlay";
}

TEST_F(RechargeTest, AnAnswerFromAnotherThreadClosesTheOverlayOnTheMainLoop) {
    KTRechargeLoadingLayer::step(KTRechargeLoadingLayer::kStepBilling);
    LoadScreen* login = root->getLoadScreen();
    ASSERT_NE(login, nullptr);
    std::thread java([login] { login->onPlatformBuyGoodSuccess("", "", "", nullptr); });
    java.join();
    EXPECT_NE(KTRechargeLoadingLayer::existing(), nullptr) << "not on the Java side's thread";
    stepFrames(2);
    EXPECT_EQ(KTRechargeLoadingLayer::existing(), nullptr);
}

TEST_F(RechargeTest, TheWebTopUpOnlyOpensThePage) {
    root->onlineConfig["webCharge"] = "on";
    doc()["nickName"] = "A n&n";
    KTRechargeLayer* screen = openTopUp();
    screen->selectedPack = 1;
    screen->recharege();
    stepFrames(2);
    const auto opened = host::JavaSide::shared()->callsOf("OpenUrl");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].argument, http.url("/pay/web") + "?uname=A%20n%26n&server=s%201%26x");
    EXPECT_EQ(KTRechargeLoadingLayer::existing(), nullptr);
    EXPECT_EQ(http.requestCount(), 0u);
}

TEST_F(RechargeTest, AScreenClosedWhileItsOrderIsOutStillGetsTheReply) {
    KTRechargeLayer* screen = openTopUp();
    screen->selectedPack = 2;
    screen->recharege();
    hub->closeScreenChildrens();
    stepFrames(1);
    ASSERT_TRUE(pump([&] { return !purchases().empty(); }));
}

TEST_F(RechargeTest, CreditsSwitchTheLabelSets) {
    KTRechargeLayer* screen = openTopUp();
    const struct {
        int times;
        const char* label;
        const char* title;
    } rows[] = {{0, "cj_1_3.png", "cz_shouchongfanbei.png"},
                {1, "cj_2_3.png", "cj_duercichongzhisongli.png"},
                {2, "cj_3_3.png", "cj_chongzhifantian.png"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.times);
        doc()["recharge_times"] = r.times;
        TMMessageManager::shared()->postMessage(kt::msg::kTopUpCredited);
        EXPECT_EQ(screen->packLabels[2]->getPictureName(), r.label);
        EXPECT_EQ(screen->titleSprite->getPictureName(), r.title);
    }
}

TEST_F(RechargeTest, AGiftTopUpCreditsTheFriendUntilAPlainOpening) {
    KTRechargeLayer* screen = KTRechargeLayer::shared();
    screen->setRechargeTargetAndName(2002, "Bob");
    hub->addScreenUiChild(screen);
    stepFrames(2);
    ASSERT_NE(screen->recipientLabel, nullptr);
    EXPECT_EQ(screen->recipientLabel->getString(), "充值对象:Bob");
    EXPECT_FALSE(screen->vipButton->isVisible());
    EXPECT_FALSE(screen->goldWidget->isVisible());
    EXPECT_EQ(screen->packLabels[0]->getPictureName(), "cj_3_1.png");
    EXPECT_NE(screen->orderUrl().find("Id=1001&Target=2002&"), std::string::npos);
    hub->removeScreenUIChild(screen);
    screen = openTopUp();
    EXPECT_NE(screen->orderUrl().find("Id=1001&Target=1001&"), std::string::npos);
    EXPECT_TRUE(screen->vipButton->isVisible());
}

TEST_F(RechargeTest, ClosingTowardsTheLadderTellsTheHubOnce) {
    MessageLog log(
        {kt::msg::kTopUpClosed, kt::msg::kCoverScreenShown, kt::msg::kCoverScreenGone, kt::msg::kMonthlyTopUpOpen});
    KTRechargeLayer::openType = 1;
    KTRechargeLayer* screen = openTopUp();
    screen->onClose();
    stepFrames(2);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kCoverScreenShown, kt::msg::kCoverScreenGone,
                                         kt::msg::kMonthlyTopUpOpen, kt::msg::kTopUpClosed}));
    log.ids.clear();
    screen = openTopUp();
    screen->onClose();
    stepFrames(2);
    EXPECT_EQ(log.ids,
              (std::vector<int>{kt::msg::kCoverScreenShown, kt::msg::kCoverScreenGone, kt::msg::kTopUpClosed}));
    log.ids.clear();
    KTRechargeLayer::openType = 1;
    openTopUp();
    hub->closeScreenChildrens();
    stepFrames(2);
    EXPECT_EQ(KTRechargeLayer::openType, 0) << "a screen let go without its close";
}

TEST_F(RechargeTest, TheVipEntryPushesTheVipScreen) {
    KTRechargeLayer* screen = openTopUp();
    screen->vipButtDown();
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "ScreenVIP");
}

}  // namespace
}  // namespace kt::test
