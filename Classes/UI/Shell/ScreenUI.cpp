/*
 * Runs the hub: the bars with the tabs and chat, one main screen, a list of screens pushed over
 * it, and popups that hang on GameLayer. buildBars makes the fixed nodes and empties the lists,
 * the village opener is asked for the first screen, and finishBuild starts the greeting chain.
 * Pushed screens hide one another and the main screen; open popups disable the tab menu until the
 * last is gone. Features are asked for by name through kt::shell::open. Bus messages, alert
 * answers and reward blocks also arrive here and end as popups, notices or requests.
 */
#include "Classes/UI/Shell/ScreenUI.h"

#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/UI/Shell/ReturnNoticeData.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/data/ReturnDayRewardData.h"
#include "Classes/data/ReturnSevenDaysData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTLevelUpPopup.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMPlatform.h"

namespace {

// A plain pointer that holds no reference: instance() sets it and the destructor clears it.
ScreenUI* gHub = nullptr;

// The six tabs from left to right: picture, tutorial tag (-1: none) and selection index.
struct TabInfo {
    const char* picture;
    int tutorialTag;
    int selection;
};
constexpr TabInfo kTabs[6] = {
    {"villageButtDown.png", 100029, ScreenUI::kTabVillage}, {"squadButtDown.png", 100008, ScreenUI::kTabSquad},
    {"taskButtDown.png", 100013, ScreenUI::kTabTask},       {"fightButtDown.png", 100050, ScreenUI::kTabFight},
    {"beastButtDown.png", 100037, ScreenUI::kTabBeast},     {"unionButtDown.png", -1, ScreenUI::kTabUnion},
};
// By selection index: the slot of its tab and its marker picture.
constexpr int kSlotOfSelection[6] = {0, 2, 3, 4, 1, 5};
// Selection order is not slot order: the squad tab is slot 1 but selection 4, so
// kSlotOfSelection[4] is 1 and its marker is entry 4 here. Both tables must change together.
constexpr const char* kMarkers[6] = {"villageButtSelect.png", "taskButtSelect.png",  "fightButtSelect.png",
                                     "beastButtSelect.png",   "squadButtSelect.png", "unionButtSelect.png"};

ReturnBaseData* record() { return ReturnBaseData::instance(); }

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace

// The pointer is set before init, so a call to instance() from inside init gets this hub and does
// not build a second. After autorelease the caller must add or retain the hub soon, or the pool
// destroys it and the next call makes a new one. Null when init fails.
ScreenUI* ScreenUI::instance() {
    if (gHub) return gHub;
    auto* hub = new ScreenUI();
    gHub = hub;
    if (!hub->init()) {
        gHub = nullptr;
        delete hub;
        return nullptr;
    }
    hub->autorelease();
    return gHub;
}

ScreenUI* ScreenUI::existing() { return gHub; }

ScreenUI::ScreenUI() = default;

ScreenUI::~ScreenUI() {
    // A hub that is not the registered one must leave the pointer alone.
    if (gHub == this) gHub = nullptr;
}

bool ScreenUI::init() {
    if (!TMLayer::init()) return false;
    popups_ = engine::Array::create();
    screens_ = engine::Array::create();
    return true;
}

// The whole build in one call; buildPart does it in steps.
void ScreenUI::initScreenUI() {
    buildBars();
    villageButtDown(true);
    finishBuild();
}

// Part 0 makes the bars, part 1 starts the village with kVillageLater, and each later part asks
// hub.villageNext for more until it answers 0, which finishes the build. With no such opener open
// answers 0 as well, so the build then ends at part 2.
void ScreenUI::buildPart(int part) {
    if (part <= 0) {
        buildBars();
    } else if (part == 1) {
        kt::shell::open("hub.village", kVillageAnnounce | kVillageLater);
    } else if (kt::shell::open("hub.villageNext") == 0) {
        finishBuild();
    }
}

void ScreenUI::buildBars() {
    // A second build starts from nothing.
    built_ = false;
    removeAllChildrenWithCleanup(true);
    // These nodes left with the children. The pointers are cleared because other methods, such as
    // setButtEffectIsVisit and addGameLayerChild, take null to mean that the part is not built.
    barMenu_ = nullptr;
    chatItem_ = nullptr;
    chatDot_ = nullptr;
    forumButton_ = nullptr;
    marker_ = nullptr;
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
    // A layer is placed by its lower left corner and a sprite by its centre, so these two
    // different positions cover the same area.
    strip->setPosition(0, win.height - n.height);
    topLayer_->addChild(strip);
    // Anything this opener adds to the top layer lies over the strip and under the bar picture,
    // since nodes of equal z-order draw in the order they were added.
    kt::shell::open("hub.pushMessages");
    topLayer_->addChild(noticeBarBg_);
    // The activity flags; their reply starts the seven-day, monthly and invitation chain.
    KTServerProtocol::sendProtocol_activityStatus();
    // The forum button stays hidden and untouchable; the popup stack still switches it.
    forumButton_ = TMButton::buttonWithSpriteFrameName("bbs_offical.png", -129, this,
                                                       engine::selector(&ScreenUI::_onBBSBtnClick), 0.9f);
    forumButton_->setPosition(forumButton_->getContentSize().width / 2, strip->getPositionY() + 0.66f * n.height);
    topLayer_->addChild(forumButton_);
    forumButton_->setVisible(false);
    forumButton_->setTouchEnabled(false);

    bottomLayer_ = engine::Layer::create();
    // Z-order 2 puts the tab bar above the top layer. Screens come in as siblings with their own
    // z-order, which decides whether they cover the bar.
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
        auto* item =
            engine::MenuItemImage::create(kTabs[i].picture, kTabs[i].picture, this, engine::selector(&ScreenUI::onTab));
        // Each tab gets a sixth of the bar, its left edge cut to a whole number: with a width of
        // 320, tab 1 starts at 53 and not at 53.33.
        const float start = static_cast<float>(static_cast<int>(w / 6 * static_cast<float>(i)));
        const engine::Size s = item->getContentSize();
        item->setPosition(start + s.width / 2, s.height / 2);
        // The tag is the slot, on which onTab switches; it is not the selection index.
        item->setTag(i);
        if (kTabs[i].tutorialTag >= 0) item->setTutorialTag(kTabs[i].tutorialTag);
        tabs_[i] = item;
        items.push_back(item);
    }
    chatItem_ = engine::MenuItemImage::create("common_chatButt.png", "common_chatButt.png", this,
                                              engine::selector(&ScreenUI::touchChat));
    const engine::Size c = chatItem_->getContentSize();
    chatItem_->setPosition(c.width / 2, win.height - c.height / 2);
    chatItem_->setOpacity(255);
    chatDot_ = UIFactory::createDotNumber(0);
    chatDot_->setPosition(c.width - 5, c.height - 10);
    chatItem_->addChild(chatDot_);
    // Gives the dot its first number; later changes come through the unread message registered in
    // onEnter.
    updateUnionChatMsgCnt();
    items.push_back(chatItem_);
    // Chat shares the menu with the six tabs, so disabling barMenu_ for a popup blocks chat too.
    barMenu_ = engine::Menu::createWithArray(items);
    barMenu_->setPosition(0, 0);
    bottomLayer_->addChild(barMenu_);
    kt::shell::open("hub.marquee");
}

