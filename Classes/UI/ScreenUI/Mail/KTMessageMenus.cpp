/*
 * Builds the popups behind the message rows and turns their buttons into server requests,
 * questions or other screens. Four menus take a row index and copy that entry out of the shared
 * mail, coalition or country-war data at setup; the arena menu is handed a team id and name
 * instead. Handlers read the stored copy, and where a question comes first the request leaves from
 * AlertViewButtDown. Apart from the fight menu, they listen between onEnter and onExit for a
 * message that closes them, so agree, refuse and delete only send and leave the popup up until
 * then.
 */
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"

#include <cstdlib>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/VisitTeamLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/Raids/KeltoWarsPreview.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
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

using kt::json::element;
using kt::json::intAt;
using kt::json::stringAt;

// Values of a fight report's user_relation. Any other number counts as neither friend nor enemy
// and takes the last branch of the handlers.
constexpr int kFriend = 1;
constexpr int kEnemy = 2;

ReturnMessageData* mail() { return ReturnMessageData::shared(); }
std::string tipText(int id) { return KTStatic::shared()->getTipByID(id); }

// True only for button 0 of the question with this tag. A null alert, another button or another
// tag all give false, so callers can test one tag after the other.
bool confirmed(MyAlertView* alert, const char* tag) {
    return alert && alert->pressedTag == 0 && alert->alertTag == tag;
}

// Shows a text with no delegate, so pressing it away never reaches a menu's AlertViewButtDown.
void notice(const std::string& text) { MyAlertView::openMyAlertView("alert", text.c_str(), nullptr, "", ""); }

// Only fills the number into the refusal text of onRevenge; whether a fight is still allowed is
// decided by is_can_fight in the message.
int enemyChallengesPerDay() { return intAt(KTStatic::shared()->getConfigJson("pvp"), "enemyChallengesPerDay"); }

// Shared end of the create methods. The menu's setup has already run when this is entered, as its
// result is the argument ok. A failed menu is deleted and null returned, so callers must expect
// null; a good one is autoreleased and lives on only if something retains it, such as a parent
// node.
template <class T>
T* made(T* menu, bool ok) {
    if (!ok) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

}  // namespace

// ---- a fight report -----------------------------------------------------------------------

KTMessageFightMenu* KTMessageFightMenu::createWithMessageIndex(int index) {
    auto* menu = new KTMessageFightMenu();
    return made(menu, menu->initWithMessageIndex(index));
}

bool KTMessageFightMenu::initWithMessageIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    use("TP/XX.plist");
    use("TP/HY.plist");
    messageIndex = index;
    // Assigning to a Json::Value member copies the report, so the handlers keep their data even if
    // the mail list is replaced while the menu is open.
    message = element(mail()->fightMessages, index);
    const int fightType = intAt(message, "fight_type");
    const bool won = intAt(message, "is_win") != 0;
    const int relation = intAt(message, "user_relation");
    // Types 1 to 3 and 5 to 7 share their buttons with type 8 but differ in when revenge is
    // offered. Type 4 gets spar, and a type outside 1 to 8, such as 102, gets just note and
    // replay.
    const bool raid = fightType >= 1 && fightType <= 3;
    const bool revengeFight = fightType >= 5 && fightType <= 7;
    addMenuButton("hy_liuyan.png", "message", 80, engine::selector(&KTMessageFightMenu::onLeaveMessage));
    if (fightType == 4) {
        fightButton = addMenuButton("hy_qiecuo.png", "spar", 0, engine::selector(&KTMessageFightMenu::onSpar));
    } else if (raid || revengeFight || fightType == 8) {
        // Only a lost fight has this extra button, and the friend button moves to make room. Won:
        // note 80, friend 0, replay -80. Lost: note 80, revenge or enemy 32, friend -32, replay
        // -80.
        if (!won) {
            // A loss in types 5 to 7 offers revenge whatever the relation; in 1 to 3 and 8 the
            // other player must already be an enemy. Losing a type 2 fight to a stranger therefore
            // shows becomeEnemies and leaves fightButton null.
            if (revengeFight || relation == kEnemy) {
                fightButton =
                    addMenuButton("sd_baochou.png", "revenge", 32, engine::selector(&KTMessageFightMenu::onRevenge));
            } else {
                addMenuButton("zdxx_chengweisudi.png", "becomeEnemies", 32,
                              engine::selector(&KTMessageFightMenu::onBecomeEnemies));
            }
        }
        TMButton* friends = addMenuButton("sd_yaoweihaoyou.png", "becomeFriends", won ? 0.f : -32.f,
                                          engine::selector(&KTMessageFightMenu::onBecomeFriends));
        // The grey look marks that there is nothing left to ask for; onBecomeFriends tests the
        // relation again and answers a friend with a notice.
        if (!revengeFight && relation == kFriend) friends->setGrayScale(true, false);
    }
    addMenuButton("zdxx_zhandouhuifang.png", "replay", -80, engine::selector(&KTMessageFightMenu::onReplay));
    // The null test is needed because won fights and types without spar or revenge set no
    // fightButton. The grey is only a hint: onSpar and onRevenge check is_can_fight themselves.
    if (fightButton && (relation == kFriend || relation == kEnemy) && intAt(message, "is_can_fight") != 1)
        fightButton->setGrayScale(true, false);
    return true;
}

