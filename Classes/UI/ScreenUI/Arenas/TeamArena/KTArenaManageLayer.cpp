/*
 * Builds the team roster screen and turns its taps into server requests. init lays out the fixed
 * parts once, while makeContent throws the member list away and draws it again from
 * ReturnArenaData whenever the tab or the roster changes. Requests go out through
 * KTServerProtocol, and the outcome comes back as messages that are observed between onEnter and
 * onExit. The done handlers for a swap or a removal then repeat the change on the shared data and
 * redraw. Disbanding, leaving and removing first pass through an alert, whose tag tells
 * AlertViewButtDown what was confirmed.
 */
#include "Classes/UI/ScreenUI/Arenas/TeamArena/KTArenaManageLayer.h"

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/PersonalManageLayer.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamArenaKit.h"
#include "Classes/UI/ScreenUI/Arenas/TeamArena/TeamCreation.h"
#include "Classes/UI/ScreenUI/Raids/RaidsKit.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kBlack(0, 0, 0);
ReturnArenaData* arena() { return ReturnArenaData::shared(); }
// Looks the list up on every call, so a rebuild draws the roster as stored at that moment. Don't
// keep the reference across a call that changes teamInfo.
const Json::Value& members() { return arena()->teamPlayers(); }

// Gives -1 for a null sender or one that is not a node; no row or tab carries that tag.
int tagOf(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}

void toVillage() {
    if (ScreenUI* hud = ScreenUI::existing()) hud->villageButtDown(false);
}

}  // namespace

