// Where the friends screen hands over to the player menus and the note popup: the friend
// and enemy action menus and the leave-message popup, opened on the popup stack.
#pragma once

namespace kt::friends {

void openFriendMenu(int friendIndex);
void openEnemyMenu(int enemyIndex);
void openLeaveMessage(int playerId);

}  // namespace kt::friends
