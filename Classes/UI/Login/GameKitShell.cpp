// The game's own shell for the UI kit: the root layer, the hub, the tutorial, sharing and
// the screens the not-enough popup opens.
#include "Classes/UI/GameSeams.h"
#include "Classes/UI/Login/KTShareManager.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/widgets/KTKitShell.h"

namespace {

// Answers the UI kit by passing each call to one of the game's singletons; the class holds no
// state of its own. ScreenUI::existing() may give null, and the methods that use it then skip the
// work or return a neutral answer, while those that use ScreenUI::instance() call straight
// through.
class GameKitShell : public KTKitShell {
public:
    engine::Size winSize() override { return GameLayer::instance()->winSize; }
    void addToRoot(engine::Node* node, int zOrder) override { GameLayer::instance()->addChild(node, zOrder); }
    void returnToLogin() override { GameLayer::instance()->setGameState(GameLayer::kStateLogin); }

    // The result says whether there was a hub to ask, not whether the layer was found: false means
    // that nothing was removed here and the layer is still where it was.
    bool removeScreen(engine::Layer* layer) override {
        ScreenUI* hub = ScreenUI::existing();
        // A full-screen layer opened as a popup leaves the popup stack.
        if (hub && hub->getPopupStack()->containsObject(layer)) {
            hub->removeGameLayerChild(layer);
        } else if (hub) {
            hub->removeScreenUIChild(layer);
        }
        return hub != nullptr;
    }
    bool removePopup(engine::Layer* layer) override {
        ScreenUI* hub = ScreenUI::existing();
        if (hub) hub->removeGameLayerChild(layer);
        return hub != nullptr;
    }
    void addScreen(engine::Layer* layer) override { ScreenUI::instance()->addScreenUiChild(layer); }
    void addPopup(engine::Layer* layer) override { ScreenUI::instance()->addGameLayerChild(layer); }
    void removeAllPopups() override { ScreenUI::instance()->removeAllGameLayerChildren(); }
    // Null without a hub, as with bottomBar and barMenu, so the caller must test the pointer.
    engine::Sprite* noticeBar() override {
        ScreenUI* hub = ScreenUI::existing();
        return hub ? hub->getNoticeBarBg() : nullptr;
    }
    engine::Sprite* bottomBar() override {
        ScreenUI* hub = ScreenUI::existing();
        return hub ? hub->getBarBg() : nullptr;
    }
    engine::Menu* barMenu() override {
        ScreenUI* hub = ScreenUI::existing();
        return hub ? hub->getBarMenu() : nullptr;
    }
    bool hubOnParent() override {
        ScreenUI* hub = ScreenUI::existing();
        return hub && hub->getParent();
    }
    // No hub counts as no popup, so the answer is true then; hubOnParent answers false in the same
    // case.
    bool noPopupOverHub() override {
        ScreenUI* hub = ScreenUI::existing();
        return !hub || hub->isClearOnGamelayer();
    }
    MyAlertViewDelegate* hubAlertDelegate() override { return ScreenUI::existing(); }
    void showVillage(bool announce) override {
        if (ScreenUI* hub = ScreenUI::existing()) hub->villageButtDown(announce);
    }

    bool tutorialShown() override { return TutorialManager::shared()->tutLayerIsShown(); }
    bool inTutorial() override { return TutorialManager::shared()->inTut(); }
    void tutorialStepDone() override { TutorialManager::shared()->currentStateDone(); }
    void endTutorial() override { TutorialManager::shared()->setTutEnd(); }
    // A negative step asks for a start without a step; from 0 up the step is handed on. So -1
    // calls start() and 0 calls start(0).
    void startTutorial(int step) override {
        if (step < 0) {
            TutorialManager::shared()->start();
        } else {
            TutorialManager::shared()->start(step);
        }
    }

    bool shareOn() override { return KTShareManager::shared()->openShare(); }
    void shareScreenShot(TMButton* button) override { KTShareManager::shared()->shareScreenShot(button); }

    bool petProtectionRunning() override { return ReturnUpdateSplitsData::shared()->avoidWarActive; }
    void setPetProtectionBought(int which) override { ReturnUpdateSplitsData::shared()->set_AvoidWarTimeType(which); }
    void openTopUpScreen() override { ScreenUI::instance()->addScreenUiChild(KTRechargeLayer::shared()); }
    // A preview that is still on a parent is closed before the VIP screen goes in; one that exists
    // but hangs on no parent is left alone.
    void openVipScreen() override {
        KeltoWarsPreview* preview = KeltoWarsPreview::existing();
        if (preview && preview->getParent()) preview->closeWarsPreview();
        ScreenUI::instance()->addScreenUiChild(ScreenVIP::shared());
    }
};

}  // namespace

// Each call makes a new shell and nothing here keeps the pointer, so it belongs to the caller.
KTKitShell* kt::ui::makeGameKitShell() { return new GameKitShell(); }
