/*
 * Shows the mailbox as five tabs over one list. Opening the fight or normal tab draws at once from
 * the cached mail, while the other three send a request and are drawn when the matching message
 * arrives. Each draw throws the old list away and builds a new one, so pointers to its rows last
 * only until the next draw. A row's tag is its index in the tab's data; a tap uses it to open the
 * action menu, and the answer comes back as a message. These messages are heard only between
 * onEnter and onExit.
 */
#include "Classes/UI/ScreenUI/Mail/KTMessageLayer.h"

#include <cmath>

#include "Classes/UI/ScreenUI/Arenas/ReturnArenaData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/ScreenUI/CountryWar/ReturnCountryWarData.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/Mail/KTMessageMenus.h"
#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;
using kt::json::size;

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kInk(47, 17, 3);
const engine::Color3B kShown(255, 255, 255);
const engine::Color3B kDimmed(166, 166, 166);

ReturnMessageData* mail() { return ReturnMessageData::shared(); }
const Json::Value& applications() { return ReturnCoalitionData::shared()->applicationList; }
const Json::Value& proposals() { return ReturnCountryWarData::shared()->allianceMessageJson; }
const Json::Value& invitations() { return ReturnArenaData::shared()->inviteMessages; }
engine::Size win() { return engine::Director::shared()->getWinSize(); }

// Does nothing when the popup could not be made or the hub does not exist.
void pushPopup(engine::Layer* popup) {
    if (popup)
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
}

// Pairs a message with its handler. Registering and unregistering walk the same table, so a new
// row here is enough for both.
struct Observed {
    int id;
    void (KTMessageLayer::*handler)(engine::Object*);
};
constexpr Observed kObserved[] = {
    {kt::msg::kMailRead, &KTMessageLayer::_updateUnreadCnt},
    {kt::msg::kJoinApplicationsRead, &KTMessageLayer::getUnionMemberApplicationsDataSuccess},
    {kt::msg::kAllianceProposalsRead, &KTMessageLayer::getCountryWarAllianceMesSuccess},
    {kt::msg::kMailDeleted, &KTMessageLayer::_drawTab},
    {kt::msg::kJoinApplicationAnswered, &KTMessageLayer::onUnionMemberActionSuccess},
    {kt::msg::kAllianceAnswered, &KTMessageLayer::onCountryWarActionSuccess},
    {kt::msg::kFriendActionDone, &KTMessageLayer::onSocialActionSuccess},
    {kt::msg::kMailAttachmentTaken, &KTMessageLayer::updateNormalMessageIcons},
    {kt::msg::kOwnFriendsFull, &KTMessageLayer::onMyEnemiesFull},
    {kt::msg::kArenaInvitationsRead, &KTMessageLayer::getArenaInviterMSG},
};

}  // namespace

