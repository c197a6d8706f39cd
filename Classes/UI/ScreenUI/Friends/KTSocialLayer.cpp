/*
 * Shows the friends screen: five tabs over one scrolling list that is rebuilt from the shared
 * social model whenever its data changes. A touch on a row stores the row's index, which is also
 * its node tag, and sends a request. The reply branch posts a message, and the observer for it
 * uses the stored index and the model's actionType to change the model and draw again. Observers
 * live from onEnter to onExit, and the model's isLayerOpen flag tells the reply branches whether a
 * screen is there to refresh.
 */
#include "Classes/UI/ScreenUI/Friends/KTSocialLayer.h"

#include <cmath>

#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Friends/KTSocialMenus.h"
#include "Classes/UI/ScreenUI/Friends/ReturnSocialData.h"
#include "Classes/UI/ScreenUI/ScreenShop/ScreenVIP.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

namespace msg = kt::msg;

// The layer that ran init last. It is a plain pointer that owns nothing, so the layer itself
// clears it in onExit and in its destructor.
KTSocialLayer* gOpen = nullptr;

constexpr const char* kFont = "FZYHJW.ttf";
// The battle mode of a spar between friends.
constexpr int kSparMode = 4;
const engine::Color3B kBrown(47, 17, 3);
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);

ReturnSocialData* social() { return ReturnSocialData::shared(); }
TMMessageManager* bus() { return TMMessageManager::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }

// Returns a list of the model for reading and writing. A missing or mistyped one is replaced with
// an empty array, so callers can loop or index without a check, but even a read may add the key to
// socialData.
Json::Value& list(const char* name) {
    Json::Value& data = social()->socialData;
    if (!data.isObject()) data = Json::Value(Json::objectValue);
    if (!data[name].isArray()) data[name] = Json::Value(Json::arrayValue);
    return data[name];
}

const Json::Value& entryOf(const char* name, int index) { return kt::json::element(list(name), index); }

// Changes tint and touch together, so a button that looks grey cannot be pressed. White as a tint
// leaves the picture's own colours.
void setGreyed(TMButton* button, bool grey) {
    if (!button) return;
    if (engine::Sprite* img = button->getInternalImg()) img->setColor(grey ? kGrey : kWhite);
    button->setTouchEnabled(!grey);
}

}  // namespace

KTSocialLayer* KTSocialLayer::create() {
    auto* layer = new KTSocialLayer();
    layer->init();
    // The pool holds the only reference after this, so the caller must add the layer to a parent
    // or retain it.
    layer->autorelease();
    return layer;
}

KTSocialLayer* KTSocialLayer::existing() { return gOpen; }

KTSocialLayer::~KTSocialLayer() {
    // A newer layer may already have put itself here, and its pointer must survive the end of the
    // old one.
    if (gOpen == this) gOpen = nullptr;
}