// The order matters: isCaptain decides which buttons and row controls are made, and both bars must
// stand before the closing onTabClick, because makeContent measures the list between them.
bool KTArenaManageLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/Arena.plist");
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    // The captain is the player whose id equals the team id. This is settled once here, so a
    // rebuild of the list does not look at it again.
    isCaptain = arena()->teamId() == GameLayer::instance()->getUserID();
    updateUpUI();
    const Frame f = frame();
    // Without a top bar the tabs fall back to 40 below the top of the frame.
    const float barY = topBar ? topBar->getPositionY() : f.h - 40;
    attackTab = TMButton::buttonWithSpriteFrameName("jjc_gongjizhen.png", getTouchPriority(), this,
                                                    engine::selector(&KTArenaManageLayer::onTabClick), 0.9f);
    attackTab->setTag(0);
    attackTab->setPosition(f.w * kt::arena::kTabRowStart + attackTab->getContentSize().width / 2, barY);
    addChild(attackTab, 6);
    defenceTab = TMButton::buttonWithSpriteFrameName("jjc_fangyuzhen.png", getTouchPriority(), this,
                                                     engine::selector(&KTArenaManageLayer::onTabClick), 0.9f);
    defenceTab->setTag(1);
    defenceTab->setPosition(attackTab->getPositionX() + attackTab->getContentSize().width + 4, barY);
    addChild(defenceTab, 6);
    personalButton =
        TMButton::buttonWithSpriteFrameName("jjc_gerenguanli.png", getTouchPriority(), this,
                                            engine::selector(&KTArenaManageLayer::personalManageBtnDown), 0.9f);
    personalButton->setName("personal");
    personalButton->setPosition(f.w * 0.85f, barY);
    addChild(personalButton, 6);

    titleBar = engine::Sprite::create("publicStarBar.png");
    const float topEdge = topBar ? topBar->getPositionY() - topBar->getContentSize().height / 2 : f.h * 0.8f;
    titleBar->setPosition(f.w / 2, topEdge - titleBar->getContentSize().height / 2);
    addChild(titleBar, 4);
    const engine::Size ts = titleBar->getContentSize();
    engine::LabelTTF* name = BoFont::createStroke(kt::json::stringAt(arena()->teamInfo, "teamName").c_str(),
                                                  kt::arena::kFont, 16.8f, engine::Color3B(255, 255, 255), 1, kBlack);
    name->setName("teamName");
    name->setPosition(ts.width / 2, ts.height / 2);
    titleBar->addChild(name);
    buttonBar = engine::Sprite::create("publicStarBar.png");
    const engine::Size bs = buttonBar->getContentSize();
    // The action buttons hang from the lower edge of this bar. With a bar 40 high, its centre is
    // 100 above the middle of the bottom area and its lower edge 80 above it, so a button 60 high
    // is centred at 50.
    buttonBar->setPosition(f.w / 2, f.bottom.y + f.bottomH / 2 + 2.5f * bs.height);
    addChild(buttonBar, 4);
    // The button is taken by reference so that the member pointer itself is set. `at` is a share
    // of the bar's width from its left edge: on a bar 600 wide, 0.3 lands 120 left of the centre.
    // The buttons are children of the layer, not of the bar, hence the sum with the bar's
    // position.
    auto addAction = [&](TMButton*& button, const char* frameName, engine::SelCallFuncO handler, float at) {
        button = TMButton::buttonWithSpriteFrameName(frameName, getTouchPriority(), this, handler, 0.9f);
        button->setName(frameName);
        button->setPosition(buttonBar->getPositionX() - bs.width / 2 + at * bs.width,
                            buttonBar->getPositionY() - bs.height / 2 - button->getContentSize().height / 2);
        addChild(button, 6);
    };
    if (isCaptain) {
        engine::LabelTTF* hint =
            BoFont::create("队长点击下面的玩家名可更换出战顺序", kt::arena::kFont, 12, engine::Color3B(166, 166, 166));
        hint->setName("hint");
        hint->setPosition(ts.width / 2, 0);
        titleBar->addChild(hint);
        addAction(inviteButton, "jic_yaoqingrudui.png", engine::selector(&KTArenaManageLayer::inviteBtnDown), 0.3f);
        addAction(deleteButton, "jic_jiesaizhandui.png", engine::selector(&KTArenaManageLayer::deleteTeamBtnDown),
                  0.7f);
    } else {
        addAction(leaveButton, "jjc_tuichuzhandui.png", engine::selector(&KTArenaManageLayer::existTeamBtnDown), 0.5f);
    }
    // Going through the tab handler sets the tints and builds the first list in one path. It
    // relies on the tag 0 given to attackTab above.
    onTabClick(attackTab);
    return true;
}

// Can be called again: the former banner node is taken off first, so banners don't pile up.
void KTArenaManageLayer::updateUpUI() {
    if (bannerNode && bannerNode->getParent()) bannerNode->removeFromParentAndCleanup(true);
    const Frame f = frame();
    bannerNode = engine::Node::create();
    addChild(bannerNode, 5);
    auto* banner = engine::Sprite::createWithSpriteFrameName("jjc_bishua.png");
    banner->setPosition(f.w / 2, f.notice.y - f.noticeH / 2 - banner->getContentSize().height / 2);
    bannerNode->addChild(banner);
    auto* bar = engine::Sprite::createWithSpriteFrameName("jjc_zhanduixinxi_bar.png");
    bar->setPosition(banner->getPosition());
    bannerNode->addChild(bar);
}

// Each registration here needs its twin in onExit with the same message and method. Changed cards
// and a newly read member list need no handler of their own, since makeContent redraws from the
// shared data.
void KTArenaManageLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* m = TMMessageManager::shared();
    m->registerObserver(kt::msg::kArenaCandidateListsRead, this, &KTArenaManageLayer::ShowInviteLayer);
    m->registerObserver(kt::msg::kArenaTeamDisbanded, this, &KTArenaManageLayer::delteTeamDone);
    m->registerObserver(kt::msg::kArenaTeamLeft, this, &KTArenaManageLayer::existTeamDone);
    m->registerObserver(kt::msg::kArenaMembersSwapped, this, &KTArenaManageLayer::exchangeMemberPosDone);
    m->registerObserver(kt::msg::kArenaMemberRemoved, this, &KTArenaManageLayer::removeMemberDone);
    m->registerObserver(kt::msg::kCardsChanged, this, &KTArenaManageLayer::makeContent);
    m->registerObserver(kt::msg::kArenaMembersRead, this, &KTArenaManageLayer::makeContent);
}

