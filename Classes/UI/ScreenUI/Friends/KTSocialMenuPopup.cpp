/*
 * Builds the menus that open for one friend or one enemy, on a shared base that arranges touch
 * order, the close button and the closing on an answer. A menu copies its entry from the friends
 * model when it opens, and its buttons work from that copy. Actions that need consent open an
 * alert with the menu as delegate; the alert's tag tells which question was answered, and the
 * request goes out from there. The menu then stays until the server's answer arrives as a message.
 */
#include "Classes/UI/ScreenUI/Friends/KTSocialMenuPopup.h"

#include "Classes/UI/ScreenUI/Friends/KTSocialLeaveMessagePopup.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;
using kt::json::stringAt;

constexpr int kTipNoSuchPlayer = 50769;
constexpr int kStaminaKind = 1;

// A "sure" of a confirmation.
bool confirmed(MyAlertView* alert, const char* tag) {
    // One delegate method serves every alert of a menu, so the tag must match as well as the
    // button. pressedTag 0 is the "sure" button; a cancel matches nothing and no request is sent.
    return alert && alert->pressedTag == 0 && alert->alertTag == tag;
}

// A given text wins over the tip id, which is how a tip with its values already filled in is
// shown. The local string keeps the characters alive during the call.
void notice(int tipId, const std::string& text = {}) {
    const std::string shown = text.empty() ? KTStatic::shared()->getTipByID(tipId) : text;
    MyAlertView::openMyAlertView("alert", shown.c_str(), nullptr, "", "");
}

int enemyChallengesPerDay() { return intAt(KTStatic::shared()->getConfigJson("pvp"), "enemyChallengesPerDay"); }

}  // namespace

// ---- the base ---------------------------------------------------------------------------

bool KTSocialMenuPopup::init() {
    if (!KTPopup::init(0)) return false;
    // The screen's rows, tabs and search bar take touches at -1: registered after them at
    // the same priority, the menu, its panel and its buttons come first and swallow.
    setTouchPriority(kTouchPriority);
    // The panel may be absent; the menu then works without it, and the close button keeps the
    // position it was drawn at.
    if (panel) {
        panel->setTouchPriority(kTouchPriority);
        panel->setScale(0.8f);
    }
    _drawCloseBtn();
    // Set after _drawCloseBtn, which is where the button comes from.
    if (closeBtn) closeBtn->setTouchPriority(kTouchPriority);
    // Puts the close button inside the panel's upper right corner. The content size ignores the
    // scale, so the half size is multiplied by it: a panel 300 wide at x 240 with scale 0.8 ends
    // at 360, and a button 40 wide is centred at 340.
    if (panel && closeBtn) {
        const engine::Size p = panel->getContentSize();
        const engine::Size b = closeBtn->getContentSize();
        const float s = panel->getScale();
        closeBtn->setPosition(panel->getPositionX() + p.width * 0.5f * s - b.width * 0.5f,
                              panel->getPositionY() + p.height * 0.5f * s - b.height * 0.5f);
    }
    return true;
}

// Both answers lead to the same handler, so either a fight reply or a finished friend action
// closes the menu. The pairs must match those in onExit, or a menu that has left the stage would
// still be called.
void KTSocialMenuPopup::onEnter() {
    KTPopup::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kFightReplied, this, &KTSocialMenuPopup::closeOnAnswer);
    m->registerObserver(kt::msg::kFriendActionDone, this, &KTSocialMenuPopup::closeOnAnswer);
}

void KTSocialMenuPopup::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kFightReplied, this, &KTSocialMenuPopup::closeOnAnswer);
    m->unregisterObserver(kt::msg::kFriendActionDone, this, &KTSocialMenuPopup::closeOnAnswer);
    KTPopup::onExit();
}

// dy is measured from the middle of the screen, upwards when positive. The handler is called on
// this menu, so it must be a method of the menu's own class.
TMButton* KTSocialMenuPopup::addMenuButton(const char* frame, const char* name, float dy,
                                           engine::SelCallFuncO handler) {
    const engine::Size win = engine::Director::shared()->getWinSize();
    TMButton* b = TMButton::buttonWithSpriteFrameName(frame, kTouchPriority, this, handler, 0.9f);
    b->setName(name);
    b->setPosition(win.width / 2, win.height / 2 + dy);
    addChild(b, 2);
    return b;
}