void ScreenUI::finishBuild() {
    built_ = true;
    // Inside the tutorial the greeting chain is not started from here.
    if (!TutorialManager::shared()->inTut()) showEverydayReward();
    TMSound::shared()->pushMusic("sound/state_game.mp3", 0);
    TMPlatform::shared()->enterShop();
}

// Takes a slot from 0 to 5, left to right, and answers null outside that range.
engine::MenuItem* ScreenUI::getTabItem(int slot) const { return slot >= 0 && slot < 6 ? tabs_[slot] : nullptr; }

// The hub listens just while it is in the running scene. The tutorial's screen is asked for before
// start(), so the tutorial starts with that screen already requested.
void ScreenUI::onEnter() {
    TMLayer::onEnter();
    auto* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kLevelUp, this, &ScreenUI::onPlayerLevelUp);
    bus->registerObserver(kt::msg::kNoticesRead, this, &ScreenUI::onGetNoticeSuccess);
    bus->registerObserver(kt::msg::kChatPushed, this, &ScreenUI::chatButtEffect);
    bus->registerObserver(kt::msg::kUnionChatUnreadChanged, this, &ScreenUI::updateUnionChatMsgCnt);
    resumeTutorialScreen();
    TutorialManager::shared()->start();
}

// Must name the same four pairs as onEnter; one left out would keep the bus calling a hub that has
// left the scene.
void ScreenUI::onExit() {
    auto* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kLevelUp, this, &ScreenUI::onPlayerLevelUp);
    bus->unregisterObserver(kt::msg::kNoticesRead, this, &ScreenUI::onGetNoticeSuccess);
    bus->unregisterObserver(kt::msg::kChatPushed, this, &ScreenUI::chatButtEffect);
    bus->unregisterObserver(kt::msg::kUnionChatUnreadChanged, this, &ScreenUI::updateUnionChatMsgCnt);
    TMLayer::onExit();
}

