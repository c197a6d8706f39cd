/*
 * Runs the hub: a top strip, a bottom bar of six tabs, one main screen, a stack of screens shown
 * in its place, and popups hung on GameLayer. Pushing a screen hides the main screen and the rest
 * of the stack; removing one shows the last screen left, or the main screen once the stack is
 * empty. The tab bar is disabled when a popup is added and enabled again when the popup list
 * empties. Layers should therefore leave through the hub's own methods, since its lists decide
 * what is shown. initScreenUI() builds the bars and needs GameLayer to exist.
 */
#include "Classes/UI/ScreenUI/ScreenUI.h"

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/Login/KTNoticeLayer.h"
#include "Classes/UI/Login/ReturnNoticeData.h"
#include "Classes/UI/Login/TutorialManager.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTLevelUpPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "framework/TMMessageManager.h"

namespace {

// Not an owning pointer: the destructor clears it, so it never outlives the hub.
ScreenUI* gHub = nullptr;
constexpr int kVillageReturnMessage = 64;
constexpr int kLevelUpMessage = 34;
constexpr int kNoticesMessage = 49;
constexpr int kNoNoticeTip = 51208;

// The six tabs from left to right: picture and tutorial tag (-1: none).
struct TabInfo {
    const char* picture;
    int tutorialTag;
};
constexpr TabInfo kTabs[6] = {
    {"villageButtDown.png", 100029}, {"squadButtDown.png", 100008}, {"taskButtDown.png", 100013},
    {"fightButtDown.png", 100050},   {"beastButtDown.png", 100037}, {"unionButtDown.png", -1},
};

}  // namespace

// Creates the hub on first use. The result is autoreleased, so the caller must add it to a parent
// or retain it; otherwise it is destroyed with the pool and the next call builds a new hub without
// bars.
ScreenUI* ScreenUI::instance() {
    if (gHub) return gHub;
    auto* hub = new ScreenUI();
    // Set before init(), so a nested call to instance() gets this hub instead of building a second
    // one.
    gHub = hub;
    if (!hub->init()) {
        gHub = nullptr;
        delete hub;
        return nullptr;
    }
    hub->autorelease();
    return gHub;
}

// Unlike instance(), never creates: null means there is no hub now.
ScreenUI* ScreenUI::existing() { return gHub; }

ScreenUI::ScreenUI() = default;

ScreenUI::~ScreenUI() {
    if (gHub == this) gHub = nullptr;
}

bool ScreenUI::init() {
    if (!TMLayer::init()) return false;
    popups_ = engine::Array::create();
    screens_ = engine::Array::create();
    return true;
}

// Builds both bars. They sit at z-order 1 and 2, so a screen added with z-order 0 is drawn beneath
// them.
void ScreenUI::initScreenUI() {
    // A second build starts from nothing.
    removeAllChildrenWithCleanup(true);
    // The nodes behind these pointers have just been removed; a null barMenu_ is what the popup
    // methods test for.
    barMenu_ = nullptr;
    for (auto*& t : tabs_) t = nullptr;
    screens_->removeAllObjects();
    popups_->removeAllObjects();
    mainScreen_.reset();
    pendingReAdd_ = nullptr;

    const engine::Size win = GameLayer::instance()->winSize;
    topLayer_ = engine::Layer::create();
    addChild(topLayer_, 1);
    noticeBarBg_ = engine::Sprite::createWithName("noticeBarBg.png");
    const engine::Size n = noticeBarBg_->getContentSize();
    noticeBarBg_->setPosition(n.width / 2, win.height - n.height / 2);
    auto* strip = engine::LayerColor::create(engine::Color4B(241, 234, 218, 255), n.width, n.height);
    // The sprite is placed by its centre and the strip by its lower left corner, so both cover the
    // same area: with height 40 in a window of 960, the centre is at 940 and the strip starts at
    // 920.
    strip->setPosition(0, win.height - n.height);
    topLayer_->addChild(strip);
    topLayer_->addChild(noticeBarBg_);

    bottomLayer_ = engine::Layer::create();
    addChild(bottomLayer_, 2);
    auto* effect = engine::Sprite::createWithName("downUIEffect.png");
    effect->setPosition(noticeBarBg_->getPositionX(), effect->getContentSize().height / 2);
    bottomLayer_->addChild(effect);
    barBg_ = engine::Sprite::createWithName("downUIBg.png");
    barBg_->setPosition(noticeBarBg_->getPositionX(), barBg_->getContentSize().height / 2);
    bottomLayer_->addChild(barBg_);
    glow_ = engine::Sprite::createWithName("buttEffect.png");
    glow_->setPosition(barBg_->getPosition());
    glow_->setVisible(false);
    bottomLayer_->addChild(glow_);

    const float w = barBg_->getContentSize().width;
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < 6; ++i) {
        auto* item = engine::MenuItemImage::create(kTabs[i].picture, kTabs[i].picture, this,
                                                   engine::selector(&TMLayer::doNothing));
        // The left edge of the tab's sixth of the bar, cut to a whole number: with a width of 640,
        // slots 0, 1 and 2 start at 0, 106 and 213.
        const float start = static_cast<float>(static_cast<int>(w / 6 * static_cast<float>(i)));
        const engine::Size s = item->getContentSize();
        item->setPosition(start + s.width / 2, s.height / 2);
        if (kTabs[i].tutorialTag >= 0) item->setTutorialTag(kTabs[i].tutorialTag);
        tabs_[i] = item;
        items.push_back(item);
    }
    barMenu_ = engine::Menu::createWithArray(items);
    barMenu_->setPosition(0, 0);
    bottomLayer_->addChild(barMenu_);
}