// Takes back the same seven registrations before the base class leaves, so no message reaches a
// layer that is off the stage.
void KTArenaManageLayer::onExit() {
    TMMessageManager* m = TMMessageManager::shared();
    m->unregisterObserver(kt::msg::kArenaCandidateListsRead, this, &KTArenaManageLayer::ShowInviteLayer);
    m->unregisterObserver(kt::msg::kArenaTeamDisbanded, this, &KTArenaManageLayer::delteTeamDone);
    m->unregisterObserver(kt::msg::kArenaTeamLeft, this, &KTArenaManageLayer::existTeamDone);
    m->unregisterObserver(kt::msg::kArenaMembersSwapped, this, &KTArenaManageLayer::exchangeMemberPosDone);
    m->unregisterObserver(kt::msg::kArenaMemberRemoved, this, &KTArenaManageLayer::removeMemberDone);
    m->unregisterObserver(kt::msg::kCardsChanged, this, &KTArenaManageLayer::makeContent);
    m->unregisterObserver(kt::msg::kArenaMembersRead, this, &KTArenaManageLayer::makeContent);
    KTLayer::onExit();
}

// Tag 0 is the attack tab and tag 1 the defence tab; a sender without a usable tag changes
// nothing.
void KTArenaManageLayer::onTabClick(engine::Object* sender) {
    const int tag = tagOf(sender);
    if (tag < 0) return;
    currentTab = tag;
    kt::arena::tintTab(attackTab, currentTab == 0);
    kt::arena::tintTab(defenceTab, currentTab == 1);
    makeContent();
}

// Rebuilds every row instead of patching the old ones. New rows start without a highlight and with
// their swap button hidden, so a selection does not stay visible across a rebuild.
void KTArenaManageLayer::makeContent(engine::Object*) {
    // These hold bare pointers to children of the old list, so they must be emptied before that
    // list is removed.
    swapButtons.clear();
    highlights.clear();
    if (listView && listView->getParent()) listView->removeFromParentAndCleanup(true);
    // The list fills the space from the lower edge of the title bar down to the upper edge of the
    // button bar.
    const float top = titleBar->getPositionY() - titleBar->getContentSize().height / 2;
    const float bottom = buttonBar->getPositionY() + buttonBar->getContentSize().height / 2;
    const int rows = kt::json::size(members());
    listView = kt::arena::makeList(this, bottom, top, kt::arena::kRowHeight, rows);
    for (int i = 0; i < rows; ++i) makePlayerCell(i);
}

