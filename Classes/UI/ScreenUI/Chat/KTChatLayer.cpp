/*
 * Shows the chat window with its three channels and the popup that opens on a tapped sender. The
 * window draws from shown_, its own filtered copy of the channel, and a line's index there is also
 * the tag of its node and tap area. Changes in the channels only raise a flag; a one-second timer
 * then takes over the new lines, or rebuilds the list when nodes and lines no longer match in
 * number. Switching tabs and blocking a sender rebuild it at once. The popup talks back over the
 * message bus, so neither class holds a pointer to the other.
 */
#include "Classes/UI/ScreenUI/Chat/KTChatLayer.h"

#include <cstring>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/UI/ScreenUI/Chat/ReturnChatData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/UserDefault.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTextBound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMServerManager.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// Three spans, each with colour, weight and size, filled in cellLabel with the leading text, the
// sender's name and the message. The colour and size words are what cellLabel replaces, so a
// change here must keep them in step.
constexpr const char* kTemplate = "{@1|GREEN|Bold|9}{@2|BLUE|Bold|9}:{@3|BLACK|Bold|9}";

ReturnChatData* chat() { return ReturnChatData::shared(); }
TMMessageManager* bus() { return TMMessageManager::shared(); }

// A field that is no string reads as empty, so a malformed line still gets a label.
std::string textAt(const Json::Value& line, int i) {
    const Json::Value& v = kt::json::element(line, i);
    return v.isString() ? v.asString() : std::string();
}

// The text between the first `open` and the first `close` after it; npos when absent.
bool between(const std::string& s, const std::string& open, const std::string& close, std::string& out) {
    const size_t a = s.find(open);
    if (a == std::string::npos) return false;
    const size_t from = a + open.size();
    const size_t b = s.find(close, from);
    // A missing closing mark takes the rest: "S1(East" gives "East". Without an opening mark the
    // function has already returned and out is untouched.
    out = s.substr(from, b == std::string::npos ? std::string::npos : b - from);
    return true;
}

struct Tab {
    const char* on;
    const char* off;
};
// The place in this table is the tab's tag, the value of tab_ and the channel number given to
// getChannel, so the order can't change alone.
constexpr Tab kTabs[3] = {{"lj_benqupindaoxuanzhong.png", "lj_benqupindao.png"},
                          {"lj_shijiepindaoxuanzhong.png", "lj_shijiepindao.png"},
                          {"lj_lianjunpindaoxuanzhong.png", "lj_lianjunpindao.png"}};

}  // namespace

// ---- the window ------------------------------------------------------------------------------