engine::MenuItem* ScreenUI::getTabItem(int slot) const { return slot >= 0 && slot < 6 ? tabs_[slot] : nullptr; }

void ScreenUI::onEnter() {
    TMLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kLevelUpMessage, this, &ScreenUI::onPlayerLevelUp);
    TMMessageManager::shared()->registerObserver(kNoticesMessage, this, &ScreenUI::onGetNoticeSuccess);
    // Started after the observers are registered, so a message posted during the start already
    // reaches the hub.
    TutorialManager::shared()->start();
}

void ScreenUI::onExit() {
    TMMessageManager::shared()->unregisterObserver(kLevelUpMessage, this, &ScreenUI::onPlayerLevelUp);
    TMMessageManager::shared()->unregisterObserver(kNoticesMessage, this, &ScreenUI::onGetNoticeSuccess);
    TMLayer::onExit();
}

// Hides the main screen too; with a layer that isn't in screens_, everything ends up hidden.
void ScreenUI::showOnly(engine::Layer* visible) {
    for (engine::Object* o : *screens_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o)) l->setVisible(l == visible);
    }
    if (mainScreen_) mainScreen_->setVisible(false);
}

// Puts a screen on top of the stack. One already in it moves to the end, so [A, B] with A pushed
// again becomes [B, A].
void ScreenUI::addScreenUiChild(engine::Layer* layer) {
    if (!layer) return;
    if (screens_->containsObject(layer)) {
        // A re-push: the layer leaves now and comes back on top on the next frame.
        const engine::RefPtr<engine::Layer> hold(layer);
        layer->removeFromParentAndCleanup(true);
        screens_->removeObject(layer);
        screens_->addObject(layer);
        pendingReAdd_ = layer;
        scheduleOnce(engine::selector(&ScreenUI::_addScreenUiChild), 0.f);
        return;
    }
    screens_->addObject(layer);
    if (layer->getParent() != this) {
        // Removed without cleanup, so its actions and timers survive the change of parent.
        if (layer->getParent()) layer->removeFromParentAndCleanup(false);
        addChild(layer, layer->getZOrder());
    }
    showOnly(layer);
}

void ScreenUI::_addScreenUiChild(float) {
    engine::Layer* layer = pendingReAdd_;
    pendingReAdd_ = nullptr;
    // In the frame between, the layer may have been removed from the stack or attached elsewhere;
    // adding it then would bring back a closed screen or give it two parents.
    if (!layer || !screens_->containsObject(layer) || layer->getParent()) return;
    addChild(layer, layer->getZOrder());
    showOnly(layer);
}

// A null layer removes nothing but still shows the top again. With [A, B], removing B shows A, and
// removing A then shows the main screen.
void ScreenUI::removeScreenUIChild(engine::Layer* layer) {
    if (layer) {
        const engine::RefPtr<engine::Layer> hold(layer);
        if (layer->getParent()) layer->removeFromParentAndCleanup(true);
        screens_->removeObject(layer);
        if (pendingReAdd_ == layer) pendingReAdd_ = nullptr;
    }
    if (screens_->count() > 0) {
        if (auto* top = dynamic_cast<engine::Layer*>(screens_->lastObject())) top->setVisible(true);
    } else if (mainScreen_) {
        mainScreen_->setVisible(true);
    }
}

void ScreenUI::closeScreenChildrens() {
    removeAllGameLayerChildren();
    for (engine::Object* o : *screens_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o); l && l->getParent()) l->removeFromParentAndCleanup(true);
    }
    screens_->removeAllObjects();
    pendingReAdd_ = nullptr;
    if (mainScreen_) mainScreen_->setVisible(true);
}

// Returns true only when an attached main screen was removed; a detached one is kept and gives
// false.
bool ScreenUI::closeCurrentScreen() {
    if (!mainScreen_) return false;
    const bool attached = mainScreen_->getParent() != nullptr;
    if (attached) {
        mainScreen_->removeFromParentAndCleanup(true);
        mainScreen_.reset();
    }
    return attached;
}