void KTMessageFightMenu::onLeaveMessage(engine::Object*) { openLeaveMessage(intAt(message, "user_id")); }

void KTMessageFightMenu::onSpar(engine::Object*) {
    if (intAt(message, "is_can_fight") != 1) {
        notice(tipText(50091));
        return;
    }
    KTServerProtocol::sendProtocol_cb("cb", 4, intAt(message, "user_id"), 0, 0, -1);
}

// Both checks come before any shared state is written, so a refused revenge leaves the preview and
// GameLayer as they were.
void KTMessageFightMenu::onRevenge(engine::Object*) {
    if (intAt(message, "is_can_fight") != 1) {
        notice(TMStringFromFormat(tipText(50118), {std::to_string(enemyChallengesPerDay())}));
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(1, 1)) return;
    // The opponent's data is stored on the preview, and the monster and message id on GameLayer,
    // before initKeltoWarsPreview is called, so all of it is in place by then. Keep new fields
    // above that call.
    KeltoWarsPreview* preview = KeltoWarsPreview::instance();
    preview->lootText = KTStatic::shared()->getEnemyMoneyIntroduce(intAt(message, "user_silver"));
    preview->opponentRank = 0;
    preview->opponentLevel = intAt(message, "user_level");
    preview->targetUserId = intAt(message, "user_id");
    GameLayer* root = GameLayer::instance();
    root->targetMonster = intAt(message, "monster");
    root->targetMonsterSplit = intAt(message, "monster_split");
    root->revengeMessageId = intAt(message, "id");
    // The preview gets 8 for a type 8 report and 6 for the others that can offer revenge, so types
    // 2 and 5 both become 6.
    const int kind = intAt(message, "fight_type") == 8 ? 8 : 6;
    preview->initKeltoWarsPreview(kind, ReturnBaseData::instance()->getPlayerName(), stringAt(message, "user_name"));
    // Without an existing ScreenUI the prepared preview is simply not added.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(preview);
}

// Turning a friend into an enemy is asked first and sent from AlertViewButtDown; for others the
// request goes out at once. The index is recorded in the mail data before either path, so it stays
// set even when the question is cancelled.
void KTMessageFightMenu::onBecomeEnemies(engine::Object*) {
    mail()->selectedIndex = messageIndex;
    if (intAt(message, "user_relation") != kFriend) {
        KTServerProtocol::sendProtocol_fc_addEnemy(intAt(message, "user_id"));
        return;
    }
    MyAlertView::openMyAlertView("addEnemy", tipWithName(50070, stringAt(message, "user_name")).c_str(), this, "sure",
                                 "cancel");
}

// Mirror of onBecomeEnemies: an enemy is asked about first, a friend gets only a notice, and
// others are sent a request directly.
void KTMessageFightMenu::onBecomeFriends(engine::Object*) {
    const int relation = intAt(message, "user_relation");
    const std::string name = stringAt(message, "user_name");
    if (relation == kEnemy) {
        MyAlertView::openMyAlertView("addFriend", tipWithName(50071, name).c_str(), this, "sure", "cancel");
    } else if (relation == kFriend) {
        notice(tipWithName(50122, name));
    } else {
        KTServerProtocol::sendProtocol_fc_sendRequest(intAt(message, "user_id"));
    }
}

void KTMessageFightMenu::onReplay(engine::Object*) {
    // Names the report by its position in the list, not by its id.
    KTServerProtocol::sendProtocol_messageFightPlayBack(messageIndex);
    // A cross-server replay is read in its own form.
    if (intAt(message, "fight_type") == 102) GameLayer::instance()->battleMode = 102;
}