KTMessageLayer* KTMessageLayer::create() {
    auto* layer = new KTMessageLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

KTMessageLayer::~KTMessageLayer() = default;

bool KTMessageLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_2);
    use("TP/XX.plist");
    const engine::Size w = win();
    // The order must follow the tab constants: the position in this array becomes the tab's tag,
    // its badge's index and the value of currentTab.
    static const char* const kTabFrames[kTabCount] = {"xx_tab_zhandou.png", "xx_tab_xinxi.png", "lj_lianjunanniu.png",
                                                      "xx_tab_guozhan.png", "xx_tab_jingji.png"};
    // One picture's width spaces all the tabs, less 7 so that neighbours overlap. With a width of
    // 80 they start at x 27, 100, 173 and so on.
    const float tabWidth = engine::Sprite::createWithSpriteFrameName(kTabFrames[1])->getContentSize().width;
    for (int i = 0; i < kTabCount; ++i) {
        TMTouchableSpriteSimple* tab = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            kTabFrames[i], getTouchPriority() - 1, this, engine::selector(&KTMessageLayer::onTabClick));
        tab->setName("tab" + std::to_string(i));
        // onTabClick reads this tag back as the tab to open.
        tab->setTag(i);
        tab->setPosition(27 + static_cast<float>(i) * (tabWidth - 7), w.height - 50);
        addChild(tab, 2);
        tabs[i] = tab;
        badges[i] = UIFactory::createDotNumber(0);
        badges[i]->setName("badge" + std::to_string(i));
        badges[i]->setPosition(tab->getPositionX() + 25, tab->getPositionY() + 8);
        addChild(badges[i], 2);
    }
    refusePanel = engine::Sprite::createWithSpriteFrameName("piliangjujuediban.png");
    refusePanel->setName("refusePanel");
    refusePanel->setPosition(w.width * 0.5f, w.height * 0.08f);
    // Stays hidden until the applications have arrived; getUnionMemberApplicationsDataSuccess
    // shows it.
    refusePanel->setVisible(false);
    const engine::Size p = refusePanel->getContentSize();
    TMButton* refuse = TMButton::buttonWithSpriteFrameName("piliangjujue.png", getTouchPriority() - 1, this,
                                                           engine::selector(&KTMessageLayer::refuseBtnDown), 0.9f);
    refuse->setName("batchRefuse");
    refuse->setPosition(p.width * 0.8f, p.height * 0.7f);
    refusePanel->addChild(refuse);
    engine::Sprite* words = engine::Sprite::createWithSpriteFrameName("jujuexinxi.png");
    words->setPosition(p.width * 0.3f, p.height * 0.7f);
    refusePanel->addChild(words);
    addChild(refusePanel, 2);
    // Must come after the loop above, because it writes to every badge.
    _updateUnreadCnt();
    _drawCloseBtn();
    return true;
}

void KTMessageLayer::observe(bool on) {
    TMMessageManager* m = TMMessageManager::shared();
    for (const Observed& o : kObserved) {
        if (on) m->registerObserver(o.id, this, o.handler);
        else m->unregisterObserver(o.id, this, o.handler);
    }
}

void KTMessageLayer::onEnter() {
    KTLayer::onEnter();
    // Observers are registered before the first tab opens, so no answer to a request made from
    // here on can be missed. Every entry starts again on the fight tab.
    observe(true);
    _openTab(kFightTab);
}

void KTMessageLayer::onExit() {
    observe(false);
    KTLayer::onExit();
}

void KTMessageLayer::onTabClick(engine::Object* sender) {
    if (auto* tab = dynamic_cast<engine::Node*>(sender)) _openTab(tab->getTag());
}

void KTMessageLayer::_openTab(int tab) {
    // The number comes from a node's tag and indexes the tab array, so anything outside the range
    // is ignored.
    if (tab < 0 || tab >= kTabCount) return;
    currentTab = tab;
    for (int i = 0; i < kTabCount; ++i) {
        engine::Node* picture = tabs[i]->getInternalImg();
        // Falls back to the tab node itself when it has no inner picture to colour.
        if (!picture) picture = tabs[i];
        picture->setColor(i == tab ? kShown : kDimmed);
    }
    // These three tabs only ask for their data and return. The list already on screen stays until
    // the answer's handler calls _drawTab, and that handler first checks that currentTab is still
    // its own.
    switch (tab) {
    case kUnionTab: KTServerProtocol::getUnionMemberApplications(); return;
    case kCountryWarTab: KTServerProtocol::sendProtocol_5m(); return;
    case kArenaTab: KTServerProtocol::sendProtocol_yj(); return;
    default: break;
    }
    refusePanel->setVisible(false);
    page = 0;
    // Division rounded up. If a page held 10, 21 messages would give (21 + 9) / 10 = 3 pages, and
    // none would give 0, which leaves out the page line.
    pageCount = (size(mail()->normalMessages) + kPerPage - 1) / kPerPage;
    _drawTab();
    // The request is sent only while something is unread, so opening a tab that has been read
    // causes no traffic.
    if (tab == kFightTab && mail()->getFightMessageUnreadCnt() > 0) KTServerProtocol::sendProtocol_ms(0);
    if (tab == kNormalTab && mail()->getNormalMessageUnreadCnt() > 0) KTServerProtocol::sendProtocol_ms(1);
}