bool KTSocialLayer::init() {
    ReturnSocialData* model = social();
    // The "fl" branch reads this flag to choose between refreshing this layer and creating
    // another. It stays set until onExit.
    model->isLayerOpen = true;
    // An action left from an earlier visit must not be carried out again on the next
    // kFriendActionDone. With kNone that message only redraws.
    model->actionType = ReturnSocialData::kNone;
    // The friends list starts at its top on each opening. Within one visit, scrolling stores the
    // place here.
    model->listOffsetY = 0;
    // -1 means that no blocked player is chosen, which keeps AlertViewButtDown from sending an
    // unblock.
    blockedRow_ = -1;
    isRefreshArmed_ = false;
    gOpen = this;
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_1);
    _drawCloseBtn();
    const kt::names::Limits limits = kt::names::configuredLimits();
    nameLengthMin_ = limits.min;
    nameLengthMax_ = limits.max;
    use("TP/HY.plist");
    const float W = win().width, H = win().height;

    auto* title = engine::Sprite::createWithSpriteFrameName("ss_haoyou.png");
    title->setPosition(45, H - 50);
    addChild(title, 2);
    countLabel_ = engine::LabelTTF::create("", kFont, 12);
    countLabel_->setColor(kBrown);
    countLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    countLabel_->setPosition(72, H - 50);
    addChild(countLabel_, 2);

    // A throwaway sprite is measured so that the edit box gets the exact size of its frame
    // picture. The width also places the search button.
    const engine::Size frame = engine::Sprite::createWithSpriteFrameName("ss_sousuokuang.png")->getContentSize();
    searchBox_ =
        engine::EditBox::create(frame, engine::NineSliceSprite::createWithSpriteFrameName("ss_sousuokuang.png"));
    searchBox_->setTouchPriority(getTouchPriority() - 1);
    searchBox_->setFont(kFont, 12);
    searchBox_->setFontColor(kBrown);
    searchBox_->setInputMode(engine::EditBoxInputMode::EmailAddress);
    searchBox_->setDelegate(this);
    searchBox_->setPosition(183, H - 50);
    addChild(searchBox_, 2);
    searchBtn_ = TMButton::buttonWithSpriteFrameName("ss_sousuoanniu.png", getTouchPriority() - 1, this,
                                                     engine::selector(&KTSocialLayer::onSearch), 0.9f);
    // Half the frame's width from the box's own x, so the button follows the art: a frame 120 wide
    // puts it at 243.
    searchBtn_->setPosition(183 + frame.width / 2, H - 50);
    addChild(searchBtn_, 2);
    // The box starts empty, so the button starts grey. editBoxTextChanged frees it once the length
    // fits the limits.
    setGreyed(searchBtn_, true);

    const char* kTabFrames[5] = {"hy_haoyou.png", "hy_qingqiu.png", "hy_sudi.png", "hy_jiefeng.png", "hy_sousuo.png"};
    float tabW = 0;
    for (int i = 0; i < 5; ++i) {
        auto* tab = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(
            kTabFrames[i], getTouchPriority() - 1, this, engine::selector(&KTSocialLayer::onTabClick));
        // The first tab's width spaces all five. At a width of 50 the tabs stand at 30, 80, 130,
        // 180 and 230.
        if (i == 0) tabW = tab->getContentSize().width;
        // The tag is the tab number that onTabClick hands to openTab, so the order of kTabFrames
        // must match the tab constants from kFriends to kSearch.
        tab->setTag(i);
        tab->setPosition(30 + static_cast<float>(i) * tabW, H - 93);
        addChild(tab, 2);
        tabs_[i] = tab;
    }
    const int unread = ReturnBaseData::instance()->getFriendRequestUnreadCount();
    // The dot sits on the requests tab and is created even for a count of zero, so
    // onReadAllRequestSuccess can hide it without a null check.
    requestDot_ = UIFactory::createDotNumber(unread);
    requestDot_->setPosition(tabs_[1]->getPositionX() + 25, tabs_[1]->getPositionY() + 8);
    requestDot_->setVisible(unread != 0);
    addChild(requestDot_, 2);
    (void)W;
    _updateTopInfo();
    // Must come after the label, search box and tabs exist, because opening a tab draws the list
    // and then recolours the tabs and rewrites the count.
    openTab(kFriends);
    return true;
}

// Every registration here needs its twin in onExit with the same message and method. Otherwise the
// bus would keep calling a layer that has left the scene.
void KTSocialLayer::onEnter() {
    KTLayer::onEnter();
    bus()->registerObserver(msg::kFriendActionDone, this, &KTSocialLayer::onSocialActionSuccess);
    bus()->registerObserver(msg::kFriendRequestsRead, this, &KTSocialLayer::onReadAllRequestSuccess);
    bus()->registerObserver(msg::kPlayersFound, this, &KTSocialLayer::_drawTab);
    bus()->registerObserver(msg::kTargetFriendsFull, this, &KTSocialLayer::onTargetFriendsFull);
    bus()->registerObserver(msg::kOwnFriendsFull, this, &KTSocialLayer::onMyFriendsFull);
    bus()->registerObserver(msg::kFightReplied, this, &KTSocialLayer::onFightSuccess);
    bus()->registerObserver(msg::kEnergyGiven, this, &KTSocialLayer::giveSuccess);
    bus()->registerObserver(msg::kEnergyReceived, this, &KTSocialLayer::receiveSuccess);
    bus()->registerObserver(msg::kEnergyGivenToAll, this, &KTSocialLayer::autoGiveSuccess);
    bus()->registerObserver(msg::kEnergyReceivedFromAll, this, &KTSocialLayer::autoReceiveSuccess);
}