// The tags must match those given to openMyAlertView in the two relation handlers. Cancel fits
// neither test and sends nothing.
void KTMessageFightMenu::AlertViewButtDown(MyAlertView* alert) {
    if (confirmed(alert, "addEnemy")) {
        KTServerProtocol::sendProtocol_fc_addEnemy(intAt(message, "user_id"));
    } else if (confirmed(alert, "addFriend")) {
        KTServerProtocol::sendProtocol_fc_sendRequest(intAt(message, "user_id"));
    }
}

// ---- a normal message ---------------------------------------------------------------------

KTMessageNormalMenu* KTMessageNormalMenu::createWithMessageIndex(int index) {
    auto* menu = new KTMessageNormalMenu();
    return made(menu, menu->initWithMessageIndex(index));
}

// Picks the buttons by message type and spreads them around the middle: three at 55, 0 and -55,
// two at 35 and -35, a lone delete at 0. A type in none of the branches, such as 11, 12 or 102,
// gets no button here.
bool KTMessageNormalMenu::initWithMessageIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    use("TP/XX.plist");
    use("TP/HY.plist");
    messageIndex = index;
    message = element(mail()->normalMessages, index);
    const int type = intAt(message, "type");
    auto deleteAt = [this](float dy) {
        addMenuButton("xx_shanchu.png", "delete", dy, engine::selector(&KTMessageNormalMenu::onDelete));
    };
    if (type == 1) {
        addMenuButton("hy_liuyan.png", "message", 55, engine::selector(&KTMessageNormalMenu::onLeaveMessage));
        addMenuButton("hy_fengyin2.png", "block", 0, engine::selector(&KTMessageNormalMenu::onBlock));
        deleteAt(-55);
    } else if (type == 5) {
        addMenuButton("xx_songliwu.png", "sendGift", 35, engine::selector(&KTMessageNormalMenu::onSendGift));
        deleteAt(-35);
    } else if (type == 9) {
        TMButton* take =
            addMenuButton("xx_shouliwu.png", "takeGift", 35, engine::selector(&KTMessageNormalMenu::onTakeGift));
        // is_read above 1 means the gift has been taken; 0 and 1 both still allow taking it.
        if (intAt(message, "is_read") > 1) take->setGrayScale(true, false);
        deleteAt(-35);
    } else if ((type >= 2 && type <= 4) || (type >= 6 && type <= 8) || type == 10 || (type >= 13 && type <= 20) ||
               (type >= 40 && type <= 49) || type == 101 || type == 103 || type == 104) {
        deleteAt(0);
    }
    return true;
}

// The registration must be matched exactly in onExit, so that a menu off the scene is not called
// when a mail is deleted.
void KTMessageNormalMenu::onEnter() {
    KTSocialMenuPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kMailDeleted, this, &KTMessageNormalMenu::closeOnDelete);
}

void KTMessageNormalMenu::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kMailDeleted, this, &KTMessageNormalMenu::closeOnDelete);
    KTSocialMenuPopup::onExit();
}

void KTMessageNormalMenu::onLeaveMessage(engine::Object*) { openLeaveMessage(intAt(message, "user_id")); }

void KTMessageNormalMenu::onBlock(engine::Object*) {
    MyAlertView::openMyAlertView("lahei", tipText(51029).c_str(), this, "sure", "cancel");
}

void KTMessageNormalMenu::onSendGift(engine::Object*) {
    // Id and name are copied out before onClose, so nothing after the close depends on the menu's
    // own members.
    const int id = intAt(message, "gift_user_id");
    const std::string name = stringAt(message, "gift_user_name");
    onClose();
    KTRechargeLayer* topUp = KTRechargeLayer::shared();
    topUp->setRechargeTargetAndName(id, name);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(topUp);
}

// Three outcomes: a taken gift gives a notice, too many cards gives a question that leads to the
// bag, and otherwise the fetch is sent and the menu closes without waiting for the reply.
void KTMessageNormalMenu::onTakeGift(engine::Object*) {
    if (intAt(message, "is_read") > 1) {
        notice(tipText(50022));
    } else if (KTStatic::shared()->tooManyCards()) {
        const std::string text = tipText(50378) + tipText(50383);
        MyAlertView::openMyAlertView("50383", text.c_str(), this, "sure", "cancel");
    } else {
        KTServerProtocol::sendProtocol_messageFetchAttachment(messageIndex);
        // Set before onClose so that it already holds during the close.
        setIsMute(true);
        onClose();
    }
}