// The row number i is at once the index in the member list, the tag of the row's buttons and, for
// the captain, the index in swapButtons and highlights. Rows must therefore be made in order from
// 0, as makeContent does.
void KTArenaManageLayer::makePlayerCell(int i) {
    const Json::Value& m = kt::json::element(members(), i);
    const bool captainRow = kt::json::intAt(m, "playerId") == arena()->teamId();
    engine::Sprite* bg = kt::arena::addRow(listView, i, "common_bg_cell01.png", kt::arena::kRowHeight, 12);
    bg->setName("row");
    const engine::Size bs = bg->getContentSize();
    if (isCaptain) {
        // Anchored at its lower left corner so that it starts at the row's origin; it stays hidden
        // until teamMemberOperate picks this row.
        auto* light = engine::Sprite::createWithSpriteFrameName("common_bg_cell02.png");
        light->setName("highlight");
        light->setAnchorPoint(engine::Vec2(0, 0));
        light->setVisible(false);
        bg->addChild(light, 1);
        highlights.push_back(light);
        // Covers the whole row at depth 2, under the remove and swap buttons at depth 3.
        TMButton* select = TMButton::buttonWithSize(bs, getTouchPriority(), this,
                                                    engine::selector(&KTArenaManageLayer::teamMemberOperate), 1.0f);
        select->setName("select");
        select->setTag(i);
        select->setPosition(bs.width / 2, bs.height / 2);
        kt::arena::clipToList(select, listView);
        bg->addChild(select, 2);
        // The captain's own row gets no remove button; the captain mark takes that place further
        // down.
        if (!captainRow) {
            TMButton* remove =
                TMButton::buttonWithSpriteFrameName("jjc_removeMember.png", getTouchPriority(), this,
                                                    engine::selector(&KTArenaManageLayer::removeMemberBtnDown), 0.9f);
            remove->setName("remove");
            remove->setTag(i);
            remove->setPosition(bs.width * 0.85f, bs.height * 0.6f);
            kt::arena::clipToList(remove, listView);
            // The row's select button lies under it: this tap is the remove button's only.
            remove->setIsSwallowTouch(true);
            bg->addChild(remove, 3);
        }
        // Made for every row, the captain's included. Skipping one would shift swapButtons against
        // the row numbers that teamMemberOperate compares.
        TMButton* swap =
            TMButton::buttonWithSpriteFrameName("jjc_exchangePostion.png", getTouchPriority(), this,
                                                engine::selector(&KTArenaManageLayer::exchangePostionBtnDown), 0.9f);
        swap->setName("swap");
        swap->setTag(i);
        swap->setPosition(bs.width * 0.85f, bs.height * 0.3f);
        swap->setVisible(false);
        kt::arena::clipToList(swap, listView);
        // Without this the tap could also reach the select button beneath, which would move
        // selectedIndex onto the swap target.
        swap->setIsSwallowTouch(true);
        bg->addChild(swap, 3);
        swapButtons.push_back(swap);
    }
    kt::arena::addText(bg, kt::json::stringAt(m, "playerName"), 14.4f, kBlack, 10, bs.height * 0.8f)->setName("name");
    kt::arena::addText(bg, TMFormat("Lv：%d", kt::json::intAt(m, "playerLv")), 14.4f, kBlack, bs.width * 0.7f,
                       bs.height * 0.8f)
        ->setName("level");
    if (captainRow) {
        auto* mark = engine::Sprite::createWithSpriteFrameName("jjc_duizhangLogo.png");
        mark->setName("captain");
        mark->setPosition(bs.width * 0.85f, bs.height * 0.6f);
        bg->addChild(mark, 3);
    }
    // Only the formation depends on the tab, which is why a tab change has to rebuild the rows.
    kt::arena::layFormation(bg, kt::json::member(m, currentTab == 0 ? "attackHeroIndex" : "defenceHeroIndex"));
}

// Marks the tapped row and offers a swap on all the others. With three rows and a tap on row 1,
// row 1 lights up and the swap buttons of rows 0 and 2 appear.
void KTArenaManageLayer::teamMemberOperate(engine::Object* sender) {
    selectedIndex = tagOf(sender);
    for (size_t k = 0; k < swapButtons.size(); ++k) {
        const bool chosen = static_cast<int>(k) == selectedIndex;
        swapButtons[k]->setVisible(!chosen);
        if (k < highlights.size()) highlights[k]->setVisible(chosen);
    }
}

// Sends row numbers counted from 0, the selected row first: row 0 selected and the swap button of
// row 2 tapped gives (0, 2). The list is left as it is until exchangeMemberPosDone.
void KTArenaManageLayer::exchangePostionBtnDown(engine::Object* sender) {
    swapTarget = tagOf(sender);
    // The reply applies the pair that was sent, whatever is selected meanwhile.
    sentSwap_ = {selectedIndex, swapTarget};
    KTServerProtocol::sendProtocol_yn(selectedIndex, swapTarget);
}