// Replaces the main screen without touching the stack. Passing the current one again only attaches
// it if it has left the hub.
void ScreenUI::showScreen(engine::Layer* layer) {
    if (!layer) return;
    if (layer != mainScreen_) closeCurrentScreen();
    if (layer->getParent() != this) addChild(layer, layer->getZOrder());
    if (layer != mainScreen_) mainScreen_ = layer;
}

void ScreenUI::addGameLayerChild(engine::Layer* layer) {
    if (!layer) return;
    GameLayer::instance()->addChild(layer, kPopupZOrder);
    popups_->addObject(layer);
    if (barMenu_) barMenu_->setEnabled(false);
}

// With two popups open, closing one leaves the tabs disabled; closing the second enables them.
void ScreenUI::removeGameLayerChild(engine::Layer* layer) {
    if (layer) {
        const engine::RefPtr<engine::Layer> hold(layer);
        if (layer->getParent()) layer->removeFromParentAndCleanup(true);
        popups_->removeObject(layer);
    }
    if (popups_->count() == 0 && barMenu_) barMenu_->setEnabled(true);
}

void ScreenUI::removeAllGameLayerChildren() {
    // Closing a popup may close others; work on a copy.
    std::vector<engine::RefPtr<engine::Layer>> open;
    for (engine::Object* o : *popups_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o)) open.emplace_back(l);
    }
    // Emptied before the layers go, so a popup that removes itself or another while leaving
    // doesn't change a list being walked.
    popups_->removeAllObjects();
    for (auto& l : open) {
        if (l->getParent()) l->removeFromParentAndCleanup(true);
    }
    if (barMenu_) barMenu_->setEnabled(true);
}

bool ScreenUI::isClearOnGamelayer() const { return popups_->count() == 0; }

// Returns to the village: popups and stacked screens close first, then any main screen other than
// VillageMap. The message goes out only if such a screen was there and announce is set, but the
// tutorial step is reported in every case.
void ScreenUI::villageButtDown(bool announce) {
    closeScreenChildrens();
    const bool otherScreen = mainScreen_ && !dynamic_cast<VillageMap*>(mainScreen_.get());
    if (otherScreen) closeCurrentScreen();
    if (announce && otherScreen) TMMessageManager::shared()->postMessage(kVillageReturnMessage);
    TutorialManager::shared()->currentStateDone();
}

void ScreenUI::onPlayerLevelUp(engine::Object*) { addGameLayerChild(KTLevelUpPopup::create()); }

void ScreenUI::onGetNoticeSuccess(engine::Object*) {
    const ReturnBaseData* rec = ReturnBaseData::instance();
    const Json::Value& isNew = rec->getBaseDataJson()["isNew"];
    // An isNew of 2 shows neither the notices nor the tip.
    if (isNew.isInt() && isNew.asInt() == 2) return;
    const Json::Value& notices = ReturnNoticeData::shared()->getNotices();
    if (notices.isArray() && !notices.empty()) {
        addGameLayerChild(KTNoticeLayer::create());
        return;
    }
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(kNoNoticeTip).c_str(), 0);
    // The monthly card's popup comes with the shop's screens.
    if (rec->getPresentToday() > 0 && rec->getIsFirstLogin()) engine::log("[HUB] the monthly card follows");
}

void ScreenUI::showEverydayReward() {
    ++everydayRewardAsks_;
    engine::log("[HUB] everyday reward");
}

// Six moves of 0.05 s, 0.3 s in all. The offsets add up to zero on both axes (x: 5-10+5-5+10-5),
// so the layer ends where it began; keep that sum when changing them. Popups shake as well, being
// children of GameLayer.
void ScreenUI::screenShakingOn() {
    std::vector<engine::FiniteTimeAction*> moves;
    for (engine::Vec2 by : {engine::Vec2(5, 5), engine::Vec2(-10, -10), engine::Vec2(5, 5), engine::Vec2(-5, 5),
                            engine::Vec2(10, -10), engine::Vec2(-5, 5)}) {
        moves.push_back(engine::MoveBy::create(0.05f, by));
    }
    GameLayer::instance()->runAction(engine::Sequence::create(moves));
}

// Reacts only to the button with tag 0; alertTag tells which question was answered.
void ScreenUI::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "cancelNoExpState") {
        // The no-experience badge's offer: end the state for gold, when the player has it.
        const int cost = kt::json::intAt(KTStatic::shared()->getConfigJson("task"), "regentcost");
        // The request is sent only if this returns true.
        if (NotEnoughLayer::openNotEnougnNotice(3, cost)) KTServerProtocol::sendProtocol_ug();
    }
}