// Opens the screen that belongs to the tutorial's present status. The first match wins, and any
// other status opens nothing.
void ScreenUI::resumeTutorialScreen() {
    TutorialManager* tut = TutorialManager::shared();
    if (tut->inRecruitingStatus()) {
        engine::log("[TUT] prepare RecruitingLayer");
        kt::shell::open("hub.recruiting");
    } else if (tut->inArmMonsterStatus() || tut->inCombineMonsterStatus()) {
        monsterButtDown();
    } else if (tut->inArmGemStatus()) {
        kt::shell::open("hub.gemMenu");
    }
}

// The other screens are hidden but stay in the tree and the list, so removeScreenUIChild can bring
// the previous one back by making it visible.
void ScreenUI::showOnly(engine::Layer* visible) {
    for (engine::Object* o : *screens_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o)) l->setVisible(l == visible);
    }
    if (mainScreen_) mainScreen_->setVisible(false);
}

// Pushes a screen; the last one in screens_ is the top. A new layer is attached and shown at once,
// while one already listed moves to the end of the list and returns through _addScreenUiChild.
// Either way the tab marker is hidden and the launcher menus are closed.
void ScreenUI::addScreenUiChild(engine::Layer* layer) {
    if (!layer) return;
    if (screens_->containsObject(layer)) {
        // A re-push: the layer leaves now and comes back on top on the next frame.
        const engine::RefPtr<engine::Layer> hold(layer);
        // hold covers the gap between the removals and addObject, when the layer may have no other
        // owner. After that the list keeps it alive until the next frame.
        layer->removeFromParentAndCleanup(true);
        screens_->removeObject(layer);
        screens_->addObject(layer);
        pendingReAdd_ = layer;
        scheduleOnce(engine::selector(&ScreenUI::_addScreenUiChild), 0.f);
    } else {
        screens_->addObject(layer);
        if (layer->getParent() != this) {
            // No cleanup here: the layer is just changing parents, and its running actions and
            // timers must survive the move.
            if (layer->getParent()) layer->removeFromParentAndCleanup(false);
            addChild(layer, layer->getZOrder());
        }
        showOnly(layer);
    }
    setButtEffectIsVisit(false);
    closeLauncherMenus();
}

void ScreenUI::closeLauncherMenus() { kt::shell::open("hub.closeLauncherMenus"); }

// A frame has passed since the re-push, so the layer may have been closed or attached again
// meanwhile; then nothing happens.
void ScreenUI::_addScreenUiChild(float) {
    engine::Layer* layer = pendingReAdd_;
    pendingReAdd_ = nullptr;
    if (!layer || !screens_->containsObject(layer) || layer->getParent()) return;
    addChild(layer, layer->getZOrder());
    showOnly(layer);
}

