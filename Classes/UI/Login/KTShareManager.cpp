/*
 * Builds the share text from the selected server and the player's name, hands it to the share
 * service and turns a reported success into one server request. Sharing a hero goes through the
 * same path with no button to hide.
 */
#include "Classes/UI/Login/KTShareManager.h"

#include "Classes/UI/ScreenUI/Chat/KTShareHeroPopup.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"
#include "framework/platform/TMShare.h"

// The instance is made and initialised on first use and not deleted here, so it can still take the
// callback of a share that ends late.
KTShareManager* KTShareManager::shared() {
    static KTShareManager* instance = [] {
        auto* m = new KTShareManager();
        m->init();
        return m;
    }();
    return instance;
}

void KTShareManager::shareScreenShot(TMButton* sender) {
    if (sender) {
        sender->setVisible(false);
        sender->setTouchEnabled(false);
    }
    // With no server selected the text is still shared, with the server's name left blank.
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    const std::string text = TMFormat("很好玩，有时间来%s服找我，我昵称%s", server ? server->name.c_str() : "",
                                      ReturnBaseData::instance()->getPlayerName().c_str());
    TMShare::shared()->shareLink(text, shareLink(), this, engine::selector(&KTShareManager::_onShareSuccess));
}

void KTShareManager::shareHero(int cardIndex, int cardStyle) {
    // The popup exists only for the screenshot: added, shot and removed in one call.
    ScreenUI* hub = ScreenUI::existing();
    // Without a hub there is no popup, and the share goes ahead all the same.
    KTShareHeroPopup* popup = hub ? KTShareHeroPopup::create(cardIndex, cardStyle) : nullptr;
    if (popup) hub->addGameLayerChild(popup);
    shareScreenShot(nullptr);
    if (popup) hub->removeGameLayerChild(popup);
}

void KTShareManager::_onShareSuccess() { KTServerProtocol::sendProtocol_ew(); }