void KTMessageLayer::_drawTab(engine::Object*) {
    // The selected row, the page label and the page buttons are children of the list removed
    // below. They are cleared first so that no later handler uses a deleted node; selectedRow
    // stays null until the next tap.
    selectedRow = nullptr;
    pageLabel = lastPageButton = nextPageButton = nullptr;
    if (listView) listView->removeFromParentAndCleanup(true);
    const engine::Size w = win();
    const float top = w.height - 93;
    float height = top;
    float y = 25;
    if (currentTab == kUnionTab) {
        // The list starts half the refuse panel's height above the panel's position, to leave the
        // panel free. With a window 480 high and a panel of 60, bottom is 30 + 38.4 = 68.4, top is
        // 387 and the height is floor(338.6) = 338.
        const float bottom = refusePanel->getContentSize().height * 0.5f + w.height * 0.08f;
        height = std::floor(top - bottom + 20);
        y = bottom;
    }
    listHeight_ = height;
    listView = MyScrollView::create(engine::Size(w.width, height), nullptr);
    listView->setName("list");
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->layoutSign = -1;
    listView->itemExtent = kRowHeight;
    listView->setTouchPriority(0);
    listView->setIsSwallowTouch(false);
    listView->setPosition(0, y);
    int rows = 0;
    // Stacks rows downwards from the list's top edge. With a list 387 high and rows of 70, the
    // first stands at y 317 and the second at 247. The counter also gives the place of the page
    // line and the item total.
    auto place = [this, &rows](engine::Node* row) {
        row->setPosition(12, listHeight_ - static_cast<float>(rows + 1) * kRowHeight);
        listView->addChild(row);
        ++rows;
    };
    switch (currentTab) {
    case kFightTab:
        for (int i = 0; i < size(mail()->fightMessages); ++i) place(_makeFightMessage(i));
        break;
    case kNormalTab: {
        // Emptied before the page's rows are made, because updateNormalMessageIcons matches entry
        // k with the k-th message of the page; entries left from another page would shift that
        // match.
        rowIcons.clear();
        const int n = size(mail()->normalMessages);
        // The upper bound is cut to the number of messages, since the last page may be only partly
        // full.
        for (int i = page * kPerPage; i < std::min(n, (page + 1) * kPerPage); ++i) place(_makeNormalMessage(i));
        updateNormalMessageIcons();
        if (pageCount >= 1) {
            // The page line sits 20 below the bottom of the last row, so it moves up on a short
            // page.
            const float lineY = listHeight_ - static_cast<float>(rows) * kRowHeight - 20;
            if (page > 0) {
                TMButton* b = UIFactory::makeLastPage(this, engine::selector(&KTMessageLayer::_onLastPage));
                b->setName("lastPage");
                b->setPosition(b->getContentSize().width * 0.5f - 15, lineY);
                listView->addChild(b);
                lastPageButton = b;
            }
            if (page + 1 < pageCount) {
                TMButton* b = UIFactory::makeNextPage(this, engine::selector(&KTMessageLayer::_onNextPage));
                b->setName("nextPage");
                b->setPosition(w.width * 0.5f + 80, lineY);
                listView->addChild(b);
                nextPageButton = b;
            }
            // Large enough for any two ints: 11 characters each, the slash and the closing zero
            // make 24.
            char text[32];
            std::snprintf(text, sizeof text, "%i/%i", page + 1, pageCount);
            engine::LabelTTF* label = BoFont::create(text, kFont, 12, kInk);
            label->setName("pageLabel");
            label->setPosition(w.width * 0.5f, lineY);
            listView->addChild(label);
            pageLabel = label;
        }
        // The page line counts as one more item, so the list can scroll far enough to show it.
        // This case adds the list itself and returns, which keeps the plain row total below from
        // overwriting the value.
        listView->itemTotal = rows + 1;
        addChild(listView, 1);
        return;
    }
    case kUnionTab:
        for (int i = 0; i < size(applications()); ++i) place(_makeUnionMessage(i));
        break;
    case kCountryWarTab:
        for (int i = 0; i < size(proposals()); ++i) place(_makeCountryWarMessage(i));
        break;
    case kArenaTab:
        for (int i = 0; i < size(invitations()); ++i) {
            // The row is made from the invitation alone: its place in the list comes here.
            engine::Node* row = makeArenaMessgae(invitations()[i]);
            // The tag lets onArenaRowTap find the invitation again.
            row->setTag(i);
            row->setName("row" + std::to_string(i));
            place(row);
        }
        break;
    default: break;
    }
    listView->itemTotal = rows;
    addChild(listView, 1);
}