void KTSocialLayer::onExit() {
    bus()->unregisterObserver(msg::kFriendActionDone, this, &KTSocialLayer::onSocialActionSuccess);
    bus()->unregisterObserver(msg::kFriendRequestsRead, this, &KTSocialLayer::onReadAllRequestSuccess);
    bus()->unregisterObserver(msg::kPlayersFound, this, &KTSocialLayer::_drawTab);
    bus()->unregisterObserver(msg::kTargetFriendsFull, this, &KTSocialLayer::onTargetFriendsFull);
    bus()->unregisterObserver(msg::kOwnFriendsFull, this, &KTSocialLayer::onMyFriendsFull);
    bus()->unregisterObserver(msg::kFightReplied, this, &KTSocialLayer::onFightSuccess);
    bus()->unregisterObserver(msg::kEnergyGiven, this, &KTSocialLayer::giveSuccess);
    bus()->unregisterObserver(msg::kEnergyReceived, this, &KTSocialLayer::receiveSuccess);
    bus()->unregisterObserver(msg::kEnergyGivenToAll, this, &KTSocialLayer::autoGiveSuccess);
    bus()->unregisterObserver(msg::kEnergyReceivedFromAll, this, &KTSocialLayer::autoReceiveSuccess);
    // From here on a friend list reply opens a new layer instead of messaging this one.
    social()->isLayerOpen = false;
    if (gOpen == this) gOpen = nullptr;
    KTLayer::onExit();
}

// ---- tabs and lists ---------------------------------------------------------------------------

int KTSocialLayer::indexOf(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // -1 stands for a sender that is null or not a node. openTab and friendOfRow both reject it by
    // their range checks.
    return node ? node->getTag() : -1;
}

void KTSocialLayer::onTabClick(engine::Object* sender) { openTab(indexOf(sender)); }

void KTSocialLayer::onSearch(engine::Object*) { openTab(kSearch); }

// Sends what the tab needs, then draws at once from the data already held. The replies arrive
// later as messages and update the screen then.
void KTSocialLayer::openTab(int tab) {
    if (tab < kFriends || tab > kSearch) return;
    // Marks the requests as read only when some are unread, which spares a request on every other
    // visit. The answer hides the dot.
    if (tab == kRequests && ReturnBaseData::instance()->getFriendRequestUnreadCount() > 0)
        KTServerProtocol::sendProtocol_fs();
    if (tab == kSearch) {
        // Old results go first, so the list stays empty until kPlayersFound draws the new ones.
        social()->searchData = Json::Value();
        const std::string text = searchBox_->getText();
        // The tab can be touched while the search button is grey, so a short text reaches this
        // point. With a minimum of 4, a length of 3 sends 0 and an empty name, while a length of 4
        // sends 1 and the text.
        if (TMCalcStringLength(text.c_str()) < static_cast<float>(nameLengthMin_))
            KTServerProtocol::sendProtocol_ff(0, "");
        else KTServerProtocol::sendProtocol_ff(1, text.c_str());
    }
    // Set before the two calls below, since both read it to choose their content.
    currentTab_ = tab;
    _drawTab();
    _updateTabStatus();
}

void KTSocialLayer::_updateTabStatus() {
    for (int i = 0; i < 5; ++i)
        if (tabs_[i] && tabs_[i]->getInternalImg())
            tabs_[i]->getInternalImg()->setColor(i == currentTab_ ? kWhite : kGrey);
    _updateTopInfo();
}

// Shows the count that fits the tab. Blocked players are measured against the enemies' maximum,
// and the requests and search tabs show the friends' count.
void KTSocialLayer::_updateTopInfo() {
    ReturnSocialData* model = social();
    std::string text;
    if (currentTab_ == kEnemies)
        text = TMFormat("%i/%i", model->getCurrentEnemyCnt(), ReturnSocialData::getMaxEnemyCnt());
    else if (currentTab_ == kBlocked)
        text = TMFormat("%i/%i", model->getDefriendCnt(), ReturnSocialData::getMaxEnemyCnt());
    else text = TMFormat("%i/%i", model->getCurrentFriendCnt(), ReturnSocialData::getMaxFriendCnt());
    countLabel_->setString(text);
}

