/*
 * Builds one popup of four kinds from a list of JSON rows: a dimmed backdrop, a panel picture, a
 * close button and a vertical scroll list. The mode picks the picture and the fill routine, which
 * copies its rows into rows_ and then lays out one node per row from the top of the view
 * downwards, setting the list's item count and extent. Role bars carry their row number as a
 * button tag. A tap turns that tag into an index on the player record and posts a message, so the
 * login itself goes on elsewhere. Every way of closing ends in closeButtDown.
 */
#include "Classes/UI/Login/MergeServers.h"

#include <cmath>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// The default branch covers mode 3 and unknown values alike, matching the default branch of
// initWithMode, so picture and content stay in step. A new mode needs a case in both switches.
const char* panelPicture(int mode) {
    switch (mode) {
    case MergeServers::kMergedRoles: return "dl_xuanqubg.png";
    case MergeServers::kNotices: return "dl_hequbg.png";
    case MergeServers::kDeviceRoles: return "dl_jueseliebiao.png";
    default: return "zhanghaobangdingshuoming.png";
    }
}

// A value that is not a string, a number for example, gives empty text instead of being converted.
std::string textAt(const Json::Value& row, const char* key) {
    const Json::Value& v = kt::json::member(row, key);
    return v.isString() ? v.asString() : std::string();
}

}  // namespace

// The popup joins the autorelease pool only after a successful initialisation. Until then this
// function owns it alone, which is why the failure path can delete it directly.
MergeServers* MergeServers::create(int mode, const Json::Value& list) {
    auto* popup = new MergeServers();
    if (!popup->initWithMode(mode, list)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool MergeServers::initWithMode(int mode, const Json::Value& list) {
    if (!KTLayer::init()) return false;
    setTouchEnabled(true);
    setTouchPriority(0);
    mode_ = mode;
    const engine::Size win = GameLayer::instance()->winSize;

    // Starts fully transparent and fades to an opacity of 150 out of 255 in a tenth of a second.
    auto* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    addChild(dim);
    dim->runAction(engine::FadeTo::create(0.1f, 150));

    panel_ = TMTouchableSpriteSimple::touchableLayerWithSpriteFrameName(panelPicture(mode), 0, nullptr, nullptr);
    // Taps on the panel stop here, so ccTouchEnded, which closes the popup, answers only those
    // outside it.
    panel_->setIsSwallowTouch(true);
    panel_->setPosition(win.width / 2, win.height / 2);
    addChild(panel_);
    const engine::Vec2 p = panel_->getPosition();
    const engine::Size ps = panel_->getContentSize();

    close_ =
        TMButton::buttonWithSpriteName("backButt.png", 0, this, engine::selector(&MergeServers::closeButtDown), 0.9f);
    close_->setPosition(p.x + ps.width * 0.42f, p.y + ps.height * 0.3f);
    addChild(close_);

    list_ = MyScrollView::create(engine::Size(win.width, 0), nullptr);
    const float listY = p.y - ps.height * 0.26f;
    list_->setPosition(0, listY);
    list_->setContentOffset(engine::Vec2(0, 0), false);
    // The visible band runs from 0.26 of the panel height below its centre to 0.14 above it. A
    // panel 300 high gives a band of 120. The fill routines measure rows from this height, so it
    // must be set before they run.
    list_->setContentOffSize(engine::Size(win.width, p.y + ps.height * 0.14f - listY));
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = 1;
    list_->dragOutside = true;
    list_->noSnap = true;
    list_->setIsSwallowTouch(false);
    list_->setTouchPriority(0);
    list_->delegate = this;
    addChild(list_);

    // Starting from an empty array means that a list of the wrong type leaves zero rows, and the
    // popup still opens, just without content.
    rows_ = Json::Value(Json::arrayValue);
    ReturnBaseData* record = ReturnBaseData::instance();
    switch (mode) {
    case kMergedRoles:
        fillRoles(kt::json::member(record->baseDataJson, "mergeServer"), engine::selector(&MergeServers::buttDown));
        break;
    case kNotices:
        if (list.isArray()) rows_ = list;
        fillNotices();
        break;
    case kDeviceRoles: fillRoles(record->deviceRoleList, engine::selector(&MergeServers::roleBtnDown)); break;
    default:
        if (list.isArray()) rows_ = list;
        fillExplanation();
        break;
    }
    return true;
}

// The close message is observed only while the popup is on stage; onExit must name the same
// message and method to undo it.
void MergeServers::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCloseRoleList, this, &MergeServers::onCloseMessage);
}