// Pops a screen. Null is allowed and just refreshes what is shown: the last pushed screen or, with
// none left, the main screen and the tab marker.
void ScreenUI::removeScreenUIChild(engine::Layer* layer) {
    if (layer) {
        const engine::RefPtr<engine::Layer> hold(layer);
        if (layer->getParent()) layer->removeFromParentAndCleanup(true);
        screens_->removeObject(layer);
        // Cancels a waiting re-push, so the next frame does not work with a layer that may be
        // destroyed by then.
        if (pendingReAdd_ == layer) pendingReAdd_ = nullptr;
    }
    if (screens_->count() > 0) {
        if (auto* top = dynamic_cast<engine::Layer*>(screens_->lastObject())) top->setVisible(true);
    } else {
        if (mainScreen_) mainScreen_->setVisible(true);
        setButtEffectIsVisit(true);
    }
}

// Clears popups and pushed screens and returns to the main screen, which is hidden, not removed,
// while others cover it.
void ScreenUI::closeScreenChildrens() {
    ReturnBaseData* base = record();
    // While the world war squad is active the player's own is kept in savedSquad. Squad and slot
    // are put back before attack and defence are calculated, so that the calculation runs on the
    // restored squad.
    if (base->worldWarSquadActive) {
        base->worldWarSquadActive = false;
        base->setCurrentSquad(base->savedSquad);
        GameLayer::instance()->set_currentSelectedKeltoSlot(base->savedSelectedSlot);
        base->calculateAttackAndDefense();
    }
    removeAllGameLayerChildren();
    for (engine::Object* o : *screens_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o); l && l->getParent()) l->removeFromParentAndCleanup(true);
    }
    screens_->removeAllObjects();
    pendingReAdd_ = nullptr;
    setButtEffectIsVisit(true);
    if (mainScreen_) mainScreen_->setVisible(true);
}

// True when an attached main screen was removed. One that already lost its parent answers false
// and stays in mainScreen_.
bool ScreenUI::closeCurrentScreen() {
    if (!mainScreen_) return false;
    const bool attached = mainScreen_->getParent() != nullptr;
    if (attached) {
        mainScreen_->removeFromParentAndCleanup(true);
        mainScreen_.reset();
    }
    return attached;
}

// Replaces the main screen, taking the old one out before the new one goes in. Passing the current
// one again just attaches it if it has lost its parent. Pushed screens are not touched.
void ScreenUI::showScreen(engine::Layer* layer) {
    if (!layer) return;
    if (layer != mainScreen_) closeCurrentScreen();
    if (layer->getParent() != this) addChild(layer, layer->getZOrder());
    if (layer != mainScreen_) mainScreen_ = layer;
}

// Popups are children of GameLayer, not of the hub; popups_ is how the hub knows them. A popup
// added here should leave through removeGameLayerChild: detached in another way, it stays in the
// list and the tab menu stays disabled.
void ScreenUI::addGameLayerChild(engine::Layer* layer) {
    if (!layer) return;
    GameLayer::instance()->addChild(layer, kPopupZOrder);
    popups_->addObject(layer);
    if (barMenu_) barMenu_->setEnabled(false);
    if (forumButton_) forumButton_->setTouchEnabled(false);
}

// With two popups open, closing one leaves the menu disabled; it comes back when the list is
// empty. Null just makes that check again.
void ScreenUI::removeGameLayerChild(engine::Layer* layer) {
    if (layer) {
        const engine::RefPtr<engine::Layer> hold(layer);
        if (layer->getParent()) layer->removeFromParentAndCleanup(true);
        popups_->removeObject(layer);
    }
    if (popups_->count() == 0) {
        if (barMenu_) barMenu_->setEnabled(true);
        if (forumButton_) forumButton_->setTouchEnabled(true);
    }
}

