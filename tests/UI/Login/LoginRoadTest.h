// The login road's fixture: the embedded game server and web services on loopback, the
// client's own resource root (login texts, tips, name rules), the channel's scripted
// answers, and a fresh login screen entered once everything is in place.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Classes/UI/Login/CreateScreen.h"
#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/FileUtils.h"
#include "engine/MessageBox.h"
#include "framework/TMHttp.h"
#include "framework/TMTCPSocket.h"
#include "framework/platform/TMPlatform.h"
#include "framework/platform/TMResource.h"
#include "framework/platform/TMServerManager.h"
#include "host/ClientSettings.h"
#include "host/JavaSide.h"
#include "host/services/EmbeddedServices.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/WaitUntil.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {

class LoginRoadTest : public KitTest {
protected:
    static constexpr const char* kChannelUser = "12345";

    void SetUp() override {
        KitTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("../../host/client/resources"));
        auto tables = engine::adopt(new KTStatic());
        KTStatic::replaceShared(tables);
        tables->init();
        // No tutorial running or stepped by an earlier test: the login sets where it resumes.
        TutorialManager::shared()->init();
        engine::clearShownMessageBoxes();
    }

    void TearDown() override {
        if (GameLayer* r = GameLayer::existing()) r->setGameState(GameLayer::kStateNone);
        KTServer::shared()->disconnect();
        services.stop();
        // The clients this road started, and the addresses of the services just stopped: a
        // login screen of a later test would ask them and open the refused configuration's
        // alert over that test.
        TMTCPSocket::shared()->stop();
        TMHttp::shared()->stop();
        // Off the frame loop, as before its first start: a later test's own requests are
        // not delivered unless it starts the client.
        TMHttp::shared()->removeFromParentAndCleanup(false);
        host::clientSettings() = host::ClientSettings();
        auto* java = host::JavaSide::shared();
        for (const char* command : {"PlatformSetAppIdAndKey", "PlatformLogin"}) java->setReaction(command, {});
        java->clearCalls();
        KitTest::TearDown();
    }

    // Starts the services (with a fault) and a fresh login screen, which begins the road.
    void startRoad(services::Fault fault = services::Fault::None) {
        services::EmbeddedServices::Options options;
        options.fault = fault;
        ASSERT_TRUE(services.start(options));
        auto& settings = host::clientSettings();
        settings.onlineConfigUrl = services.configUrl();
        settings.resourceBase = services.resourceBase();
        settings.serverListBase = services.serverListBase();
        settings.authBase = services.authBase();
        settings.accountBase = services.accountBase();
        auto* java = host::JavaSide::shared();
        java->setDeviceId("dev1");
        java->setReaction("PlatformSetAppIdAndKey", {{"PlatformInited", ""}});
        java->setReaction("PlatformLogin", {{"SetUserId", kChannelUser}, {"PlatformLogin", channelAnswer}});
        TMPlatformImpl* platform = TMPlatform::shared();
        platform->init();
        platform->setIsInited(false);
        platform->setLoginState(false);
        if (!TMHttp::shared()->getIsRunning()) TMHttp::shared()->start();
        if (!TMTCPSocket::shared()->getIsRunning()) TMTCPSocket::shared()->start(KTServer::shared());

        // The resource lists of this test's writable directory.
        TMResource::shared()->init();
        // The root layer off any login screen, so only the one made below asks anything.
        root = GameLayer::instance();
        root->setGameState(GameLayer::kStateNone);
        engine::Scene* running = scene();
        if (root->getParent() != running) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            running->addChild(root);
        }
        KTReadFile::shared()->parseStaticJson(root->wordTable, "metafile/word.json");
        root->set_deviceID("android_dev1");
        root->setUserID(0);
        root->set_isShowDisAlert(1);
        root->onlineConfig = Json::Value();
        KTServer::shared()->setToken(0);
        root->isChannelLogin = true;
        root->accountName.clear();
        root->accountPassword.clear();
        root->setGameState(GameLayer::kStateLogin);
    }

    LoadScreen* screen() const { return root->getLoadScreen(); }

    bool pump(const std::function<bool()>& done, int seconds = 10) {
        return pumpUntil(done, std::chrono::seconds(seconds), [this] { stepFrames(1); });
    }

    MyAlertView* alert(const std::string& tag) const {
        for (engine::Node* c : root->getChildren()) {
            auto* a = dynamic_cast<MyAlertView*>(c);
            if (a && !a->isClosed() && a->alertTag == tag) return a;
        }
        return nullptr;
    }
    std::vector<MyAlertView*> openAlerts() const {
        std::vector<MyAlertView*> out;
        for (engine::Node* c : root->getChildren())
            if (auto* a = dynamic_cast<MyAlertView*>(c); a && !a->isClosed()) out.push_back(a);
        return out;
    }
    bool waitAlert(const std::string& tag, int seconds = 10) {
        return pump([&] { return alert(tag) != nullptr; }, seconds);
    }
    // Taps a button of the alert once it takes taps: its buttons wait for the opening cloud.
    void press(MyAlertView* a, bool confirm) {
        ASSERT_NE(a, nullptr);
        MyMenuItemSprite* button = confirm ? a->getConfirmButton() : a->getCancelButton();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(pump([button] { return button->isEnabled(); })) << "the alert's button never took taps";
        tapNode(button);
    }

    // Runs the road to the server list: confirms the resource update on the way.
    void toServerList() {
        ASSERT_TRUE(waitAlert("updateResource")) << "no update question";
        press(alert("updateResource"), true);
        ASSERT_TRUE(pump([this] { return screen()->getServerListLayer() != nullptr; })) << "no server list";
    }
    // And on: enter, then the login answer.
    void enter() {
        toServerList();
        ASSERT_NE(screen()->getEnterButton(), nullptr);
        tapNode(screen()->getEnterButton());
    }

    CreateScreen* createScreen() const {
        for (engine::Node* c : root->getChildren())
            if (auto* s = dynamic_cast<CreateScreen*>(c)) return s;
        return nullptr;
    }

    std::vector<services::GameFrame> framesOf(const std::string& code) { return services.game().framesOf(code); }

    // The channel's answer to "PlatformLogin" ("success", "fail", "cancel").
    std::string channelAnswer = "success";
    services::EmbeddedServices services;
    GameLayer* root = nullptr;
};

}  // namespace kt::test