void KTMessageLayer::_onNextPage(engine::Object*) {
    // Has no upper check of its own: the button is made only while page + 1 is below pageCount.
    ++page;
    _drawTab();
}

void KTMessageLayer::_onLastPage(engine::Object*) {
    if (page > 0) --page;
    _drawTab();
}

void KTMessageLayer::_updateUnreadCnt(engine::Object*) {
    // The first two are unread counters, the other three the full length of their lists. Those
    // three badges therefore go down only when the list gets shorter, not when its entries are
    // looked at. The order must match the tab constants.
    const int counts[kTabCount] = {mail()->getFightMessageUnreadCnt(), mail()->getNormalMessageUnreadCnt(),
                                   size(applications()), size(proposals()), size(invitations())};
    for (int i = 0; i < kTabCount; ++i) {
        badges[i]->setString(std::to_string(counts[i]));
        badges[i]->setVisible(counts[i] >= 1);
    }
}

void KTMessageLayer::updateNormalMessageIcons(engine::Object*) {
    for (size_t k = 0; k < rowIcons.size(); ++k) {
        // An empty entry is skipped but keeps its place, so k still counts rows on the page.
        if (!rowIcons[k]) continue;
        // Turns the row on the page into an index in the whole mailbox. With 10 to a page, row 3
        // of page 2 is message 23, all counted from 0.
        const Json::Value& m = kt::json::element(mail()->normalMessages, page * kPerPage + static_cast<int>(k));
        // Only the value 2 greys the icon; mail with any other value keeps its colours.
        rowIcons[k]->setGrayScale(intAt(m, "is_read") == 2);
    }
}

void KTMessageLayer::getUnionMemberApplicationsDataSuccess(engine::Object*) {
    // The player may have changed tabs while the request was under way. The list and the panel
    // change only if this tab is still open, but the badges are brought up to date in either case.
    if (currentTab == kUnionTab) {
        _drawTab();
        refusePanel->setVisible(true);
    }
    _updateUnreadCnt();
}

void KTMessageLayer::getCountryWarAllianceMesSuccess(engine::Object*) {
    if (currentTab == kCountryWarTab) {
        _drawTab();
        // The batch refusal belongs to the applications alone, so its panel is hidden here in case
        // that tab was open before.
        refusePanel->setVisible(false);
    }
    _updateUnreadCnt();
}

void KTMessageLayer::getArenaInviterMSG(engine::Object*) {
    // "yj" also follows every mailbox reply: the arena tab redraws only while it is shown.
    _updateUnreadCnt();
    if (currentTab != kArenaTab) return;
    refusePanel->setVisible(false);
    _drawTab();
}

// Opening the tab again sends a new request, and its answer redraws the list without the entry
// just dealt with. It also brings the player to this tab if another one was open.
void KTMessageLayer::onUnionMemberActionSuccess(engine::Object*) { _openTab(kUnionTab); }

void KTMessageLayer::onCountryWarActionSuccess(engine::Object*) { _openTab(kCountryWarTab); }

void KTMessageLayer::onSocialActionSuccess(engine::Object*) {
    // The action belongs to a fight report only when that tab is open and a row is selected;
    // otherwise there is no message to apply it to.
    if (currentTab != kFightTab || !selectedRow) return;
    // Held as a copy, not a reference, because the name is read after addEnemyFromMessage, which
    // may change the mail.
    const Json::Value message = kt::json::element(mail()->fightMessages, selectedRow->getTag());
    // actionType names the friend action that has just been agreed. The two handled here start
    // from a fight report; the rest need no change to the mail.
    switch (ReturnSocialData::shared()->actionType) {
    case ReturnSocialData::kRequestSent:
        mail()->onSendRequest(intAt(message, "user_id"));
        MyAlertView::openMyAlertView("notice", KTStatic::shared()->getTipByID(50040).c_str(), nullptr, "", "");
        break;
    case ReturnSocialData::kEnemyAdded: {
        mail()->addEnemyFromMessage();
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50117), {kt::json::stringAt(message, "user_name")});
        MyAlertView::openMyAlertView("notice", text.c_str(), nullptr, "", "");
        break;
    }
    default: break;
    }
}

