// The kit reaches the root layer and the hub only through its shell: a shell installed in
// the game's place is where toasts, alerts and the wait overlay go and what sizes them, the
// hub's bar menu is switched off under an alert only while the hub is on a parent, and a
// popup or screen the shell does not take leaves its parent by itself.
#include <gtest/gtest.h>

#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "tests/support/InstalledShell.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {
namespace {

class StageShell : public KTQuietKitShell {
public:
    engine::Size winSize() override { return {300, 200}; }
    void addToRoot(engine::Node* node, int zOrder) override { root->addChild(node, zOrder); }
    bool removePopup(engine::Layer* layer) override { return takesLayers && (layer->removeFromParent(), true); }
    bool removeScreen(engine::Layer* layer) override { return takesLayers && (layer->removeFromParent(), true); }
    engine::Menu* barMenu() override { return bar; }
    bool hubOnParent() override { return hubShown; }
    engine::Layer* root = nullptr;
    engine::Menu* bar = nullptr;
    bool hubShown = false;
    bool takesLayers = false;
};

class KitShellTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        shell.root = engine::Layer::create();
        scene()->addChild(shell.root);
        shell.bar = engine::Menu::create();
        shell.root->addChild(shell.bar);
    }
    StageShell shell;
    InstalledShell<KTKitShell> installed{&shell};
};

TEST_F(KitShellTest, ToastsAlertsAndTheOverlayGoOnTheShellsRootAtTheShellsSize) {
    MyMessageNotice* toast = MyMessageNotice::openMessageNotice("hello", 0);
    MyAlertView* alert = MyAlertView::openMyAlertView("tag", "text", nullptr, "sure", nullptr);
    WaitForNetwork::addWaitForNetWork(0, "xx");
    ASSERT_EQ(toast->getParent(), shell.root);
    ASSERT_EQ(alert->getParent(), shell.root);
    ASSERT_NE(WaitForNetwork::existing(), nullptr);
    EXPECT_EQ(WaitForNetwork::existing()->getParent(), shell.root);
    EXPECT_EQ(toast->getZOrder(), MyMessageNotice::kZOrder);
    EXPECT_EQ(alert->getZOrder(), MyAlertView::kZOrder);
    WaitForNetwork::closeAllNetwork();
}

TEST_F(KitShellTest, AnAlertSwitchesTheBarOffOnlyWhileTheHubIsOnAParent) {
    MyAlertView::openMyAlertView("tag", "text", nullptr, "sure", nullptr);
    EXPECT_TRUE(shell.bar->isEnabled());
    shell.hubShown = true;
    MyAlertView::openMyAlertView("tag", "text", nullptr, "sure", nullptr);
    EXPECT_FALSE(shell.bar->isEnabled());
}

TEST_F(KitShellTest, APopupOrScreenTheShellDoesNotTakeLeavesItsParentItself) {
    for (bool takes : {false, true}) {
        shell.takesLayers = takes;
        KTPopup* popup = engine::createAutoreleased<KTPopup>();
        popup->init(0);
        KTLayer* screen = engine::createAutoreleased<KTLayer>();
        shell.root->addChild(popup);
        shell.root->addChild(screen);
        popup->onClose();
        screen->onClose();
        EXPECT_EQ(popup->getParent(), nullptr) << takes;
        EXPECT_EQ(screen->getParent(), nullptr) << takes;
    }
}

}  // namespace
}  // namespace kt::test
