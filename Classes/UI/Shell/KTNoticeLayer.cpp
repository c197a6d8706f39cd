/*
 * Builds the notice popup from ReturnNoticeData's JSON list and acts on its title and link
 * buttons. init makes one fold flag per notice and fillList stacks a cell for each; a title press
 * flips its flag and refresh rebuilds the cells, so the flags outlive the nodes. A link button
 * carries just a number in its tag, from which _onNoticeBtnClick finds the link again in the
 * shared list as it is at that moment, then opens a page or goes through route. The hub's tab menu
 * is untouchable from init until onExit.
 */
#include "Classes/UI/Shell/KTNoticeLayer.h"

#include <climits>
#include <functional>
#include <map>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMPlatform.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
// INT_MAX / 100 is 21474836. An id strictly inside this bound, on either side of zero, can be
// multiplied by 100 and have a link index added without overflowing the int tag.
constexpr int kMaxNoticeId = INT_MAX / 100;

// rfind from position 0 can match just at the start, so this is a prefix test. It is
// case-sensitive and answers false for an empty address.
bool webAddress(const std::string& addr) { return addr.rfind("http://", 0) == 0 || addr.rfind("https://", 0) == 0; }

}  // namespace

KTNoticeLayer* KTNoticeLayer::create() { return engine::createAutoreleased<KTNoticeLayer>(); }

KTNoticeLayer::~KTNoticeLayer() = default;

bool KTNoticeLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/GG.plist");
    unfolded_.clear();
    const engine::Size win = GameLayer::instance()->winSize;
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), win.width, win.height));
    panel_ = engine::Sprite::createWithName("gg_bg.png");
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_);

    list_ = MyScrollView::create(engine::Size(kViewWidth, kViewHeight), nullptr);
    list_->setContentOffset({0, 0}, false);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = 1;
    list_->noSnap = true;
    list_->dragOutside = true;
    list_->setIsSwallowTouch(false);
    list_->setTouchPriority(0);
    list_->delegate = this;
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    // Every notice starts folded. The flags go by place in the list, not by the notice's id.
    unfolded_.assign(notices.isArray() ? notices.size() : 0, false);
    fillList();
    list_->setPosition(48, 80);
    panel_->addChild(list_);

    _drawCloseBtn();
    if (closeBtn) closeBtn->setPositionY(win.height / 2 + panel_->getContentSize().height / 4);
    // existing() and not instance(): opening the board must not create a hub merely to switch its
    // menu.
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getBarMenu()) hub->getBarMenu()->setTouchEnabled(false);
    return true;
}

// Stacks the cells downwards: h is the height used so far and a cell's top lies at kViewHeight -
// h, so cells 50 and 60 high put the first three tops at 195, 145 and 85. It adds to whatever the
// list holds, so refresh empties the list first.
void KTNoticeLayer::fillList() {
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    float h = 0;
    const int count = notices.isArray() ? static_cast<int>(notices.size()) : 0;
    for (int i = 0; i < count; ++i) {
        // A reply may have put a longer list in place since init; the notices without a flag get
        // one, folded.
        if (static_cast<size_t>(i) >= unfolded_.size()) unfolded_.push_back(false);
        engine::Node* cell = _makeNoticalCell(notices[i], i);
        cell->setPosition(12, kViewHeight - h);
        list_->addChild(cell);
        h += cell->getContentSize().height;
    }
    // At least one item, so a short board divides by something.
    const int items = std::max(1, static_cast<int>(h / 10));
    // The height is handed over as a count and a size whose product is the height: 147 gives 14
    // items of 10.5. An empty board is 1 item of 0.
    list_->itemTotal = items;
    list_->itemExtent = h / static_cast<float>(items);
}

// All cells are made anew because unfolding one changes its height and moves those below it.
void KTNoticeLayer::refresh() {
    list_->removeAllChildrenWithCleanup(true);
    fillList();
}

void KTNoticeLayer::titleBtnDown(engine::Object* node) {
    auto* n = dynamic_cast<engine::Node*>(node);
    if (!n) return;
    const int index = n->getTag();
    if (index < 0 || static_cast<size_t>(index) >= unfolded_.size()) return;
    unfolded_[static_cast<size_t>(index)] = !unfolded_[static_cast<size_t>(index)];
    // The button is among the cells rebuilt: it stays until its handler returns.
    const engine::RefPtr<engine::Node> hold(n);
    refresh();
}