void MergeServers::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCloseRoleList, this, &MergeServers::onCloseMessage);
    KTLayer::onExit();
}

// ---- rows ----------------------------------------------------------------------------------

void MergeServers::fillRoles(const Json::Value& roles, engine::SelCallFuncO action) {
    // roleBar reads its row from rows_, so the copy has to come before the loop. The copy also
    // keeps the rows unchanged if the player record is refreshed while the popup is open.
    if (roles.isArray()) rows_ = roles;
    const engine::Size win = GameLayer::instance()->winSize;
    const float viewH = list_->getViewSize().height;
    list_->itemTotal = static_cast<int>(rows_.size());
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        engine::Node* bar = roleBar(i, action);
        const engine::Size b = bar->getContentSize();
        list_->addChild(bar);
        // Bars are placed by their lower edge, with a gap of a fifth of a bar between them. With a
        // view 200 high and bars of 40, the rows sit at y 160, 112 and 64.
        bar->setPosition(win.width * 0.5f - b.width * 0.5f, viewH - b.height - static_cast<float>(i) * 1.2f * b.height);
        list_->itemExtent = 1.2f * b.height;
    }
}

engine::Node* MergeServers::cellImg(int row) { return roleBar(row, engine::selector(&MergeServers::buttDown)); }

engine::Node* MergeServers::cellRole(int row) { return roleBar(row, engine::selector(&MergeServers::roleBtnDown)); }

// Both role modes share this bar and differ only in the action bound to its button.
engine::Node* MergeServers::roleBar(int row, engine::SelCallFuncO action) {
    const Json::Value& role = rows_[row];
    engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("dl_xuanqubar.png");
    const engine::Size b = bar->getContentSize();
    // The name is another player's text: filled in one pass, never read for markers.
    const std::string level = std::to_string(kt::json::intAt(role, "level"));
    const std::string text = TMStringFromFormat(std::string("@1 等级:@2"), {textAt(role, "uname"), level});
    engine::LabelTTF* label = BoFont::createStroke(text.c_str(), "FZYHJW.ttf", 15.6f, engine::Color3B(255, 255, 0), 1.f,
                                                   engine::Color3B(0, 0, 0));
    label->setPosition(b.width / 2, b.height / 2);
    bar->addChild(label);
    TMButton* button = TMButton::buttonWithSize(engine::Size(b.width, b.height * 0.5f), 0, this, action, 0.9f);
    // The tag is the zero-based row; buttDown and roleBtnDown have no other way to know which role
    // was tapped.
    button->setTag(row);
    button->setPosition(label->getPosition());
    bar->addChild(button);
    for (float x : {25.f, b.width - 25.f}) {
        engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName("dl_xuanqueffect.png");
        effect->setPosition(x, b.height * 0.5f);
        bar->addChild(effect);
    }
    return bar;
}

// Notices differ in height, so each one starts where the one before ended. cellTTF leaves the
// height of the entry it just built in entryHeight_, and runningHeight_ carries the next start, so
// entries must be built in order.
void MergeServers::fillNotices() {
    const int total = static_cast<int>(rows_.size());
    list_->itemTotal = total;
    const engine::Size win = GameLayer::instance()->winSize;
    const float viewH = list_->getViewSize().height;
    const float x = win.width * 0.5f - panel_->getContentSize().width * 0.5f + 50;
    for (int i = 0; i < total; ++i) {
        engine::Node* entry = cellTTF(i);
        list_->addChild(entry);
        entry->setAnchorPoint(engine::Vec2(0, 1));
        const float y = i == 0 ? viewH - entry->getContentSize().height : runningHeight_;
        entry->setPosition(x, y);
        runningHeight_ = y - entryHeight_;
    }
    // An empty list has no items to size: it shows nothing.
    if (total > 0) {
        // The extent is an average, so that count times extent gives the whole height. Take a view
        // of 200, two titles 20 high and entry heights of 110: the entries start at 180 and 70,
        // runningHeight_ ends at -40, and the extent is (200 + 40) / 2 = 120. When everything
        // fits, the total is just the view height.
        list_->itemExtent =
            (viewH + (runningHeight_ > 0 ? 0.f : std::fabs(runningHeight_))) / static_cast<float>(total);
    }
}