void KTSocialLayer::editBoxTextChanged(engine::EditBox*, const std::string& text) {
    const int length = static_cast<int>(TMCalcStringLength(text.c_str()));
    // Both limits are included: with 2 and 6, lengths 2 and 6 free the button, and 1 and 7 grey
    // it.
    setGreyed(searchBtn_, !(nameLengthMin_ <= length && length <= nameLengthMax_));
}

// Copies the row pointers out of the list's container, or gives an empty vector when there is no
// list. The pointers are good only until the next _drawTab.
std::vector<engine::Node*> KTSocialLayer::rows() const {
    std::vector<engine::Node*> out;
    if (!list_ || !list_->getContainer()) return out;
    for (engine::Node* c : list_->getContainer()->getChildren()) out.push_back(c);
    return out;
}

// Throws away the list and its extras and builds them again for currentTab_. It is the common last
// step of most answers and also the direct observer of kPlayersFound, which is why it takes an
// argument it ignores. Any row or button pointer taken before the call is stale afterwards.
void KTSocialLayer::_drawTab(engine::Object*) {
    const float W = win().width, H = win().height;
    // Points at a row of the list removed below, so it is dropped first. The chosen enemy is
    // therefore forgotten on every redraw.
    enemyRow_ = nullptr;
    if (pullHint_) pullHint_->removeFromParentAndCleanup(true);
    // The arrow is a child of the hint and goes away with it, so both pointers are cleared
    // together.
    pullHint_ = pullArrow_ = nullptr;
    if (list_) list_->removeFromParentAndCleanup(true);
    list_ = nullptr;
    if (bottomPanel_) bottomPanel_->removeFromParentAndCleanup(true);
    bottomPanel_ = nullptr;
    // Both buttons are children of the bottom panel that was just removed.
    giveAllBtn_ = receiveAllBtn_ = nullptr;

    // The list reaches from y 25 up to H - 110, just below the tabs.
    float listY = 25, listH = H - 135;
    list_ = MyScrollView::create(engine::Size(W, listH), nullptr);
    list_->setContentOffset(engine::Vec2(0, 0), false);
    list_->setPosition(0, listY);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->setIsSwallowTouch(false);
    list_->dragOutside = true;
    list_->noSnap = true;
    list_->itemExtent = kRowHeight;
    list_->setTouchPriority(0);
    list_->layoutSign = 1;
    // Sends the list's scroll events to scrollViewDidMove and scrollViewDidScroll, which compare
    // the sender with list_.
    list_->delegate = this;

    int count = 0;
    switch (currentTab_) {
    case kFriends: {
        auto* panel = engine::Sprite::createWithName("publicDownUI.png");
        const engine::Size ps = panel->getContentSize();
        panel->setPosition(frame().notice.x, 0.31f * ps.height);
        addChild(panel, 2);
        bottomPanel_ = panel;
        auto* strip = engine::Sprite::createWithName("squadDownUI.png");
        strip->setPosition(ps.width / 2, ps.height);
        panel->addChild(strip);
        giveAllBtn_ = TMButton::buttonWithSpriteFrameName("hy_yijiansong.png", getTouchPriority() - 1, this,
                                                          engine::selector(&KTSocialLayer::onAutoGiveClick), 0.9f);
        const float by = ps.height - giveAllBtn_->getContentSize().height * 0.75f;
        giveAllBtn_->setPosition(ps.width * 0.25f, by);
        panel->addChild(giveAllBtn_);
        receiveAllBtn_ = TMButton::buttonWithSpriteFrameName("hy_yijianling.png", getTouchPriority() - 1, this,
                                                             engine::selector(&KTSocialLayer::onAutoGetClick), 0.9f);
        receiveAllBtn_->setPosition(ps.width * 0.75f, by);
        panel->addChild(receiveAllBtn_);
        // The bottom panel takes space from the list's lower end while its upper edge stays put.
        // With H 480, a panel top of 75 turns y 25 and height 345 into y 75 and height 295, and
        // both end at 370.
        const float top = panel->getPositionY() + ps.height / 2;
        listH -= top - listY;
        listY = top;
        // Keeps the view's height at 1 or more when a low screen leaves no room above the panel.
        list_->setContentOffSize(engine::Size(W, std::max(listH, 1.f)));
        list_->setPosition(0, listY);
        list_->itemExtent = kFriendRowHeight;
        count = kt::json::size(list("friends"));
        for (int i = 0; i < count; ++i) {
            engine::Node* row = _makeFriendCell(i);
            // Rows hang from the top: row 0 ends one row height below listH, and later rows go
            // below zero, where scrolling brings them into view.
            row->setPosition(12, listH - static_cast<float>(i + 1) * kFriendRowHeight);
            // onFightSuccess finds the row again by comparing this tag with friendRow_.
            list_->addChild(row, 0, row->getTag());
        }
        // The kept place, inside what the rows allow.
        const float most = std::max(0.f, static_cast<float>(count) * kFriendRowHeight - listH);
        // Rows may have gone since the place was stored. Ten rows of 50 in a view of 295 allow at
        // most 205, so a kept 300 becomes 205. With five rows everything fits and the place
        // becomes 0.
        float k = std::clamp(social()->listOffsetY, 0.f, most);
        social()->listOffsetY = k;
        list_->itemTotal = count;
        list_->setContentOffset(engine::Vec2(0, k), false);
        break;
    }
    case kRequests: {
        acceptButtons_.clear();
        declineButtons_.clear();
        count = kt::json::size(list("requests"));
        // Counts the visible requests only, so that hidden ones leave no gap. If entry 1 of three
        // is hidden, entry 2 takes the second place but keeps the tag 2, which is its index in the
        // model.
        int drawn = 0;
        for (int i = 0; i < count; ++i) {
            const Json::Value& visible = kt::json::member(entryOf("requests", i), "visibility");
            // An entry without a true boolean counts as hidden.
            if (!visible.isBool() || !visible.asBool()) continue;
            engine::Node* row = _makeRequestCell(i);
            row->setPosition(12, listH - static_cast<float>(drawn + 1) * kRowHeight);
            list_->addChild(row, 0, i);
            ++drawn;
        }
        break;
    }
    case kEnemies:
    case kBlocked:
    case kSearch: {
        // onSocialActionSuccess looks up a button here by result index, so the vector must start
        // empty for each new set of rows.
        if (currentTab_ == kSearch) applyButtons_.clear();
        const Json::Value& entries = currentTab_ == kEnemies   ? list("enemies")
                                     : currentTab_ == kBlocked ? list("defriends")
                                                               : social()->searchData;
        count = kt::json::size(entries);
        for (int i = 0; i < count; ++i) {
            engine::Node* row = currentTab_ == kEnemies   ? _makeEnemyCell(i)
                                : currentTab_ == kBlocked ? _makeDefriendCell(i)
                                                          : _makeSearchResultCell(i);
            row->setPosition(12, listH - static_cast<float>(i + 1) * kRowHeight);
            list_->addChild(row, 0, i);
        }
        if (currentTab_ == kSearch) {
            auto* hint = engine::Sprite::createWithSpriteFrameName("hy_xialashuaxin.png");
            const engine::Size hs = hint->getContentSize();
            auto* arrow = engine::Sprite::createWithSpriteFrameName("hy_xialajiantou.png");
            arrow->setPosition(-arrow->getContentSize().width / 2, hs.height / 2);
            hint->addChild(arrow);
            auto* line = engine::Sprite::createWithSpriteFrameName("hy_fengexian.png");
            line->setPosition(hs.width / 2, -line->getContentSize().height / 2);
            hint->addChild(line);
            // The hint belongs to the layer and not to the list, so it stays in place while the
            // rows are pulled down beneath it.
            hint->setPosition(W / 2, H - 140);
            hint->setVisible(false);
            addChild(hint, 2);
            pullHint_ = hint;
            pullArrow_ = arrow;
        }
        break;
    }
    default: break;
    }
    if (currentTab_ != kFriends) {
        list_->itemTotal = count;
        // Leaving the friends tab forgets its place, so coming back starts at the top.
        social()->listOffsetY = 0;
    }
    // Added only after it is filled, at a depth below the title, tabs, bottom panel and pull hint.
    addChild(list_, 1);
}