void ScreenUI::removeAllGameLayerChildren() {
    // Closing a popup may close others; work on a copy.
    std::vector<engine::RefPtr<engine::Layer>> open;
    for (engine::Object* o : *popups_) {
        if (auto* l = dynamic_cast<engine::Layer*>(o)) open.emplace_back(l);
    }
    // Emptied before the layers leave, so a popup that calls removeGameLayerChild on its way out
    // no longer finds itself listed. One already closed by another has no parent and is skipped
    // below.
    popups_->removeAllObjects();
    for (auto& l : open) {
        if (l->getParent()) l->removeFromParentAndCleanup(true);
    }
    if (barMenu_) barMenu_->setEnabled(true);
}

bool ScreenUI::isClearOnGamelayer() const { return popups_->count() == 0; }

// Six relative moves of 0.05 seconds. Their sums are zero, x 5 - 10 + 5 - 5 + 10 - 5 and y 5 - 10
// + 5 + 5 - 10 + 5, so after 0.3 seconds the layer is back where it was. A changed step must keep
// both sums at zero, or each shake shifts the game.
void ScreenUI::screenShakingOn() {
    std::vector<engine::FiniteTimeAction*> moves;
    for (engine::Vec2 by : {engine::Vec2(5, 5), engine::Vec2(-10, -10), engine::Vec2(5, 5), engine::Vec2(-5, 5),
                            engine::Vec2(10, -10), engine::Vec2(-5, 5)}) {
        moves.push_back(engine::MoveBy::create(0.05f, by));
    }
    GameLayer::instance()->runAction(engine::Sequence::create(moves));
}

// Acts just on the button with pressedTag 0. The alertTag picks the action, and a tag not listed
// here does nothing.
void ScreenUI::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    // A reference into the alert, which clearing the popups may destroy; the branch that clears
    // them does not read it again.
    const std::string& tag = alert->alertTag;
    if (tag == "levelup_reward") {
        TMMessageManager::shared()->postMessage(kt::msg::kMissionRewardClosed);
        // Cleared before the reward is opened; the other way round a reward shown as a popup would
        // be removed with the rest.
        removeAllGameLayerChildren();
        kt::shell::open("hub.levelupReward");
    } else if (tag == "50650") {
        KTServerProtocol::sendProtocol_ln(kt::shell::open("hub.ownCoalitionId"));
    } else if (tag == "levelUp6") {
        GameLayer::instance()->set_currentSelectedKeltoSlot(2);
        squadButtDown();
    } else if (tag == "createTeamOK") {
        KTServerProtocol::sendProtocol_yo();
    } else if (tag == "cancelNoExpState") {
        // The no-experience badge's offer: end the state for gold, when the player has it.
        const int cost = kt::json::intAt(KTStatic::shared()->getConfigJson("task"), "regentcost");
        if (NotEnoughLayer::openNotEnougnNotice(3, cost)) KTServerProtocol::sendProtocol_ug();
    }
}

// ---- tab selection ------------------------------------------------------------------------

void ScreenUI::buttDownEffect(int index) {
    // Takes a selection index, not a slot. The chosen tab's item is hidden and a marker picture
    // stands in its place.
    if (index < 0 || index > 5 || !barBg_) return;
    // Remembered so that setButtEffectIsVisit can restore the selection after the pushed screens
    // close.
    selectedTab_ = index;
    glow_->setVisible(false);
    // All six are shown first, because the item of the previous selection is still hidden.
    for (auto* t : tabs_) t->setVisible(true);
    engine::MenuItem* item = tabs_[kSlotOfSelection[index]];
    item->setVisible(false);
    glow_->setPosition(item->getPositionX(), barBg_->getPositionY());
    if (marker_) marker_->removeFromParentAndCleanup(true);
    marker_ = engine::Sprite::createWithName(kMarkers[index]);
    marker_->setPosition(item->getPosition());
    bottomLayer_->addChild(marker_);
}

// False, used while a pushed screen covers the main one, hides the marker and shows six plain
// tabs. True draws the remembered selection again with a new marker. Before the first selection
// there is no marker and nothing happens.
void ScreenUI::setButtEffectIsVisit(bool shown) {
    if (!marker_) return;
    marker_->setVisible(shown);
    if (shown) {
        buttDownEffect(selectedTab_);
    } else {
        for (auto* t : tabs_) t->setVisible(true);
    }
}