// The popup is created inside the test, so without a hub nothing is made that would need a parent.
void KTSocialMenuPopup::openLeaveMessage(int playerId) {
    if (ScreenUI* hub = ScreenUI::existing())
        hub->addGameLayerChild(KTSocialLeaveMessagePopup::createWithPlayerID(playerId));
}

std::string KTSocialMenuPopup::tipWithName(int tipId, const std::string& name) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(tipId), {name});
}

// ---- a friend ---------------------------------------------------------------------------

KTSocialFriendMenu* KTSocialFriendMenu::createWithFriendIndex(int index) {
    // Same contract as the other create methods here: null on failure, otherwise an autoreleased
    // menu that the caller has to add to a parent.
    auto* menu = new KTSocialFriendMenu();
    if (!menu->initWithFriendIndex(index)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool KTSocialFriendMenu::initWithFriendIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    friendIndex = index;
    // The entry is copied at opening, so the actions keep their target even if the list is
    // replaced or its order shifts while the menu is open.
    friendData = kt::json::element(kt::json::member(ReturnSocialData::shared()->socialData, "friends"), index);
    addMenuButton("hy_liuyan.png", "message", 80, engine::selector(&KTSocialFriendMenu::onLeaveMessageClick));
    TMButton* gift =
        addMenuButton("hy_songliwu.png", "gift", 32, engine::selector(&KTSocialFriendMenu::onSendGiftClick));
    // Hiding goes together with turning touches off: the button lies just 7 points above the fight
    // button and could otherwise take taps meant for that one.
    gift->setVisible(false);
    gift->setTouchEnabled(false);
    fightButton = addMenuButton("hy_qiecuo.png", "fight", 25, engine::selector(&KTSocialFriendMenu::onFightClick));
    // Grey marks a friend whose todayFight is 1; with -1 or 0 the button looks normal.
    // onFightClick tests the same value and explains with a notice.
    if (intAt(friendData, "todayFight") == 1) fightButton->setGrayScale(true, false);
    addMenuButton("hy_juejiao.png", "breakup", -32, engine::selector(&KTSocialFriendMenu::onBreakUpClick));
    return true;
}

// An id of 0 stands for no player, and the click handlers that test it show a toast instead of
// going on.
int KTSocialFriendMenu::friendId() const { return intAt(friendData, "id"); }

void KTSocialFriendMenu::onLeaveMessageClick(engine::Object*) {
    if (friendId() == 0) {
        ReturnCommandData::toastTip(kTipNoSuchPlayer);
        return;
    }
    openLeaveMessage(friendId());
}

void KTSocialFriendMenu::onSendGiftClick(engine::Object*) {
    // Id and name are taken before onClose, since closing can destroy the menu and its copy of the
    // entry. The lines after it use locals and shared objects alone.
    const int id = friendId();
    const std::string name = stringAt(friendData, "name");
    onClose();
    KTRechargeLayer* topUp = KTRechargeLayer::shared();
    topUp->setRechargeTargetAndName(id, name);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(topUp);
}

void KTSocialFriendMenu::onFightClick(engine::Object*) {
    if (friendId() == 0) {
        ReturnCommandData::toastTip(kTipNoSuchPlayer);
    } else if (intAt(friendData, "todayFight") == 1) {
        notice(50091);
    } else {
        // The tag "fight" is what AlertViewButtDown looks for, so the two must change together.
        // The same holds for "breakup".
        MyAlertView::openMyAlertView("fight", tipWithName(50042, stringAt(friendData, "name")).c_str(), this, "sure",
                                     "cancel");
    }
}

void KTSocialFriendMenu::onBreakUpClick(engine::Object*) {
    if (friendId() == 0) {
        ReturnCommandData::toastTip(kTipNoSuchPlayer);
        return;
    }
    MyAlertView::openMyAlertView("breakup", tipWithName(50041, stringAt(friendData, "name")).c_str(), this, "sure",
                                 "cancel");
}

void KTSocialFriendMenu::AlertViewButtDown(MyAlertView* alert) {
    if (confirmed(alert, "breakup")) {
        ReturnSocialData* social = ReturnSocialData::shared();
        // The action and the list offset are put in the shared model before the request goes out,
        // so they are in place whenever the answer is handled.
        social->actionType = ReturnSocialData::kFriendDeleted;
        social->listOffsetY = 0.f;
        KTServerProtocol::sendProtocol_fc_deleteFriend(friendId());
    } else if (confirmed(alert, "fight")) {
        // Nothing is closed here; the reply to the fight does that through the base class.
        KTServerProtocol::sendProtocol_cb("cb", 4, friendId(), 0, 0, -1);
    }
}

// ---- an enemy ---------------------------------------------------------------------------

KTSocialEnemyMenu* KTSocialEnemyMenu::createWithEnemyIndex(int index) {
    auto* menu = new KTSocialEnemyMenu();
    if (!menu->initWithEnemyIndex(index)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool KTSocialEnemyMenu::initWithEnemyIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    enemyIndex = index;
    enemyData = kt::json::element(kt::json::member(ReturnSocialData::shared()->socialData, "enemies"), index);
    addMenuButton("hy_liuyan.png", "message", 80, engine::selector(&KTSocialEnemyMenu::onLeaveMessageClick));
    revengeButton =
        addMenuButton("sd_baochou.png", "revenge", 32, engine::selector(&KTSocialEnemyMenu::onRevengeClick));
    // For an enemy todayFight is a count, not a result as for a friend. With a limit of 3, a count
    // of 2 leaves the button normal and 3 greys it.
    if (intAt(enemyData, "todayFight") >= enemyChallengesPerDay()) revengeButton->setGrayScale(true, false);
    addMenuButton("sd_yaoweihaoyou.png", "addFriend", -32, engine::selector(&KTSocialEnemyMenu::onAddFriendClick));
    addMenuButton("sd_shanchu.png", "breakup", -80, engine::selector(&KTSocialEnemyMenu::onBreakUpClick));
    return true;
}

void KTSocialEnemyMenu::onLeaveMessageClick(engine::Object*) { openLeaveMessage(intAt(enemyData, "id")); }

void KTSocialEnemyMenu::onRevengeClick(engine::Object*) {
    const int limit = enemyChallengesPerDay();
    if (intAt(enemyData, "todayFight") >= limit) {
        // The tip needs the limit filled in, so the finished text is passed along with the id.
        notice(50118, TMStringFromFormat(KTStatic::shared()->getTipByID(50118), {std::to_string(limit)}));
        return;
    }
    // Comes after the daily limit, so a player with no challenge left is told that first and not
    // asked about stamina. A false result ends the action here.
    if (!NotEnoughLayer::openNotEnougnNotice(kStaminaKind, 1)) return;
    // The preview is obtained through instance(), not created for this menu, so values from an
    // earlier use could remain. Loot text, rank, level and target are therefore written anew, and
    // before the init call.
    KeltoWarsPreview* preview = KeltoWarsPreview::instance();
    preview->lootText = KTStatic::shared()->getEnemyMoneyIntroduce(intAt(enemyData, "silver"));
    preview->opponentRank = 0;
    preview->opponentLevel = intAt(enemyData, "level");
    preview->targetUserId = intAt(enemyData, "id");
    preview->initKeltoWarsPreview(6, ReturnBaseData::instance()->getPlayerName(), stringAt(enemyData, "name"));
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(preview);
}

// Asks first; the request itself is sent from AlertViewButtDown under the tag "addFriend".
void KTSocialEnemyMenu::onAddFriendClick(engine::Object*) {
    MyAlertView::openMyAlertView("addFriend", tipWithName(50071, stringAt(enemyData, "name")).c_str(), this, "sure",
                                 "cancel");
}

void KTSocialEnemyMenu::onBreakUpClick(engine::Object*) {
    MyAlertView::openMyAlertView("breakup", tipWithName(50079, stringAt(enemyData, "name")).c_str(), this, "sure",
                                 "cancel");
}

// Both requests use the id from the copied entry, so they reach the enemy named in the question
// even if the list has changed since.
void KTSocialEnemyMenu::AlertViewButtDown(MyAlertView* alert) {
    if (confirmed(alert, "breakup")) {
        KTServerProtocol::sendProtocol_fc_deleteEnemy(intAt(enemyData, "id"));
    } else if (confirmed(alert, "addFriend")) {
        KTServerProtocol::sendProtocol_fc_sendRequest(intAt(enemyData, "id"));
    }
}
