// The friends screen's hand-overs. The player menus and the note popup are built by their
// own screens; until they are in this tree a stand-in notes each opening.
#include "Classes/UI/ScreenUI/Friends/KTSocialMenus.h"

#include "Classes/UI/ScreenUI/ScreenUI.h"
#include "Classes/widgets/KTStandInScreen.h"

namespace {

KT_STAND_IN_SCREEN(FriendsMenuStandIn);

void open() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(FriendsMenuStandIn::create());
}

}  // namespace

namespace kt::friends {

void openFriendMenu(int) { open(); }
void openEnemyMenu(int) { open(); }
void openLeaveMessage(int) { open(); }

}  // namespace kt::friends