// ---- tabs ---------------------------------------------------------------------------------

void ScreenUI::onTab(engine::Object* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    switch (item ? item->getTag() : -1) {
    case 0: villageButtDown(true); break;
    case 1: squadButtDown(); break;
    case 2: taskButtDown(); break;
    case 3: fightButtDown(); break;
    case 4: monsterButtDown(); break;
    case 5: unionButtDown(); break;
    default: break;
    }
}

// This and the methods below just name an opener: they do not move the tab marker themselves, and
// with no opener of that name a press does nothing. kVillageLater is passed by buildPart alone.
void ScreenUI::villageButtDown(bool announce) { kt::shell::open("hub.village", announce ? kVillageAnnounce : 0); }
void ScreenUI::squadButtDown() { kt::shell::open("hub.squad"); }
void ScreenUI::taskButtDown() { kt::shell::open("hub.task"); }
void ScreenUI::fightButtDown() { kt::shell::open("hub.fight"); }
void ScreenUI::monsterButtDown() { kt::shell::open("hub.monster"); }
void ScreenUI::unionButtDown() { kt::shell::open("hub.union"); }
void ScreenUI::showCoalitionMainInterface() { kt::shell::open("hub.coalitionMain"); }
void ScreenUI::squadButtDownAndStrengthen() { kt::shell::open("hub.squadAndStrengthen"); }

// ---- HUD ----------------------------------------------------------------------------------

void ScreenUI::touchChat(engine::Object*) { kt::shell::open("hub.chat"); }

void ScreenUI::chatButtEffect(engine::Object*) {
    // Fading from 255 to 255 changes nothing to the eye and so acts as a wait: the item swells to
    // 1.5 after 1.3 seconds, snaps back at 1.5, and the sequence ends at 2.7.
    if (!chatItem_ || chatItem_->getOpacity() != 255) return;
    chatItem_->runAction(engine::Sequence::create(
        {engine::FadeTo::create(1.f, 255), engine::DelayTime::create(0.3f), engine::ScaleTo::create(0.2f, 1.5f),
         engine::ScaleTo::create(0.f, 1.f), engine::FadeTo::create(1.f, 255), engine::DelayTime::create(0.2f)}));
}

void ScreenUI::updateUnionChatMsgCnt(engine::Object*) {
    // Two caps, 99 and then the configured talknumbers: 150 unread with a setting of 50 shows 50.
    // With no opener the count is 0 and the dot is hidden.
    int n = std::min(kt::shell::open("hub.unionUnread"), 99);
    n = std::min(n, kt::json::intAt(KTStatic::shared()->getConfigJson("talk"), "talknumbers"));
    if (!chatDot_) return;
    if (n <= 0) {
        chatDot_->setVisible(false);
    } else {
        chatDot_->setString(TMStringFromInteger(n));
        chatDot_->setVisible(true);
    }
}

void ScreenUI::_onBBSBtnClick(engine::Object*) {
    // The address comes from the online configuration: only web addresses are opened.
    const std::string url = kt::json::stringAt(GameLayer::instance()->onlineConfig, "bbsUrl");
    if (isWebAddress(url)) TMOpenUrl(url.c_str());
}

// ---- greeting chain -------------------------------------------------------------------------

void ScreenUI::showEverydayReward() {
    ++everydayRewardAsks_;
    ReturnSevenDaysData* seven = ReturnSevenDaysData::shared();
    // Returning before rewardChainStarted_ is set leaves the chain unstarted, so a later call can
    // begin it once the data is there.
    if (seven->get_isWaitingForData()) return;
    // The first pass with claimedToday set opens the seven-day or the daily reward and stops; the
    // next call finds the flag set and goes on to the notices. With claimedToday false the first
    // call goes straight there.
    if (!rewardChainStarted_ && ReturnDayRewardData::shared()->claimedToday) {
        rewardChainStarted_ = true;
        if (kt::json::intAt(seven->sevenDaysJson, "disPlay") != 0) {
            kt::shell::open("hub.sevenDays");
        } else {
            kt::shell::open("hub.dayReward");
        }
        return;
    }
    rewardChainStarted_ = true;
    // The answer comes back through the notices-read message to onGetNoticeSuccess.
    if (record()->getIsFirstLogin() != 0) KTServerProtocol::sendProtocol_getNotice();
}