void KTMessageLayer::onMyEnemiesFull(engine::Object*) {
    const int vipRows = size(KTStatic::shared()->table(KTTable::Vip));
    // The offer is made only while the table has a higher level. With 15 rows, level 14 sees the
    // alert and level 15 sees nothing.
    if (ReturnBaseData::instance()->getvip_level() >= vipRows) return;
    MyAlertView::openMyAlertView("vip", KTStatic::shared()->getTipByID(50298).c_str(), this, "sure", "cancel");
}

void KTMessageLayer::refuseBtnDown(engine::Object*) {
    if (size(applications()) >= 1) {
        // This tag is what AlertViewButtDown compares to choose the action, so the two strings
        // must stay equal.
        MyAlertView::openMyAlertView("batchRefuse", KTStatic::shared()->getTipByID(50681).c_str(), this, "sure",
                                     "cancel");
    } else {
        ReturnCommandData::toastTip(50682);
    }
}

void KTMessageLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the button with tag 0 goes on to act. The "notice" alerts are opened without a delegate
    // and never arrive here.
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "batchRefuse") {
        KTServerProtocol::sendBatchRefuse_l3();
    } else if (alert->alertTag == "vip") {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(ScreenVIP::shared());
    }
}

// ---- row taps ---------------------------------------------------------------------------

bool KTMessageLayer::select(engine::Object* sender) {
    // Moves the highlight to the tapped row and remembers the row for the handlers that run when
    // an action is answered. Returns false, with the selection unchanged, when the sender is not a
    // node.
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (!row) return false;
    if (selectedRow)
        if (engine::Node* h = selectedRow->getChildByTag(kHighlightTag)) h->setVisible(false);
    // Comes after hiding the old highlight: when the same row is tapped twice, the reverse order
    // would leave it without one.
    if (engine::Node* h = row->getChildByTag(kHighlightTag)) h->setVisible(true);
    selectedRow = row;
    return true;
}

void KTMessageLayer::onFightRowTap(engine::Object* sender) {
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (!row) return;
    // Team-arena and cross-server reports have no menu.
    const int fightType = intAt(kt::json::element(mail()->fightMessages, row->getTag()), "fight_type");
    // Returns before select, so tapping such a report leaves the earlier selection and its
    // highlight in place.
    if (fightType == 105 || fightType == 500) return;
    if (select(sender)) pushPopup(KTMessageFightMenu::createWithMessageIndex(row->getTag()));
}

void KTMessageLayer::onNormalRowTap(engine::Object* sender) {
    if (select(sender)) pushPopup(KTMessageNormalMenu::createWithMessageIndex(selectedRow->getTag()));
}

void KTMessageLayer::onUnionRowTap(engine::Object* sender) {
    if (select(sender)) pushPopup(KTMessageUnionMenu::createWithMessageIndex(selectedRow->getTag()));
}

void KTMessageLayer::onCountryWarRowTap(engine::Object* sender) {
    if (select(sender)) pushPopup(KTMessageCountryWarMenu::createWithMessageIndex(selectedRow->getTag()));
}

void KTMessageLayer::onArenaRowTap(engine::Object* sender) {
    if (!select(sender)) return;
    const Json::Value& invitation = kt::json::element(invitations(), selectedRow->getTag());
    // Built in two steps, unlike the other menus: init first, then the team's id and name from the
    // invitation. A menu whose init fails is deleted directly, since it has not yet been handed to
    // the autorelease pool.
    auto* menu = new KTMessageArenaMenu();
    if (!menu->init()) {
        delete menu;
        return;
    }
    menu->autorelease();
    menu->initWithInviterId(intAt(invitation, "inviteTeamId"),
                            kt::json::stringAt(invitation, "inviteTeamName").c_str());
    pushPopup(menu);
}