void KTMessageNormalMenu::onDelete(engine::Object*) {
    // An untaken system gift would be lost with its mail.
    if (intAt(message, "type") == 9 && intAt(message, "is_read") <= 1) {
        ReturnCommandData::toastTip(50074);
        return;
    }
    // The menu stays open here; kMailDeleted closes it through closeOnDelete. A type 9 mail gets
    // this far only with is_read 2 or more.
    KTServerProtocol::sendProtocol_md(messageIndex);
}

// Answers the block question and the too-many-cards question. For the block, the user id is read
// before onClose, as in onSendGift.
void KTMessageNormalMenu::AlertViewButtDown(MyAlertView* alert) {
    if (confirmed(alert, "lahei")) {
        const int id = intAt(message, "user_id");
        onClose();
        KTServerProtocol::sendProtocol_fc_defriend(id);
    } else if (confirmed(alert, "50383")) {
        onClose();
        BagLayer::open()->showKtTab();
    }
}

// ---- a coalition join application ---------------------------------------------------------

KTMessageUnionMenu* KTMessageUnionMenu::createWithMessageIndex(int index) {
    auto* menu = new KTMessageUnionMenu();
    return made(menu, menu->initWithMessageIndex(index));
}

bool KTMessageUnionMenu::initWithMessageIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    use("TP/XX.plist");
    messageIndex = index;
    application = element(ReturnCoalitionData::shared()->applicationList, index);
    // The look button alone is moved sideways, to 5 left of half the window width: 235 in a window
    // 480 wide.
    addMenuButton("lj_baifang.png", "look", 45, engine::selector(&KTMessageUnionMenu::onLook))
        ->setPositionX(engine::Director::shared()->getWinSize().width * 0.5f - 5);
    addMenuButton("lj_tongyi.png", "agree", 0, engine::selector(&KTMessageUnionMenu::onAgree));
    addMenuButton("lj_jujue.png", "refuse", -45, engine::selector(&KTMessageUnionMenu::onRefuse));
    return true;
}

void KTMessageUnionMenu::onEnter() {
    KTSocialMenuPopup::onEnter();
    // A fresh reading of the applications closes the menu, which is how it ends after agree or
    // refuse.
    TMMessageManager::shared()->registerObserver(kt::msg::kJoinApplicationsRead, this,
                                                 &KTMessageUnionMenu::closeOnReload);
}

void KTMessageUnionMenu::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kJoinApplicationsRead, this,
                                                   &KTMessageUnionMenu::closeOnReload);
    KTSocialMenuPopup::onExit();
}

void KTMessageUnionMenu::onAgree(engine::Object*) { KTServerProtocol::agreeMemberJoinUnion(intAt(application, "id")); }

void KTMessageUnionMenu::onRefuse(engine::Object*) {
    KTServerProtocol::refuseMemberJoinUnion(intAt(application, "id"));
}

void KTMessageUnionMenu::onLook(engine::Object*) {
    // Unlike agree and refuse, looking closes the menu at once, so the id is taken out first.
    const int id = intAt(application, "id");
    onClose();
    KTServerProtocol::sendProtocol_ct("ct", id, 0);
}

// ---- a country-war alliance proposal -------------------------------------------------------

KTMessageCountryWarMenu* KTMessageCountryWarMenu::createWithMessageIndex(int index) {
    auto* menu = new KTMessageCountryWarMenu();
    return made(menu, menu->initWithMessageIndex(index));
}

bool KTMessageCountryWarMenu::initWithMessageIndex(int index) {
    if (!KTSocialMenuPopup::init()) return false;
    use("TP/XX.plist");
    messageIndex = index;
    proposal = element(ReturnCountryWarData::shared()->allianceMessageJson, index);
    addMenuButton("lj_tongyi.png", "agree", 45, engine::selector(&KTMessageCountryWarMenu::onAgree));
    addMenuButton("lj_jujue.png", "refuse", -45, engine::selector(&KTMessageCountryWarMenu::onRefuse));
    return true;
}

void KTMessageCountryWarMenu::onEnter() {
    KTSocialMenuPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kAllianceProposalsRead, this,
                                                 &KTMessageCountryWarMenu::closeOnReload);
}

void KTMessageCountryWarMenu::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kAllianceProposalsRead, this,
                                                   &KTMessageCountryWarMenu::closeOnReload);
    KTSocialMenuPopup::onExit();
}