KTChatLayer* KTChatLayer::create() {
    auto* layer = new KTChatLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

// Covers a window that goes away without onClose, so the coalition flag can't stay set behind it.
KTChatLayer::~KTChatLayer() { chat()->set_inUnionChat(false); }

// One string for all windows, and cellLabel edits it in place: the colours left by one line are
// the starting point of the next.
std::string& KTChatLayer::lineTemplate() {
    static std::string templ = kTemplate;
    return templ;
}

bool KTChatLayer::init() {
    if (!KTPopup::init(4)) return false;
    tab_ = 0;
    refreshPending_ = justSent_ = false;
    lineNodes_ = engine::adopt(engine::Array::create());
    lineNodes_->retain();
    // The lower number gets a touch first. The list and the tap areas use the popup's own
    // priority, the input row and the tabs one less, and the box and buttons on the row two less.
    const int priority = getTouchPriority();
    const engine::Vec2 c = panel->getPosition();
    const engine::Size p = panel->getContentSize();

    auto* title = engine::Sprite::createWithSpriteFrameName("lj_liaotian.png");
    title->setPosition(c.x, c.y + p.height / 2 - title->getContentSize().height / 2);
    addChild(title, 1);

    inputBg_ = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName("lj_liaotianshurukuang.png", priority - 1,
                                                                          nullptr, nullptr);
    inputBg_->setIsSwallowTouch(true);
    const engine::Size ib = inputBg_->getContentSize();
    // Under the panel's lower edge, clear of the list (touchable sprites stand by their
    // middle).
    inputBg_->setPosition(c.x, c.y - p.height / 2 - ib.height / 2);
    addChild(inputBg_, 1);
    input_ = engine::EditBox::create(engine::Size(0.6f * ib.width, ib.height),
                                     engine::NineSliceSprite::createWithSpriteFrameName("lj_liaotianshurukuang.png"));
    input_->setFont("Helvetica-Bold", 15);
    input_->setFontColor(engine::Color3B(0, 0, 0));
    input_->setInputMode(engine::EditBoxInputMode::EmailAddress);
    input_->setPlaceHolder(KTStatic::shared()->getTipByID(51269));
    input_->setDelegate(this);
    // Before the row it lies on, which swallows the touches that miss the box.
    input_->setTouchPriority(priority - 2);
    input_->setPosition(0.3f * ib.width + 4, ib.height / 2);
    inputBg_->addChild(input_);
    sendBtn_ = TMButton::buttonWithSpriteFrameName("lj_fasonganniu.png", priority - 2, this,
                                                   engine::selector(&KTChatLayer::sendMessageButtDown), 0.9f);
    const engine::Size sb = sendBtn_->getContentSize();
    sendBtn_->setPosition(ib.width - sb.width / 2 - 4, ib.height / 2);
    inputBg_->addChild(sendBtn_);

    // The banner switch beside the send button: one of the two buttons shows at a time.
    auto* base = engine::Sprite::createWithSpriteFrameName("chat_niuban.png");
    base->setPosition(sendBtn_->getPositionX() - sb.width / 2 - base->getContentSize().width / 2 - 4, ib.height / 2);
    inputBg_->addChild(base);
    const engine::Vec2 at(base->getPositionX(), base->getPositionY() + 4);
    showBtn_ = TMButton::buttonWithSpriteFrameName("chat_xianshi.png", priority - 2, this,
                                                   engine::selector(&KTChatLayer::xianshiBtnClick), 0.9f);
    showBtn_->setPosition(at);
    inputBg_->addChild(showBtn_);
    hideBtn_ = TMButton::buttonWithSpriteFrameName("chat_pingbi.png", priority - 2, this,
                                                   engine::selector(&KTChatLayer::pingbiBtnClick), 0.9f);
    hideBtn_->setPosition(at);
    inputBg_->addChild(hideBtn_);
    // Needs both switch buttons to exist, as it sets the two of them.
    setShowMessageButState();

    float x = c.x - p.width / 2 + 10;
    const float topY = c.y + p.height / 2 - title->getContentSize().height;
    for (int i = 0; i < 3; ++i) {
        // A throwaway sprite of the unselected frame gives the tab its size. Tabs stand by their
        // middle, hence the half widths, with a gap of 4 between neighbours.
        const engine::Size s = engine::Sprite::createWithSpriteFrameName(kTabs[i].off)->getContentSize();
        auto* tab = TMTouchableSpriteWithSwitch::switchSpriteWithFrameName(
            s, priority - 1, kTabs[i].on, kTabs[i].off, this, engine::selector(&KTChatLayer::chatButtDown));
        tab->setTag(i);
        tab->setPosition(x + s.width / 2, topY - s.height / 2 + (i == 1 ? 8.f : 0.f));
        addChild(tab, 2);
        tabs_[i] = tab;
        x += s.width + 4;
    }
    // Comes after the tabs and lineNodes_ are made, since it switches the tabs and fills the array
    // for the first channel.
    cellChatBox();
    schedule(engine::selector(&KTChatLayer::checkUpdate), 1.f);
    return true;
}

// Registration follows the time on stage, and onExit must undo each entry made here. An observer
// left behind would let the bus call a window that is gone.
void KTChatLayer::onEnter() {
    KTPopup::onEnter();
    bus()->registerObserver(kt::msg::kChatChannelsChanged, this, &KTChatLayer::needUpdate);
    bus()->registerObserver(kt::msg::kShopEntered, this, &KTChatLayer::changeToItem);
    bus()->registerObserver(kt::msg::kChatSenderBlocked, this, &KTChatLayer::cellChatBox);
}

void KTChatLayer::onExit() {
    bus()->unregisterObserver(kt::msg::kChatChannelsChanged, this, &KTChatLayer::needUpdate);
    bus()->unregisterObserver(kt::msg::kShopEntered, this, &KTChatLayer::changeToItem);
    bus()->unregisterObserver(kt::msg::kChatSenderBlocked, this, &KTChatLayer::cellChatBox);
    KTPopup::onExit();
}

void KTChatLayer::onClose() {
    bus()->postMessage(kt::msg::kBagChanged);
    // Leaving the window lets the coalition count run again at once.
    chat()->set_inUnionChat(false);
    KTPopup::onClose();
}

// Only marks the change, so five messages between two timer ticks cost a single update.
void KTChatLayer::needUpdate(engine::Object*) { refreshPending_ = true; }

void KTChatLayer::checkUpdate(float) {
    if (!refreshPending_) return;
    // Cleared before the update, so a change announced while it runs is picked up at the next tick
    // instead of being lost.
    refreshPending_ = false;
    updateMessage();
}

void KTChatLayer::chatButtDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    tab_ = node->getTag();
    cellChatBox();
    if (tab_ == 2) {
        // The unread state is brought up to date before the message goes out, so an observer that
        // reads it sees the new value.
        chat()->updateUnionUnreadMsg();
        bus()->postMessage(kt::msg::kUnionChatUnreadChanged);
        chat()->set_inUnionChat(true);
    } else {
        chat()->set_inUnionChat(false);
    }
}