// Returns the title with the content as its child, and sets entryHeight_ as a side effect that
// fillNotices depends on.
engine::Node* MergeServers::cellTTF(int row) {
    const Json::Value& notice = rows_[row];
    engine::LabelTTF* title = engine::LabelTTF::create(textAt(notice, "title"), "FZYHJW.ttf", 15.6f);
    title->setColor(engine::Color3B(0, 0, 0));
    TMComplexLabel* text =
        TMComplexLabel::labelTTFWithText(textAt(notice, "content"), "FZYHJW.ttf", 12, list_->getViewSize().width - 100,
                                         engine::Color3B(0, 0, 0), "normal", 0, {});
    text->setAnchorPoint(engine::Vec2(0, 1));
    text->setPosition(0, -title->getContentSize().height);
    title->addChild(text);
    entryHeight_ = text->getContentSize().height + 50;
    return title;
}

// The band is made taller than in the other modes, 0.44 of the panel height, before the view
// height is read. All paragraphs count as a single item whose extent is their summed height.
void MergeServers::fillExplanation() {
    const engine::Size win = GameLayer::instance()->winSize;
    const engine::Vec2 p = panel_->getPosition();
    const engine::Size ps = panel_->getContentSize();
    const float listY = p.y - ps.height * 0.3f;
    list_->setPosition(0, listY);
    list_->setContentOffSize(engine::Size(win.width, p.y + ps.height * 0.14f - listY));
    const float viewH = list_->getViewSize().height;
    list_->itemTotal = 1;
    float sum = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        engine::Node* text = cellBindingTTF(i);
        // The sum includes the paragraph's own height because the text is anchored at its lower
        // edge. With a view of 200 and paragraphs 40 and 50 high, the sums are 64 and 144, so they
        // sit at y 136 and 56, leaving gaps of 24 above the first and 30 above the second.
        sum += (i == 0 ? 24.f : 30.f) + text->getContentSize().height;
        list_->addChild(text);
        text->setPosition(win.width * 0.5f - ps.width * 0.5f + 50, viewH - sum);
    }
    list_->itemExtent = sum;
}

engine::Node* MergeServers::cellBindingTTF(int row) {
    TMComplexLabel* text =
        TMComplexLabel::labelTTFWithText(textAt(rows_[row], "content"), "FZYHJW.ttf", 12,
                                         list_->getViewSize().width - 100, engine::Color3B(0, 0, 0), "normal", 0, {});
    text->setAnchorPoint(engine::Vec2(0, 0));
    return text;
}

// ---- taps ----------------------------------------------------------------------------------

void MergeServers::buttDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    ReturnBaseData* record = ReturnBaseData::instance();
    // The merge index counts from one, so the first row stores 1. It is stored before the message
    // goes out, so that observers find the new choice on the record.
    record->set_mergeIndex(button->getTag() + 1);
    TMMessageManager::shared()->postMessage(record->accountSignIn ? kt::msg::kMergedRoleSignIn
                                                                  : kt::msg::kMergedRoleStart);
}

void MergeServers::roleBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Unlike the merge index, this one is the plain zero-based row.
    ReturnBaseData::instance()->deviceRoleIndex = button->getTag();
    TMMessageManager::shared()->postMessage(kt::msg::kDeviceRoleChosen);
}

void MergeServers::closeButtDown(engine::Object*) {
    // Removal from the parent may drop the last reference; holding one here keeps the object alive
    // until the function returns. A second call finds no parent and does nothing.
    engine::RefPtr<MergeServers> self(this);
    if (getParent()) removeFromParentAndCleanup(true);
}

void MergeServers::onCloseMessage(engine::Object*) { closeButtDown(nullptr); }

void MergeServers::ccTouchEnded(engine::Touch*, engine::TouchEvent*) { closeButtDown(nullptr); }