void KTMessageCountryWarMenu::answer(int yes) {
    // Recorded before the request goes out, so the answer given is known by the time a reply
    // comes.
    mail()->countryWarAnswer = yes;
    // The nation comes as decimal text; anything else names no nation.
    const std::string text = kt::json::toString(kt::json::member(proposal, "countryId"));
    char* end = nullptr;
    const long nation = std::strtol(text.c_str(), &end, 10);
    // The whole text must be digits strtol accepts and the value must fit an int before the cast.
    // "12" gives 12, while "12a" stops at the a, and "-3" and an empty text fail too; those send 0
    // with the answer.
    const bool valid = !text.empty() && end && *end == '\0' && nation >= 0 && nation <= 0x7fffffff;
    KTServerProtocol::sendProtocol_5n(valid ? static_cast<int>(nation) : 0, yes);
}

void KTMessageCountryWarMenu::onAgree(engine::Object*) { answer(1); }

void KTMessageCountryWarMenu::onRefuse(engine::Object*) { answer(0); }

// ---- an arena team invitation --------------------------------------------------------------

void KTMessageArenaMenu::initWithInviterId(int teamId, const char* teamName) {
    inviterTeamId = teamId;
    inviterTeamName = teamName ? teamName : "";
    // The buttons hang on panel, so it must exist before this call; without it only the id and
    // name are kept. Each call adds a new set of buttons, so call it once per menu.
    if (!panel) return;
    const engine::Size p = panel->getContentSize();
    struct Button {
        const char* frame;
        const char* name;
        float x, y;
        void (KTMessageArenaMenu::*handler)(engine::Object*);
    };
    // Places are fractions of the panel size, with y growing upwards. On a 200 by 300 panel agree
    // is at 100, 210, look at 94, 150 and refuse at 100, 90.
    const Button buttons[] = {
        {"lj_tongyi.png", "agree", p.width * 0.5f, p.height * 0.7f, &KTMessageArenaMenu::onAgree},
        {"lj_baifang.png", "look", p.width * 0.5f - 6, p.height * 0.5f, &KTMessageArenaMenu::onLook},
        {"lj_jujue.png", "refuse", p.width * 0.5f, p.height * 0.3f, &KTMessageArenaMenu::onRefuse}};
    for (const Button& b : buttons) {
        TMButton* button = TMButton::buttonWithSpriteFrameName(b.frame, -1, this, engine::selector(b.handler), 0.9f);
        button->setName(b.name);
        button->setPosition(b.x, b.y);
        panel->addChild(button, 2);
    }
}

// Two messages end this menu: an answered invitation just closes it, and a roster that has been
// read closes it and opens the team view. Both need their counterpart in onExit.
void KTMessageArenaMenu::onEnter() {
    KTSocialMenuPopup::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kArenaInvitationAnswered, this, &KTMessageArenaMenu::closeOnReload);
    m->registerObserver(kt::msg::kArenaMembersRead, this, &KTMessageArenaMenu::visitDone);
}

void KTMessageArenaMenu::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kArenaInvitationAnswered, this, &KTMessageArenaMenu::closeOnReload);
    m->unregisterObserver(kt::msg::kArenaMembersRead, this, &KTMessageArenaMenu::visitDone);
    KTSocialMenuPopup::onExit();
}

void KTMessageArenaMenu::onAgree(engine::Object*) { KTServerProtocol::sendProtocol_yp(inviterTeamId); }

void KTMessageArenaMenu::onRefuse(engine::Object*) { KTServerProtocol::sendProtocol_yl(inviterTeamId); }

void KTMessageArenaMenu::onLook(engine::Object*) {
    // The arena screens below, if any, leave this roster to the menu.
    ReturnArenaData::shared()->teamViewMode = 2;
    // The roster arrives later as kArenaMembersRead, which runs visitDone; the mode above has to
    // be set before this request.
    KTServerProtocol::sendProtocol_ym(inviterTeamId, kt::arena::selectedServerId().c_str());
}

// The name is copied before onClose, and visitTitle is set before VisitTeamLayer is created so the
// layer can find it. With no ScreenUI the layer is not created at all.
void KTMessageArenaMenu::visitDone(engine::Object*) {
    const std::string team = inviterTeamName;
    onClose();
    ReturnArenaData::shared()->visitTitle = team;
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(VisitTeamLayer::create());
}