void KTChatLayer::updateChatTypeButt() {
    for (int i = 0; i < 3; ++i)
        if (tabs_[i]) tabs_[i]->switchTo(i == tab_);
}

// The full rebuild, also the observer for a blocked sender. It goes back to the newest line, while
// updateMessage tries to keep the reader's place.
void KTChatLayer::cellChatBox(engine::Object*) {
    updateChatTypeButt();
    makeScrollView();
}

// Fields of a line as used here: 0 the sender's origin key, 1 the text put in front on the second
// tab, 2 the sender's id, 3 the name, 4 the message, 5 the name compared with this server's. Lines
// are copied, oldest first, so the indexes in the tags stay right while the channel itself
// changes.
void KTChatLayer::getNeedMessageJson() {
    shown_.clear();
    const Json::Value& lines = chat()->getChannel(tab_);
    const bool filter = !chat()->blockList.empty();
    for (const Json::Value& line : lines) {
        if (filter && chat()->checkMsgInForbidden(kt::json::toInt(kt::json::element(line, 2)), textAt(line, 0).c_str()))
            continue;
        shown_.push_back(line);
    }
}

// An index out of range gives the shared null value, which seePlayer turns away with its isArray
// test. The reference holds only until shown_ changes.
const Json::Value& KTChatLayer::lineAt(int index) const {
    return index >= 0 && index < static_cast<int>(shown_.size()) ? shown_[static_cast<size_t>(index)]
                                                                 : kt::json::null();
}

void KTChatLayer::makeScrollView() {
    if (list_) list_->removeFromParentAndCleanup(true);
    lineNodes_->removeAllObjects();
    getNeedMessageJson();
    const engine::Vec2 c = panel->getPosition();
    const engine::Size p = panel->getContentSize();
    // For a panel of 400 by 300 the view is 360 by 258, placed from 180 left of the centre and 135
    // below it, which leaves 27 free at the top for the title and tabs.
    const engine::Size view(0.9f * p.width, 0.9f * p.height - 12);
    // The new list has to exist before the first cellLabel call, which reads the list's rectangle
    // for the tap area.
    list_ = MyScrollView::create(view, nullptr);
    list_->setPosition(c.x - 0.45f * p.width, c.y - 0.45f * p.height);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = -1;
    list_->noSnap = true;
    list_->dragOutside = true;
    list_->setIsSwallowTouch(false);
    list_->setTouchPriority(getTouchPriority());
    list_->delegate = this;
    addChild(list_, 1);

    // Newest first: with three lines the array holds the tags 2, 1, 0. takeNewLines and
    // updateMessage both count on this order.
    for (int i = static_cast<int>(shown_.size()) - 1; i >= 0; --i) {
        engine::Node* node = cellLabel(i);
        list_->addChild(node, 0, i);
        lineNodes_->addObject(node);
    }
    placeLines();
}