// Builds a cell whose origin is its top edge: the title hangs from 0, the rest has negative
// positions, and y follows the lowest edge reached so far. Body and links are made just for an
// unfolded notice. The content height must be right, as fillList places the next cell by it.
engine::Node* KTNoticeLayer::_makeNoticalCell(const Json::Value& notice, int index) {
    engine::Node* cell = engine::Node::create();
    const std::string title = notice["title"].isString() ? notice["title"].asString() : std::string();
    engine::LabelTTF* titleLabel =
        BoFont::createStroke(title.c_str(), kFont, 18, engine::Color3B(165, 234, 0), 1, engine::Color3B(0, 0, 0));
    titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleLabel->setPosition(93.5f, 0);
    cell->addChild(titleLabel);
    const engine::Size ts = titleLabel->getContentSize();
    // A button of the title's size lies on the label with the same anchor and position, so the
    // text itself is the touch area.
    TMButton* titleBtn =
        TMButton::buttonWithSize(ts, getTouchPriority(), this, engine::selector(&KTNoticeLayer::titleBtnDown), 0.9f);
    titleBtn->setAnchorPoint(engine::Vec2(0.5f, 1));
    titleBtn->setPosition(93.5f, 0);
    titleBtn->setTag(index);
    // Not swallowing the touch lets the scroll view see a drag that begins on a title.
    titleBtn->setIsSwallowTouch(false);
    cell->addChild(titleBtn);

    float y = -ts.height;
    const bool open = static_cast<size_t>(index) < unfolded_.size() && unfolded_[static_cast<size_t>(index)];
    if (open) {
        const std::string content = notice["content"].isString() ? notice["content"].asString() : std::string();
        TMComplexLabel* body =
            TMComplexLabel::labelTTFWithText(content, kFont, 12, 192.95f, engine::Color3B(47, 17, 3), "normal", 5, {});
        body->setAnchorPoint(engine::Vec2(0, 1));
        body->setPosition(0, -28 - ts.height);
        cell->addChild(body);
        // With a title 20 high and a body 60 high, the body's top is at -48 and y becomes -48 - 10
        // - 60 = -118, where the link row begins.
        y = body->getPositionY() - 10 - body->getContentSize().height;
        const Json::Value& links = notice["links"];
        const int linkCount = links.isArray() ? static_cast<int>(links.size()) : 0;
        // The id goes into the buttons' tags as id * 100 + link: one that cannot counts by
        // its place.
        const int stated = notice["id"].isIntegral() ? kt::json::toInt(notice["id"]) : index;
        // The press handler uses tag / 100 as a place in the list. That works because
        // ReturnNoticeData stores each notice's position as its id; real server ids here would
        // lead to the wrong notice.
        const int id = stated > -kMaxNoticeId && stated < kMaxNoticeId ? stated : index;
        float buttonH = 0;
        // Links beyond the second get no button.
        for (int k = 0; k < linkCount && k < 2; ++k) {
            TMButton* b = TMButton::buttonWithSpriteFrameName(
                "gg_blankBtn.png", getTouchPriority(), this, engine::selector(&KTNoticeLayer::_onNoticeBtnClick), 0.9f);
            const engine::Size bs = b->getContentSize();
            buttonH = bs.height;
            const std::string name = links[k]["name"].isString() ? links[k]["name"].asString() : std::string();
            engine::LabelTTF* caption = engine::LabelTTF::create(name, kFont, 12);
            caption->setColor(engine::Color3B(0, 0, 0));
            caption->setPosition(bs.width / 2, bs.height / 2);
            b->addChild(caption);
            // Link 1 of notice 3 gets the tag 301.
            b->setTag(k + id * 100);
            float x = 98.5f;
            // Two buttons meet at x 98.5: with a width of 60 their centres are at 68.5 and 128.5.
            // A single one is centred on 98.5.
            if (linkCount >= 2) x = k == 0 ? 98.5f - bs.width / 2 : 98.5f + bs.width / 2;
            b->setPosition(x, y - bs.height / 2);
            cell->addChild(b);
        }
        // The buttons share one row, so one height is taken off for one link or for two.
        if (linkCount > 0) {
            if (buttonH == 0) buttonH = engine::Sprite::createWithName("gg_blankBtn.png")->getContentSize().height;
            y -= buttonH;
        }
    }
    engine::Sprite* line = engine::Sprite::createWithName("gg_fengexian.png");
    line->setPosition(113.5f, y - 10);
    cell->addChild(line);
    // y is zero or below, so the absolute value turns the lowest point into a height: a folded
    // cell with a title of 20 and a line of 4 is |-20 - 10 - 4| = 34 high.
    cell->setContentSize(engine::Size(kViewWidth, std::abs(y - 10 - line->getContentSize().height)));
    return cell;
}