// Follows a pull on the search tab. At 30 the hint appears, at 50 the arrow still has its first
// direction, and at 51 it turns and the refresh is armed. Sliding back to 40 disarms it again.
void KTSocialLayer::scrollViewDidMove(MyScrollView* view) {
    if (currentTab_ != kSearch || view != list_ || !pullHint_) return;
    const float y = -list_->getContainer()->getPositionY();
    pullHint_->setVisible(y >= 30);
    pullArrow_->setRotation(y > 50 ? 180.f : 0.f);
    isRefreshArmed_ = y > 50;
}

void KTSocialLayer::scrollViewDidScroll(MyScrollView* view) {
    // Ignores a late event from a list that _drawTab has already replaced.
    if (view != list_) return;
    if (isRefreshArmed_) {
        // Cleared before the search, so one pull causes one request. onSearch also replaces list_,
        // hence the return straight after it.
        isRefreshArmed_ = false;
        onSearch();
        return;
    }
    if (currentTab_ == kFriends) social()->listOffsetY = list_->getContainer()->getPositionY();
}

// ---- row actions ------------------------------------------------------------------------------

Json::Value* KTSocialLayer::friendOfRow() {
    Json::Value& friends = list("friends");
    // The list can shrink between the touch and the reply, so the stored index is checked at each
    // use. The pointer returned leads into the model and must be used before the list changes.
    if (friendRow_ < 0 || friendRow_ >= kt::json::size(friends)) return nullptr;
    return &friends[friendRow_];
}