// Stacks the lines upwards from 0, so the newest stands at the bottom. It also resets the scroll
// offset, so a caller that wants to keep the place must set it afterwards.
void KTChatLayer::placeLines() {
    float y = 0.f;
    for (engine::Object* o : *lineNodes_) {
        auto* node = static_cast<engine::Node*>(o);
        node->setPosition(0, y);
        y += node->getContentSize().height + kLineGap;
    }
    totalHeight_ = y;
    // The whole stack is given to the list as one item, and the minimum of 1 keeps its extent
    // above zero for an empty channel.
    list_->itemExtent = std::max(totalHeight_, 1.f);
    list_->itemTotal = 1;
    list_->setContentOffset(engine::Vec2(0, 0), false);
    // A stack shorter than the view has nothing to scroll, so dragging is off.
    list_->setTouchEnabled(totalHeight_ >= list_->getViewSize().height);
}

// Brings shown_ and the nodes up to the channel while reusing the labels of kept lines. With A B C
// D shown and C D E in the channel, two lines are dropped, C and D keep their nodes with the new
// indexes 0 and 1, and only E is built, as index 2.
bool KTChatLayer::takeNewLines() {
    const int n = static_cast<int>(shown_.size());
    // Nodes and lines must pair one to one before anything can be moved; otherwise the caller
    // rebuilds the list.
    if (!list_ || static_cast<int>(lineNodes_->count()) != n) return false;
    // The lines the window would show now, as getNeedMessageJson picks them.
    std::vector<const Json::Value*> now;
    const Json::Value& lines = chat()->getChannel(tab_);
    // The filter must stay the same as in getNeedMessageJson, or lines that did not change would
    // no longer match. The pointers collected lead into the channel and are used only within this
    // call.
    const bool filter = !chat()->blockList.empty();
    for (const Json::Value& line : lines) {
        if (filter && chat()->checkMsgInForbidden(kt::json::toInt(kt::json::element(line, 2)), textAt(line, 0).c_str()))
            continue;
        now.push_back(&line);
    }
    const int m = static_cast<int>(now.size());
    // The oldest `dropped` lines went; the rest must open the new list unchanged.
    int dropped = -1;
    // The smallest shift that fits wins, which keeps the most labels. With no line in common d
    // reaches n, where nothing is left to compare: all old lines go and all new ones are built.
    for (int d = 0; d <= n && dropped < 0; ++d) {
        if (n - d > m) continue;
        bool same = true;
        for (int i = d; i < n && same; ++i) same = shown_[static_cast<size_t>(i)] == *now[static_cast<size_t>(i - d)];
        if (same) dropped = d;
    }
    if (dropped < 0) return false;
    // shown_ is brought up to date before any label is made, because cellLabel looks its line up
    // there by index.
    shown_.erase(shown_.begin(), shown_.begin() + dropped);
    for (int i = n - dropped; i < m; ++i) shown_.push_back(*now[static_cast<size_t>(i)]);
    // Newest first: the lines taken are the last of the array.
    for (int i = 0; i < dropped; ++i) {
        static_cast<engine::Node*>(lineNodes_->lastObject())->removeFromParentAndCleanup(true);
        lineNodes_->removeLastObject();
    }
    engine::RefPtr<engine::Array> nodes(engine::Array::create());
    // New nodes go in first and the kept ones after them, so the array stays newest first for
    // placeLines.
    for (int i = m - 1; i >= n - dropped; --i) {
        engine::Node* node = cellLabel(i);
        list_->addChild(node, 0, i);
        nodes->addObject(node);
    }
    // A kept line's index (its tag and its tap area's) moves down by the lines that went.
    int index = n - dropped - 1;
    for (engine::Object* o : *lineNodes_) {
        auto* node = static_cast<engine::Node*>(o);
        if (dropped > 0) {
            // The tap area carries the line's index as the line does; the label has no tag.
            const int old = node->getTag();
            node->setTag(index);
            for (engine::Node* c : node->getChildren())
                if (c->getTag() == old) c->setTag(index);
        }
        nodes->addObject(node);
        --index;
    }
    lineNodes_ = nodes;
    placeLines();
    return true;
}