void ScreenUI::onGetNoticeSuccess(engine::Object*) {
    ReturnBaseData* base = record();
    // When isNew is 2, neither the board, the tip nor the monthly recharge is shown.
    if (kt::json::intAt(base->readBaseDataJson(), "isNew") == 2) return;
    // The board opens the monthly recharge itself when it closes, so this path stops here. Without
    // notices a tip takes the board's place and the recharge is opened below.
    if (kt::json::size(ReturnNoticeData::shared()->getNotices()) > 0) {
        kt::shell::open("shell.notices");
        return;
    }
    MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(51208).c_str(), 0);
    if (base->getPresentToday() > 0 && base->getIsFirstLogin() != 0) kt::shell::open("hub.monthlyRecharge");
}

void ScreenUI::onPlayerLevelUp(engine::Object*) { addGameLayerChild(KTLevelUpPopup::create()); }

// ---- reward block ---------------------------------------------------------------------------

void ScreenUI::commonRewardExplain(TMInputStream* stream) {
    if (!stream) return;
    ReturnBaseData* base = record();
    // Read and dropped: the fields follow one another in the stream, so an unused one must still
    // be consumed. The same holds for the first int of each card.
    stream->readInt();
    const int silverGained = stream->readInt();
    const int silverTotal = stream->readInt();
    const int goldGained = stream->readInt();
    const int goldTotal = stream->readInt();
    // A block cut before its totals changes nothing.
    if (stream->isOverrun()) return;
    // The server's totals replace the player's amounts; the gained amounts serve just for the
    // messages. Adding them as well would count the reward twice.
    Json::Value totals(Json::objectValue);
    totals["silver"] = silverTotal;
    totals["gold"] = goldTotal;
    base->updatePlayer(totals, false);
    if (goldGained >= 1) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50128), {std::string(TMStringFromInteger(goldGained))});
        MyMessageNotice::openMessageNotice(text.c_str(), 0);
    }
    if (silverGained >= 1) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50258), {std::string(TMStringFromInteger(silverGained))});
        MyMessageNotice::openMessageNotice(text.c_str(), 2);
    }
    // On the heap because the reward layer is handed the pointer. This method deletes the list
    // just when it stays empty and no layer is made.
    auto* rewards = new std::vector<KTReward>();
    const int cards = stream->readInt();
    // The count comes from the stream: a negative one reads no cards, and one too large stops as
    // soon as the data runs out.
    for (int i = 0; i < cards && !stream->isOverrun(); ++i) {
        stream->readInt();
        const int id = stream->readInt();
        const int index = stream->readInt();
        const int style = stream->readInt();
        // Checked again before the card is stored, so a card cut short does not reach the player's
        // data.
        if (stream->isOverrun()) break;
        base->addCardData(2, index, id, 1, style);
        // The first number is the kind of reward: 2 for these cards, 4 for items and 9 for gems
        // below.
        rewards->push_back({2, index, 1, 0});
    }
    // A block that ends among the cards keeps and shows those read whole, but items and gems are
    // not tried on a stream that has run out.
    if (!stream->isOverrun()) {
        for (const Json::Value& item : base->appendItemData(stream))
            rewards->push_back(
                {4, kt::json::intAt(item, "props_index"), kt::json::intAt(item, "props_count_added"), 0});
    }
    if (!stream->isOverrun()) {
        for (const Json::Value& gem : base->appendGemData(stream))
            rewards->push_back({9, kt::json::intAt(gem, "gem_index"), 1, 0});
    }
    if (rewards->empty()) {
        delete rewards;
        return;
    }
    if (KTRewardLayer* display = KTRewardLayer::createWithRewards(rewards)) addGameLayerChild(display);
}