void KTSocialLayer::onFriendCellClick(engine::Object* sender) {
    // Remembered beyond the menu: a deletion, a gift reply and the end of a spar all find their
    // friend through this index.
    friendRow_ = indexOf(sender);
    kt::friends::openFriendMenu(friendRow_);
}

void KTSocialLayer::onZengsongBtnClick(engine::Object* sender) {
    friendRow_ = indexOf(sender);
    // An id of 0 names no player, so a toast replaces the request.
    const int id = kt::json::intAt(entryOf("friends", friendRow_), "id");
    if (id != 0) KTServerProtocol::sendProtocol_rk(id);
    else ReturnCommandData::toastTip(50769);
}

void KTSocialLayer::onJieshouBtnClick(engine::Object* sender) {
    friendRow_ = indexOf(sender);
    KTServerProtocol::sendProtocol_rl(kt::json::intAt(entryOf("friends", friendRow_), "id"));
}

void KTSocialLayer::onEnemyCellClick(engine::Object* sender) {
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (!row) return;
    // Hides the old highlight before showing the new one. In this order a second touch on the same
    // row leaves it lit.
    if (enemyRow_)
        if (engine::Node* old = enemyRow_->getChildByTag(123)) old->setVisible(false);
    if (engine::Node* highlight = row->getChildByTag(123)) highlight->setVisible(true);
    // Kept because deleteEnemy later takes its index from this row's tag.
    enemyRow_ = row;
    kt::friends::openEnemyMenu(row->getTag());
}

void KTSocialLayer::onRequestAccept(engine::Object* sender) {
    // The success message names no row, so the index is stored before sending.
    // onSocialActionSuccess and onTargetFriendsFull pass it to the model.
    pendingRow_ = indexOf(sender);
    KTServerProtocol::sendProtocol_fc_acceptRequest(kt::json::intAt(entryOf("requests", pendingRow_), "id"));
}

void KTSocialLayer::onRequestDecline(engine::Object* sender) {
    pendingRow_ = indexOf(sender);
    KTServerProtocol::sendProtocol_fc_declineRequest(kt::json::intAt(entryOf("requests", pendingRow_), "id"));
}

void KTSocialLayer::deleteDefriendBtnDown(engine::Object* sender) {
    // Only stores the row and asks. The command goes out in AlertViewButtDown, which recognises
    // the question by the same "deleteDefriend" text.
    blockedRow_ = indexOf(sender);
    MyAlertView::openMyAlertView("deleteDefriend", KTStatic::shared()->getTipByID(51030).c_str(), this, "sure",
                                 "cancel");
}