// Builds a line's node with the label and the tap area. The node's own tag is set by the caller
// through addChild, and its content height is what placeLines stacks by.
engine::Node* KTChatLayer::cellLabel(int index) {
    const Json::Value& line = lineAt(index);
    std::string& templ = lineTemplate();
    std::string first;
    // Each branch first undoes what the other may have left in the shared template. A system line
    // turns GREEN, BLUE, BLACK into GREEN, RED, RED2.
    if (ReturnChatData::isSystemLine(line)) {
        TMStringReplace(templ, "BLUE", "RED");
        TMStringReplace(templ, "ORANGE", "RED");
        TMStringReplace(templ, "BLACK", "RED2");
    } else {
        // RED2 goes back before RED, because RED is also the start of RED2 and replacing it first
        // could leave BLUE2.
        TMStringReplace(templ, "RED2", "BLACK");
        TMStringReplace(templ, "RED", "BLUE");
        // The player's own lines are told by the name alone and turn orange; the next line of
        // somebody else turns the span blue again.
        if (textAt(line, 3) == ReturnBaseData::instance()->getPlayerName()) TMStringReplace(templ, "BLUE", "ORANGE");
        else TMStringReplace(templ, "ORANGE", "BLUE");
        if (tab_ == 1) first = textAt(line, 1);
    }
    // Takes effect on the first line only: after it the template holds no 9 any more.
    TMStringReplace(templ, "9", "12");
    const float width = 0.85f * panel->getContentSize().width;
    // A line that reached the channel by any way is cut before it is laid out.
    TMComplexLabel* label = TMComplexLabel::labelTTFWithText(
        templ, kFont, 12, width, engine::Color3B(0, 0, 0), "normal", 0,
        {kt::text::bounded(first), kt::text::bounded(textAt(line, 3)), kt::text::bounded(textAt(line, 4))});
    const float h = static_cast<float>(label->getHeight());
    auto* node = engine::Node::create();
    node->setContentSize(engine::Size(width, h));
    node->addChild(label);
    // The tap area over the line: the sender's part; it counts only inside the list.
    TMButton* tap = TMButton::buttonWithSize(engine::Size(100, h + kLineGap), getTouchPriority(), this,
                                             engine::selector(&KTChatLayer::seePlayer), 0.9f);
    // The area starts at the line's lower left corner, and its height includes the gap, so the
    // areas of two neighbouring lines meet.
    tap->setAnchorPoint(engine::Vec2(0, 0));
    tap->setPosition(0, 0);
    tap->setTag(index);
    const engine::Rect r = list_->getRect();
    tap->setConditionalTouchRect(engine::Rect(r.origin.x, r.origin.y, r.size.width, r.size.height));
    node->addChild(tap);
    return node;
}

void KTChatLayer::updateMessage() {
    // Read before the lines change, since both ways of updating put the offset back to 0. A
    // negative offset means the reader has scrolled up to older lines.
    const float y = list_ ? list_->getContentOffset().y : 0.f;
    const int before = static_cast<int>(shown_.size());
    if (takeNewLines()) updateChatTypeButt();
    else cellChatBox();
    const int added = static_cast<int>(shown_.size()) - before;
    // New lines push the older ones up, so the offset moves by their height: at -50, one added
    // line of 20 with its gap gives -70 and the same text stays in view. After the player's own
    // message the list stays at the newest line instead.
    if (y < 0 && !justSent_) {
        float keep = y;
        for (int i = 0; i < added && i < static_cast<int>(lineNodes_->count()); ++i) {
            auto* node = dynamic_cast<engine::Node*>(lineNodes_->objectAtIndex(static_cast<size_t>(i)));
            keep -= node->getContentSize().height + kLineGap;
        }
        list_->setContentOffset(engine::Vec2(0, keep), false);
    }
    justSent_ = false;
}

