// The friends screen's hand-overs to the player menus and the note popup.
#include "Classes/UI/ScreenUI/Friends/KTSocialMenus.h"

#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"
#include "Classes/UI/Shell/ScreenUI.h"

namespace {

void open(engine::Layer* popup) {
    ScreenUI* hub = ScreenUI::existing();
    if (hub && popup) hub->addGameLayerChild(popup);
}

}  // namespace

namespace kt::friends {

void openFriendMenu(int friendIndex) { open(KTSocialFriendMenu::createWithFriendIndex(friendIndex)); }
void openEnemyMenu(int enemyIndex) { open(KTSocialEnemyMenu::createWithEnemyIndex(enemyIndex)); }
void openLeaveMessage(int playerId) { open(KTSocialLeaveMessagePopup::createWithPlayerID(playerId)); }

}  // namespace kt::friends