// updateTeamMemberPos ignores a pair that no longer fits the list, so after the roster has shrunk
// this may be a redraw only.
void KTArenaManageLayer::exchangeMemberPosDone(engine::Object*) {
    arena()->updateTeamMemberPos(sentSwap_.first, sentSwap_.second);
    makeContent();
}

// Keeps the player's id rather than the row, so the confirmation still means the same member if
// the order changes while the alert is open.
void KTArenaManageLayer::removeMemberBtnDown(engine::Object* sender) {
    const Json::Value& m = kt::json::element(members(), tagOf(sender));
    removeId = kt::json::intAt(m, "playerId");
    const std::string text = TMStringFromFormat(kt::raids::tip(50744), {kt::json::stringAt(m, "playerName")});
    MyAlertView::openMyAlertView("removerMember", text.c_str(), this, "sure", "cancel");
}

// Uses the id that AlertViewButtDown sent and drops that member from the shared list before
// redrawing.
void KTArenaManageLayer::removeMemberDone(engine::Object*) {
    arena()->removeTeamMember(removeId);
    makeContent();
}

// With three members a notice is shown and nothing is sent; with two the request goes out. The
// search type is set before the request, and the invite layer opens only in ShowInviteLayer, once
// the candidate lists have been read.
void KTArenaManageLayer::inviteBtnDown(engine::Object*) {
    if (kt::json::size(members()) >= kMaxMembers) {
        kt::raids::toastTip(50745);
        return;
    }
    arena()->set_seachType(0);
    KTServerProtocol::sendProtocol_yt();
}

void KTArenaManageLayer::ShowInviteLayer(engine::Object*) {
    if (ScreenUI* hud = ScreenUI::existing()) hud->addScreenUiChild(KTArenaInviteLayer::create());
}

// Only asks. The request leaves from AlertViewButtDown when the alert tagged "deleteTeam" is
// confirmed.
void KTArenaManageLayer::deleteTeamBtnDown(engine::Object*) {
    MyAlertView::openMyAlertView("deleteTeam", kt::raids::tip(50746).c_str(), this, "sure", "cancel");
}

// Offers no cancel button: the team is already gone, and confirming this notice leads to the
// village.
void KTArenaManageLayer::delteTeamDone(engine::Object*) {
    MyAlertView::openMyAlertView("deleteTeamDone", kt::raids::tip(50747).c_str(), this, "sure", nullptr);
}

void KTArenaManageLayer::existTeamBtnDown(engine::Object*) {
    MyAlertView::openMyAlertView("existTeam", kt::raids::tip(50748).c_str(), this, "sure", "cancel");
}

// The same closing notice for a member who has left; its tag also leads to the village.
void KTArenaManageLayer::existTeamDone(engine::Object*) {
    MyAlertView::openMyAlertView("existTeamDone", kt::raids::tip(50749).c_str(), this, "sure", nullptr);
}

void KTArenaManageLayer::personalManageBtnDown(engine::Object*) {
    if (ScreenUI* hud = ScreenUI::existing()) hud->addScreenUiChild(PersonalManageLayer::create());
}

// Shared by all alerts of this layer, told apart by their tag. The strings must match those given
// to openMyAlertView letter for letter, "removerMember" included. A pressedTag other than 0 ends
// here with nothing sent.
void KTArenaManageLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    const std::string& tag = alert->alertTag;
    if (tag == "deleteTeam") KTServerProtocol::sendProtocol_yd();
    if (tag == "existTeam") KTServerProtocol::sendProtocol_yf();
    if (tag == "removerMember") KTServerProtocol::sendProtocol_ye(removeId);
    // The screen is left only after the notice is confirmed, not as soon as the server's message
    // arrives.
    if (tag == "deleteTeamDone" || tag == "existTeamDone") toVillage();
}