void KTNoticeLayer::onEnter() {
    KTLayer::onEnter();
    // Just the panel springs up from nothing; the dim layer covers the window at once.
    panel_->setScale(0);
    panel_->runAction(engine::EaseElasticOut(engine::ScaleTo::create(1.f, 1.f), 0.3f));
}

// Undoes the switch made in init. Being in onExit, it also runs when the hub clears its popups
// without calling onClose.
void KTNoticeLayer::onExit() {
    if (ScreenUI* hub = ScreenUI::existing(); hub && hub->getBarMenu()) hub->getBarMenu()->setTouchEnabled(true);
    KTLayer::onExit();
}

void KTNoticeLayer::onClose() {
    TMSound::shared()->playEffect(kCloseSound);
    const engine::RefPtr<KTNoticeLayer> hold(this);
    ScreenUI* hub = ScreenUI::existing();
    // The hub must do the removal when there is one: it also takes the board off its popup list,
    // without which the tab menu would stay disabled.
    if (hub) hub->removeGameLayerChild(this);
    else if (getParent()) removeFromParentAndCleanup(true);
    if (hub && ReturnBaseData::instance()->getPresentToday() >= 1) kt::shell::open("hub.monthlyRecharge");
}

void KTNoticeLayer::_onNoticeBtnClick(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    // 301 is split into notice 3 and link 1. Indexing a const Json::Value past its end gives null,
    // so a list that has shrunk since the button was made ends at the isObject check with the
    // board still open.
    const Json::Value& notice = notices.isArray() ? notices[tag / 100] : Json::Value::null;
    const Json::Value& links = notice.isObject() ? notice["links"] : Json::Value::null;
    const Json::Value& link = links.isArray() ? links[tag % 100] : Json::Value::null;
    if (!link.isObject()) return;
    const std::string addr = link["addr"].isString() ? link["addr"].asString() : std::string();
    // A missing type, or one that is not an int, counts as 0 and so as a web address.
    const int type = link["type"].isInt() ? link["type"].asInt() : 0;
    // route and onClose can both lead to the board's removal; this reference keeps the object
    // valid until the method returns.
    const engine::RefPtr<KTNoticeLayer> hold(this);
    if (type == 0) {
        // Only web pages: an address of another scheme is not opened.
        if (webAddress(addr)) TMOpenUrl(addr.c_str());
        else engine::log("[NOTICE] not a web address: %s", addr.c_str());
        onClose();
        return;
    }
    if (route(addr)) onClose();
}

// Answers whether the board should close. Three keywords are served here; another one, say "abc",
// is looked up as the opener "notice.abc". A keyword with no opener does nothing and still closes
// the board.
bool KTNoticeLayer::route(const std::string& k) {
    if (k == "shop") {
        KTServerProtocol::sendProtocol_getShopData();
    } else if (k == "feedback") {
        TMPlatform::shared()->feedback(std::to_string(GameLayer::instance()->getUserID()));
    } else if (k == "bbs") {
        TMPlatform::shared()->enterAppBBS();
    } else {
        // Every other keyword opens a feature; 0 keeps the board open (a gate said why).
        const std::string name = "notice." + k;
        if (kt::shell::hasOpener(name)) return kt::shell::open(name) != 0;
    }
    return true;
}