void KTSocialLayer::onSendFriendRequestFromSearchResult(engine::Object* sender) {
    social()->actionType = ReturnSocialData::kRequestSent;
    pendingRow_ = indexOf(sender);
    const Json::Value& found = kt::json::element(social()->searchData, pendingRow_);
    const std::string name = kt::json::stringAt(found, "name");
    // The relation decides how far a touch goes: 1 only shows a notice, 2 asks first and leaves
    // the sending to the "addFriend" answer, and 0 sends at once. Other values do nothing.
    switch (kt::json::intAt(found, "relation")) {
    case 1:
        MyAlertView::openMyAlertView(
            "alert", TMStringFromFormat(KTStatic::shared()->getTipByID(50122), std::vector<std::string>{name}).c_str(),
            this, "", "");
        break;
    case 2:
        MyAlertView::openMyAlertView(
            "addFriend",
            TMStringFromFormat(KTStatic::shared()->getTipByID(50071), std::vector<std::string>{name}).c_str(), this,
            "sure", "cancel");
        break;
    case 0: KTServerProtocol::sendProtocol_fc_sendRequest(kt::json::intAt(found, "id")); break;
    default: break;
    }
}

void KTSocialLayer::onLeaveMessage(engine::Object* sender) {
    kt::friends::openLeaveMessage(kt::json::intAt(kt::json::element(social()->searchData, indexOf(sender)), "id"));
}

void KTSocialLayer::onAutoGiveClick(engine::Object*) {
    for (const Json::Value& f : list("friends")) {
        // One friend still without a gift is enough, as a single request serves the whole list.
        // States 1, 1, 0 send it once, while 1, 1, 1 or an empty list lead to the toast.
        if (kt::json::intAt(f, "giveState") == 0) {
            KTServerProtocol::sendProtocol_rp();
            return;
        }
    }
    ReturnCommandData::toastTip(50925);
}

void KTSocialLayer::onAutoGetClick(engine::Object*) {
    for (const Json::Value& f : list("friends")) {
        // The mirror of the giving button: 1 marks a gift that can be taken, and
        // autoReceiveSuccess sets it back to 0.
        if (kt::json::intAt(f, "receiveState") == 1) {
            KTServerProtocol::sendProtocol_rq();
            return;
        }
    }
    ReturnCommandData::toastTip(50926);
}

void KTSocialLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the button tagged 0 carries an action. The tags "alert" and "notice" match no case
    // below, so closing those does nothing more.
    if (!alert || alert->pressedTag != 0) return;
    const std::string& tag = alert->alertTag;
    if (tag == "addFriend") {
        KTServerProtocol::sendProtocol_fc_sendRequest(
            kt::json::intAt(kt::json::element(social()->searchData, pendingRow_), "id"));
    } else if (tag == "vip") {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(ScreenVIP::shared());
    } else if (tag == "deleteDefriend" && blockedRow_ != -1) {
        // The cancelDefriend builder does not set actionType as the other friend actions do.
        // Without this line the success message would repeat the action before it.
        social()->actionType = ReturnSocialData::kUnblocked;
        KTServerProtocol::sendProtocol_fc_cancelDefriend(kt::json::intAt(entryOf("defriends", blockedRow_), "id"));
    }
}

// ---- answers ----------------------------------------------------------------------------------