// A refused message, whether for the level or for being empty, leaves the text in the box. A
// player exactly at the needed level may send.
void KTChatLayer::sendMessageButtDown(engine::Object*) {
    const int need = kt::json::intAt(KTStatic::shared()->getConfigJson("talk"), "talkneedlevel");
    if (ReturnBaseData::instance()->getLevel() < need) {
        ReturnCommandData::toastText(
            TMStringFromFormat(KTStatic::shared()->getTipByID(50619), std::vector<std::string>{std::to_string(need)}));
        return;
    }
    const std::string text = input_->getText();
    if (TMCalcStringLength(text.c_str()) == 0.f) {
        ReturnCommandData::toastTip(50687);
        return;
    }
    justSent_ = true;
    // The protocol counts channels from 1, so tab 0 is sent as 1 and tab 2 as 3. The box is
    // emptied at once, without waiting for the reply.
    KTServerProtocol::sendProtocol_qs(tab_ + 1, text.c_str());
    input_->setText("");
}

void KTChatLayer::seePlayer(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const Json::Value& line = lineAt(node->getTag());
    if (!line.isArray()) return;
    const int id = kt::json::toInt(kt::json::element(line, 2));
    // System lines have no player behind them, and the player's own lines open no popup.
    if (id == ReturnChatData::kSystemSender || id == GameLayer::instance()->getUserID()) return;
    int type = 0;
    // Type 0 is a sender of this server, type 1 one from elsewhere. Only the second tab can hold
    // both, so there the line's server name decides.
    if (tab_ == 1) type = textAt(line, 5) == getSeveName() ? 0 : 1;
    else if (tab_ != 0 && tab_ != 2) return;
    KTChatPopupLayer* popup = KTChatPopupLayer::create();
    popup->initWithType(type, id, textAt(line, 3).c_str(), textAt(line, 0).c_str());
    if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(popup);
}

// The part of the selected server's name in brackets, the full-width pair tried before the plain
// one: "S1(East)" gives "East". No server or no brackets gives an empty string.
std::string KTChatLayer::getSeveName() {
    const TMServerItem* server = TMServerManager::shared()->selectedServer;
    const std::string name = server ? server->name : std::string();
    std::string out;
    if (between(name, "（", "）", out)) return out;
    if (between(name, "(", ")", out)) return out;
    return std::string();
}

void KTChatLayer::setShowMessageButState() {
    const bool on = chat()->bannerOn;
    hideBtn_->setVisible(on);
    // Both buttons stand on the same spot, so the hidden one must lose its touches as well, or it
    // could take those meant for the visible one.
    hideBtn_->setTouchEnabled(on);
    showBtn_->setVisible(!on);
    showBtn_->setTouchEnabled(!on);
}

void KTChatLayer::setShowMessageState(bool on) {
    engine::UserDefault::shared()->setBoolForKey("is_message_on", on);
    engine::UserDefault::shared()->flush();
    // Set before the buttons are refreshed, as they are chosen from this flag.
    chat()->bannerOn = on;
    setShowMessageButState();
}

void KTChatLayer::xianshiBtnClick(engine::Object*) { setShowMessageState(true); }

void KTChatLayer::pingbiBtnClick(engine::Object*) {
    setShowMessageState(false);
    chat()->clearShowMessageData();
}

// Runs when the shop has been entered: the shop, if there is one, is turned to its item goods, and
// the chat closes either way.
void KTChatLayer::changeToItem(engine::Object*) {
    if (KTShopLayer* shop = KTShopLayer::existing()) shop->showItemGoods();
    onClose();
}

// ---- the player popup ------------------------------------------------------------------------

KTChatPopupLayer* KTChatPopupLayer::create() {
    // Gives an empty panel; initWithType has to follow to add the title and the buttons.
    auto* popup = new KTChatPopupLayer();
    popup->init();
    popup->autorelease();
    return popup;
}

bool KTChatPopupLayer::init() {
    if (!KTPopup::init(0)) return false;
    senderId_ = 0;
    // initWithType multiplies the content height by the same 0.8, because scaling leaves the
    // content size as it was. The two numbers must change together.
    panel->setScale(0.8f);
    _drawCloseBtn();
    use("TP/HY.plist");
    use("TP/XX.plist");
    return true;
}

