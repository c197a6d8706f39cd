/*
 * Runs the two dialogs by which a team gains its people: one names and pays for a new team, the
 * other lists players and invites them. In the first, the name is checked, the cost is confirmed
 * in an alert, the gold is checked, and only then is the request sent; the popup closes when the
 * server's success is announced. In the second, tabs and the name search choose what the shared
 * arena model holds as the current candidates, and makeContent rebuilds the list from it. The
 * search type in that model links the screen with the reply branch, so it is set before a request
 * goes out.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"

#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kGoldKind = 3;
constexpr float kCandidateRow = 70.f;

ReturnArenaData* arena() { return ReturnArenaData::shared(); }

}  // namespace

// ---- the creation popup --------------------------------------------------------------------------

bool KTArenaCreateTeamLayer::init() {
    if (!KTPopup::init(5)) return false;
    use("TP/BuildLoss.plist");
    const kt::names::Limits limits = kt::names::configuredLimits();
    // The limits are kept as floats because the measured length can be fractional, a multi-byte
    // character counting 1.5.
    minNameLength = static_cast<float>(limits.min);
    maxNameLength = static_cast<float>(limits.max);
    const engine::Size win = GameLayer::instance()->winSize;
    auto* panel = engine::Sprite::createWithSpriteFrameName("sjb_di.png");
    panel->setName("panel");
    panel->setPosition(win.width / 2, win.height * 0.55f);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::LabelTTF* caption =
        BoFont::create(kt::raids::tip(51268).c_str(), kt::arena::kFont, 13, engine::Color3B(255, 255, 255));
    caption->setPosition(ps.width / 2, ps.height * 0.7f);
    panel->addChild(caption);
    engine::NineSliceSprite* frame = engine::NineSliceSprite::createWithSpriteFrameName("shurukuang.png");
    nameBox = engine::EditBox::create(engine::Sprite::sizeOfFrame("shurukuang.png"), frame);
    nameBox->setName("teamName");
    nameBox->setTouchPriority(getTouchPriority());
    nameBox->setFont(kt::arena::kFont, 15);
    nameBox->setInputMode(engine::EditBoxInputMode::EmailAddress);
    nameBox->setDelegate(this);
    nameBox->setPlaceHolder(kt::raids::tip(51268));
    nameBox->setPosition(ps.width / 2, ps.height * 0.4f);
    panel->addChild(nameBox);
    // The lower edge of the panel, taken from its middle. The buttons are centred half their
    // height below this line, so they hang directly under the panel at 30 and 70 percent of its
    // width.
    const float y = panel->getPositionY() - ps.height / 2;
    sureButton = TMButton::buttonWithSpriteName("alert_sure.png", getTouchPriority(), this,
                                                engine::selector(&KTArenaCreateTeamLayer::createBtnDown), 0.9f);
    sureButton->setName("sure");
    const float left = panel->getPositionX() - ps.width / 2;
    sureButton->setPosition(left + 0.3f * ps.width, y - sureButton->getContentSize().height / 2);
    addChild(sureButton, 2);
    cancelButton = TMButton::buttonWithSpriteName("alert_cancel.png", getTouchPriority(), this,
                                                  engine::selector(&KTArenaCreateTeamLayer::createCancelDown), 0.9f);
    cancelButton->setName("cancel");
    cancelButton->setPosition(left + 0.7f * ps.width, sureButton->getPositionY());
    addChild(cancelButton, 2);
    return true;
}

void KTArenaCreateTeamLayer::onEnter() {
    KTPopup::onEnter();
    // Paired with the removal in onExit. The observer entry holds this object, so it must not
    // outlast the popup's time on stage.
    TMMessageManager::shared()->registerObserver(kt::msg::kArenaTeamCreated, this,
                                                 &KTArenaCreateTeamLayer::createSuccess);
}

void KTArenaCreateTeamLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kArenaTeamCreated, this,
                                                   &KTArenaCreateTeamLayer::createSuccess);
    KTPopup::onExit();
}

bool KTArenaCreateTeamLayer::isNameLegal(const std::string& text) const {
    // The length is compared uncut. With limits of 2 and 6, two multi-byte characters measure 3
    // and pass, while five measure 7.5 and are refused.
    const float length = TMCalcStringLength(text.c_str());
    return length >= minNameLength && length <= maxNameLength;
}

// Sends nothing itself: a name outside the limits gets a notice, and a legal one opens the
// question with the configured cost. The request follows from AlertViewButtDown.
void KTArenaCreateTeamLayer::createBtnDown(engine::Object*) {
    if (!isNameLegal(nameBox->getText())) {
        MyMessageNotice::openMessageNotice(kt::raids::tip(50550).c_str(), 0);
        return;
    }
    const std::string cost = std::to_string(kt::arena::arenaConfig("createcost"));
    MyAlertView::openMyAlertView("createSure", TMStringFromFormat(kt::raids::tip(50739), {cost}).c_str(), this, "sure",
                                 "cancel");
}

void KTArenaCreateTeamLayer::createCancelDown(engine::Object*) { onClose(); }

void KTArenaCreateTeamLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the alert opened under the tag "createSure" counts, and only its button 0. A missing
    // alert, another tag or another button ends here without spending anything.
    if (!alert || alert->alertTag != "createSure" || alert->pressedTag != 0) return;
    // The cost is read from the configuration again and checked against the player's means. When
    // the check returns false, no request is sent and the popup stays open with the name still in
    // the box.
    if (!NotEnoughLayer::openNotEnougnNotice(kGoldKind, kt::arena::arenaConfig("createcost"))) return;
    KTServerProtocol::sendProtocol_ya(nameBox->getText().c_str());
}

// Called through the message that the "ya" branch posts on status 0. After a refusal the popup
// therefore stays, and the player can change the name or cancel.
void KTArenaCreateTeamLayer::createSuccess(engine::Object*) { onClose(); }

// ---- the invitation screen -----------------------------------------------------------------------

bool KTArenaInviteLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    currentTab = 0;
    // Only the minimum is needed here: it decides when the search button wakes up, and a long
    // search text is not held back.
    minNameLength = static_cast<float>(kt::names::configuredLimits().min);
    const Frame f = frame();
    // Without a top bar the controls line up 40 below the top of the frame.
    const float barY = topBar ? topBar->getPositionY() : f.h - 40;
    auto* title = engine::Sprite::createWithSpriteFrameName("jic_yaoqingruduiTitle.png");
    title->setPosition(f.w / 2, barY + title->getContentSize().height);
    addChild(title, 2);
    engine::NineSliceSprite* frameSprite = engine::NineSliceSprite::createWithSpriteFrameName("jjc_sousuokuang.png");
    searchBox = engine::EditBox::create(engine::Sprite::sizeOfFrame("jjc_sousuokuang.png"), frameSprite);
    searchBox->setName("search");
    searchBox->setFontColor(engine::Color3B(0, 0, 0));
    searchBox->setTouchPriority(getTouchPriority());
    searchBox->setFont(kt::arena::kFont, 15);
    searchBox->setInputMode(engine::EditBoxInputMode::EmailAddress);
    searchBox->setDelegate(this);
    searchBox->setPosition(f.w * 0.62f, barY);
    addChild(searchBox, 2);
    searchButton = TMButton::buttonWithSpriteFrameName("jjc_sousuoanniu.png", getTouchPriority(), this,
                                                       engine::selector(&KTArenaInviteLayer::seachBtnDown), 0.9f);
    searchButton->setName("searchButton");
    searchButton->setPosition(
        searchBox->getPositionX() + searchBox->getContentSize().width / 2 + searchButton->getContentSize().width / 2,
        barY);
    addChild(searchButton, 1);
    // The box starts empty, so the button starts disabled; editBoxTextChanged enables it once
    // enough has been typed.
    setSearchEnabled(false);
    const char* names[] = {"jjc_haoyou.png", "jjc_lianjunchengyuan.png", "jjc_benfurenzhe.png"};
    float x = f.w * kt::arena::kTabRowStart;
    for (int i = 0; i < 3; ++i) {
        tabs[i] = TMButton::buttonWithSpriteFrameName(names[i], getTouchPriority(), this,
                                                      engine::selector(&KTArenaInviteLayer::selecetType), 0.9f);
        tabs[i]->setTag(i);
        tabs[i]->setScale(0.95f);
        // x is the left edge of the next tab, while the position is a middle, hence the half
        // width. A tab 100 wide counts 95 after scaling: its middle lies at x + 47.5 and the next
        // tab begins at x + 99.
        const float w = tabs[i]->getContentSize().width * 0.95f;
        tabs[i]->setPosition(x + w / 2, barY - tabs[i]->getContentSize().height);
        x += w + 4;
        addChild(tabs[i], 2);
    }
    setBtnStatus();
    // Must come after the tabs are placed, because the top of the list is measured from the first
    // tab.
    makeContent();
    return true;
}

void KTArenaInviteLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    // The reply branch posts one of two messages, depending on the search type. Both lead to the
    // same handler, since the model holds the rows in the same place in either case.
    m->registerObserver(kt::msg::kArenaCandidatesRead, this, &KTArenaInviteLayer::showSeachResult);
    m->registerObserver(kt::msg::kArenaSearchRead, this, &KTArenaInviteLayer::showSeachResult);
}

void KTArenaInviteLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kArenaCandidatesRead, this, &KTArenaInviteLayer::showSeachResult);
    m->unregisterObserver(kt::msg::kArenaSearchRead, this, &KTArenaInviteLayer::showSeachResult);
    KTLayer::onExit();
}

// Touch and greyness change together, so the button never looks usable while it ignores touches.
void KTArenaInviteLayer::setSearchEnabled(bool on) {
    searchButton->setTouchEnabled(on);
    searchButton->setGrayScale(!on, true);
}

void KTArenaInviteLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    // A multi-byte character counts 1 here (1.5 cut to a whole number).
    const int length = static_cast<int>(TMCalcStringLength(text.c_str()));
    // With a minimum of 2, one multi-byte character measures 1.5, is cut to 1 and leaves the
    // button off; two measure 3 and turn it on.
    setSearchEnabled(static_cast<float>(length) >= minNameLength);
}

void KTArenaInviteLayer::setBtnStatus() {
    // An index outside the three tabs leaves the tints as they are.
    if (currentTab < 0 || currentTab > 2) return;
    for (int i = 0; i < 3; ++i) kt::arena::tintTab(tabs[i], i == currentTab, 150);
}

void KTArenaInviteLayer::selecetType(engine::Object* sender) {
    auto* tab = dynamic_cast<engine::Node*>(sender);
    if (!tab) return;
    currentTab = tab->getTag();
    // Ends a name search: with type 0 makeContent may fill the rows from the tab's own list again,
    // and a "yc" reply is announced as candidates.
    arena()->set_seachType(0);
    // Tab 2 has no list kept in the model for makeContent to pick, so it asks the server, and the
    // rows are drawn when the reply's message arrives. Tabs 0 and 1 are drawn at once from what
    // the model already has.
    if (currentTab == 2) {
        KTServerProtocol::sendProtocol_yc("");
        return;
    }
    makeContent();
}

void KTArenaInviteLayer::seachBtnDown(engine::Object*) {
    // Must be set before the request. It makes the branch announce a search result, and it keeps
    // makeContent from replacing the found players with the friends or coalition list of the
    // current tab.
    arena()->set_seachType(1);
    KTServerProtocol::sendProtocol_yc(searchBox->getText().c_str());
}

void KTArenaInviteLayer::showSeachResult(engine::Object*) {
    // An empty result only shows a notice; the list already on screen is not rebuilt.
    if (kt::json::size(arena()->invitersInfo) > 0) {
        makeContent();
    } else {
        MyMessageNotice::openMessageNotice(kt::raids::tip(50741).c_str(), 0);
    }
}

// Rebuilds the whole list each time: choose the rows, remove the old list, create a new one, then
// fill it. The order matters because makeCell puts its rows into listView, which must already be
// the new list.
void KTArenaInviteLayer::makeContent() {
    setBtnStatus();
    ReturnArenaData* a = arena();
    // Only type 0 copies a tab's list over the current candidates. After a search, or on tab 2,
    // the rows that the reply left in the model are used unchanged.
    if (a->get_seachType() == 0) {
        if (currentTab == 0) a->setInviteInfo(a->invitersFriends);
        if (currentTab == 1) a->setInviteInfo(a->invitersCoalition);
    }
    // The old list goes together with its rows and buttons; otherwise the new one would be laid
    // over it.
    if (listView && listView->getParent()) listView->removeFromParentAndCleanup(true);
    const Frame f = frame();
    // The list ends at the lower edge of the tabs, or at 80 percent of the frame height if the
    // first tab does not exist.
    const float top = tabs[0] ? tabs[0]->getPositionY() - tabs[0]->getContentSize().height / 2 : f.h * 0.8f;
    const Json::Value players = a->invitersInfo;
    const int rows = kt::json::size(players);
    listView = kt::arena::makeList(this, f.bottom.y + f.bottomH / 2, top, kCandidateRow, rows);
    // An empty list is still created, so listView is set and the loop below simply adds nothing.
    if (rows == 0) MyMessageNotice::openMessageNotice(kt::raids::tip(50967).c_str(), 0);
    for (int i = 0; i < rows; ++i) makeCell(i, kt::json::element(players, i));
}

// Builds one candidate row: name at the left, level beside the icon in the middle, invite button
// at 80 percent of the width. It needs listView to be set, both for the row and for the button's
// touch area.
void KTArenaInviteLayer::makeCell(int i, const Json::Value& player) {
    engine::Sprite* bg = kt::arena::addRow(listView, i, "jic_yaoqingruduibeijingkuang.png", kCandidateRow, 6);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    const engine::Color3B brown(47, 17, 3);
    kt::arena::addText(bg, kt::json::stringAt(player, "playerName"), 14.4f, brown, 10, bs.height / 2)->setName("name");
    auto* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
    lv->setPosition(bs.width / 2, bs.height / 2);
    bg->addChild(lv);
    kt::arena::addText(bg, std::to_string(kt::json::intAt(player, "playerLv")), 10, brown,
                       bs.width / 2 + lv->getContentSize().width, bs.height / 2)
        ->setName("level");
    TMButton* invite = TMButton::buttonWithSpriteFrameName("jic_yaoqingruduianniu.png", getTouchPriority(), this,
                                                           engine::selector(&KTArenaInviteLayer::inviteBtnDown), 0.9f);
    invite->setName("invite");
    // The tag carries the player's id, not the row number; inviteBtnDown sends it as it is, so the
    // button needs no way back to the row's data.
    invite->setTag(kt::json::intAt(player, "playerId"));
    invite->setPosition(bs.width * 0.8f, bs.height / 2);
    kt::arena::clipToList(invite, listView);
    bg->addChild(invite, 2);
}

void KTArenaInviteLayer::inviteBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node has no tag to read, so it is ignored. The row stays in the list
    // after the request; the outcome appears as a toast from the "yb" branch.
    if (button) KTServerProtocol::sendProtocol_yb(button->getTag());
}