void KTSocialLayer::onSocialActionSuccess(engine::Object*) {
    ReturnSocialData* model = social();
    // The message carries no details, so the action comes from the model and the row from the
    // index stored at the touch. Cases that break go on to the common redraw, and those that
    // return skip it.
    switch (model->actionType) {
    case ReturnSocialData::kRequestSent:
        // The player may have changed tabs since sending, so the button is greyed only if the
        // search tab is shown and the index still fits.
        if (currentTab_ == kSearch && pendingRow_ >= 0 && pendingRow_ < static_cast<int>(applyButtons_.size()))
            setGreyed(applyButtons_[static_cast<size_t>(pendingRow_)], true);
        MyAlertView::openMyAlertView("notice", KTStatic::shared()->getTipByID(50040).c_str(), this, nullptr, nullptr);
        return;
    case ReturnSocialData::kRequestAccepted:
        // Cleared first, because a friend list reply posts the same message and would otherwise
        // accept whichever request now has this index.
        model->actionType = ReturnSocialData::kNone;
        model->acceptFriendRequest(pendingRow_);
        break;
    case ReturnSocialData::kRequestDeclined: model->declineFriendRequest(pendingRow_); break;
    case ReturnSocialData::kFriendDeleted: model->deleteFriend(friendRow_); break;
    case ReturnSocialData::kEnemyDeleted:
        // The row pointer is null if the list was rebuilt after the choice; then nothing is
        // deleted and only the redraw follows.
        if (enemyRow_) model->deleteEnemy(enemyRow_->getTag());
        break;
    case ReturnSocialData::kUnblocked:
        model->deleteDefriends(blockedRow_);
        // The index no longer names the same player, so a new choice is needed before another
        // unblock can be sent.
        blockedRow_ = -1;
        _drawTab();
        _updateTopInfo();
        return;
    case ReturnSocialData::kBlocked: return;
    default: break;
    }
    _drawTab();
    // A row taken away or moved between the lists changes the count above them.
    _updateTopInfo();
}

void KTSocialLayer::onReadAllRequestSuccess(engine::Object*) { requestDot_->setVisible(false); }

void KTSocialLayer::onTargetFriendsFull(engine::Object*) {
    social()->onTargetFriendsFull(pendingRow_);
    _drawTab();
}

void KTSocialLayer::onMyFriendsFull(engine::Object*) {
    const int vipRows = kt::json::size(KTStatic::shared()->table(KTTable::Vip));
    // The offer appears only while a higher level exists. With ten rows in the table, level 9
    // still gets it and level 10 sees nothing. Agreeing leads to the "vip" case of
    // AlertViewButtDown.
    if (ReturnBaseData::instance()->getvip_level() < vipRows)
        MyAlertView::openMyAlertView("vip", KTStatic::shared()->getTipByID(50298).c_str(), this, "sure", "cancel");
}

void KTSocialLayer::onFightSuccess(engine::Object*) {
    // The model records only a won spar; the lost one is recorded here. Only a spar against
    // the friend of the row touched last counts, so a fight started elsewhere changes nothing.
    if (currentTab_ != kFriends) return;
    Json::Value* f = friendOfRow();
    if (!f || !f->isObject()) return;
    const GameLayer* root = GameLayer::instance();
    if (root->battleMode != kSparMode || root->battleTarget != kt::json::intAt(*f, "id")) return;
    const int result = ReturnWarsProcessData::shared()->isLastFightWin() ? 1 : -1;
    (*f)["todayFight"] = result;
    // Only the result icon of the matching row changes, so the list need not be rebuilt. The child
    // tagged 124 is that icon, and a row without it is passed over.
    for (engine::Node* row : rows()) {
        if (row->getTag() != friendRow_) continue;
        auto* icon = dynamic_cast<engine::Sprite*>(row->getChildByTag(124));
        if (!icon) continue;
        icon->setDisplayFrameWithName(result == 1 ? "hy_shengli.png" : "hy_shibai.png");
        icon->setVisible(true);
    }
}

void KTSocialLayer::giveSuccess(engine::Object*) {
    // The reply brings no new list, so the state is written here, and onAutoGiveClick reads it
    // later. If the row is gone, only the redraw remains.
    if (Json::Value* f = friendOfRow()) (*f)["giveState"] = 1;
    _drawTab();
}

void KTSocialLayer::receiveSuccess(engine::Object*) {
    // 0 takes the friend out of the gifts that onAutoGetClick looks for.
    if (Json::Value* f = friendOfRow()) (*f)["receiveState"] = 0;
    _drawTab();
}

void KTSocialLayer::autoGiveSuccess(engine::Object*) {
    // Marks each friend at once, so the next press of the button ends in its toast. Entries that
    // are not objects are skipped, because they cannot take a named member.
    for (Json::Value& f : list("friends"))
        if (f.isObject()) f["giveState"] = 1;
    _drawTab();
}

void KTSocialLayer::autoReceiveSuccess(engine::Object*) {
    for (Json::Value& f : list("friends"))
        if (f.isObject()) f["receiveState"] = 0;
    _drawTab();
}