void KTChatPopupLayer::initWithType(int type, int senderId, const char* senderName, const char* originKey) {
    senderId_ = senderId;
    senderName_ = senderName ? senderName : "";
    originKey_ = originKey ? originKey : "";
    const engine::Vec2 c = panel->getPosition();
    const float h = panel->getContentSize().height * 0.8f;
    engine::LabelTTF* title = BoFont::createStroke(TMFormat("You are checking:%s", senderName_.c_str()).c_str(), kFont,
                                                   12, engine::Color3B(0, 0, 0), 1, engine::Color3B(255, 255, 255));
    title->setPosition(c.x, c.y + h / 2 - 30);
    addChild(title, 1);
    // Pairs a frame with its handler; the order in the vector is the order on the panel, from top
    // to bottom.
    struct Button {
        const char* frame;
        void (KTChatPopupLayer::*handler)(engine::Object*);
    };
    std::vector<Button> buttons;
    if (type == 0) {
        buttons = {{"sd_yaoweihaoyou.png", &KTChatPopupLayer::addfriend},
                   {"sd_fengyinciren.png", &KTChatPopupLayer::forbiddenMsg},
                   {"lj_baifang.png", &KTChatPopupLayer::seeBtnDown}};
    } else if (type == 1) {
        // A sender from elsewhere gets no friend request. A type other than 0 and 1 leaves the
        // title alone on the panel.
        buttons = {{"lj_baifang.png", &KTChatPopupLayer::seeBtnDown},
                   {"sd_fengyinciren.png", &KTChatPopupLayer::forbiddenMsg}};
    }
    float y = title->getPositionY() - 40;
    for (const Button& b : buttons) {
        TMButton* btn = TMButton::buttonWithSpriteFrameName(b.frame, getTouchPriority() - 1, this,
                                                            engine::selector(b.handler), 0.9f);
        btn->setPosition(c.x, y);
        addChild(btn, 1);
        // Steps by the button's own height plus 8, so a button 30 high puts the next one 38 lower.
        y -= btn->getContentSize().height + 8;
    }
}

// addfriend only sends the request; how it went arrives through these two messages while the popup
// is on stage.
void KTChatPopupLayer::onEnter() {
    KTPopup::onEnter();
    bus()->registerObserver(kt::msg::kFriendActionDone, this, &KTChatPopupLayer::sendAddFriendSuccess);
    bus()->registerObserver(kt::msg::kAlreadyFriendOrAsked, this, &KTChatPopupLayer::addFriendExist);
}

void KTChatPopupLayer::onExit() {
    bus()->unregisterObserver(kt::msg::kFriendActionDone, this, &KTChatPopupLayer::sendAddFriendSuccess);
    bus()->unregisterObserver(kt::msg::kAlreadyFriendOrAsked, this, &KTChatPopupLayer::addFriendExist);
    KTPopup::onExit();
}

void KTChatPopupLayer::onClickBg() { onClose(); }

void KTChatPopupLayer::addfriend(engine::Object*) { KTServerProtocol::sendProtocol_fc_sendRequest(senderId_); }

void KTChatPopupLayer::forbiddenMsg(engine::Object*) {
    Json::Value pair(Json::arrayValue);
    pair.append(senderId_);
    pair.append(originKey_);
    // The pair holds the id and the origin key, the same two fields the chat window checks each
    // line by. It must be in the list before the message is posted, since the window filters again
    // on receiving it.
    chat()->blockList.append(pair);
    onClose();
    bus()->postMessage(kt::msg::kChatSenderBlocked);
}

void KTChatPopupLayer::seeBtnDown(engine::Object*) {
    // The visit is asked for by key and id joined, so key "s1" and id 42 give "s1_42".
    KTCsController::shared()->sendRequestVisit(TMFormat("%s_%d", originKey_.c_str(), senderId_), 0);
}

void KTChatPopupLayer::sendAddFriendSuccess(engine::Object*) {
    onClose();
    MyAlertView::openMyAlertView("notice", KTStatic::shared()->getTipByID(50040).c_str(), this, nullptr, nullptr);
}

// Unlike the success case this leaves the popup open under the alert, so the other buttons can
// still be used.
void KTChatPopupLayer::addFriendExist(engine::Object*) {
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(50122), std::vector<std::string>{senderName_});
    MyAlertView::openMyAlertView("alert", text.c_str(), this, nullptr, nullptr);
}
