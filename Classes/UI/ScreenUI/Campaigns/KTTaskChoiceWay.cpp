/*
 * Builds the screen of four campaign buttons and routes each tap on them. The story button changes
 * the screen at once; the other three first compare the player's level with a level from the
 * static configuration and, if it suffices, send a request. The practice and nuclear-war screens
 * are then opened by bus messages, which this layer observes between onEnter and onExit. The tower
 * handler instead leaves its wish in ReturnHardTrainingData. A stored user default decides whether
 * the badge shows, and opening the nuclear war clears it.
 */
#include "Classes/UI/ScreenUI/Campaigns/KTTaskChoiceWay.h"

#include <string>

#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskChoiceWay.h"
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskChapterLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kStoryTutorialTag = 100014;
constexpr int kTowerTutorialTag = 200000;
// Id of the notice for a locked entry; levelReached fills the required level into its text.
constexpr int kLockedTip = 50115;
const engine::Color3B kBrown{47, 17, 3};

// Reads the configuration on each call and keeps no copy, so the greying in init and the test at a
// tap use the same source.
int configLevel(const char* feature, const char* key) {
    return kt::json::intAt(KTStatic::shared()->getConfigJson(feature), key);
}

}  // namespace

// The same five-widget bar heads the hub, the chapter screen and the mission screen.
void addTaskAttributeBar(engine::Node* layer) {
    const engine::Size win = engine::Director::shared()->getWinSize();
    // Heights are taken from the top of the window, so the bar stays at the top on taller screens:
    // at a height of 480, kind 2 stands at y 415 and kind 3 at 435.
    struct Place {
        int kind;
        float x, y;
    } places[] = {{2, 5, win.height - 65},
                  {3, 145, win.height - 45},
                  {4, 145, win.height - 65},
                  {0, 203, win.height - 40},
                  {1, 203, win.height - 60}};
    for (const Place& p : places) {
        KTAttributeControl* a = KTAttributeControl::createWithAttr(p.kind, kBrown);
        a->setPosition(p.x, p.y);
        layer->addChild(a, 3);
    }
}

// The new layer is deleted here if init fails and null is returned. On success it is autoreleased,
// so the caller must add it to a parent or retain it before the pool drains.
KTTaskChoiceWay* KTTaskChoiceWay::create() {
    auto* layer = new KTTaskChoiceWay();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

int KTTaskChoiceWay::practiceOpenLevel() { return configLevel("magicRaid", "openlevel"); }
int KTTaskChoiceWay::nuclearWarOpenLevel() { return configLevel("worldwar", "openlevel"); }
// A player level, although the key speaks of a rank.
int KTTaskChoiceWay::towerOpenLevel() { return configLevel("bloodBattle", "bloodBattleRank"); }

bool KTTaskChoiceWay::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_1);
    // Sprite frames are looked up by name further down, so the sheet has to be in use first.
    use("TP/TaskChoiceWay.plist");
    addTaskAttributeBar(this);
    const engine::Size win = engine::Director::shared()->getWinSize();
    const float w = win.width;

    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("fb_diwen.png");
    frame->setAnchorPoint(engine::Vec2(0, 1));
    // Without a top bar the frame is measured from the upper edge of the window, with a bar height
    // of zero.
    const float barY = topBar ? topBar->getPositionY() : win.height;
    const float barH = topBar ? topBar->getContentSize().height : 0.f;
    // The anchor is the top left corner, so this y is the frame's upper edge. With barY 900 and
    // barH 100, a proportion of 1.5 gives 975, while 1.7 and above gives 890.
    frame->setPosition(0, GameLayer::instance()->getScreenProportion() < 1.7f ? barY + 75 : barY - 0.1f * barH);
    addChild(frame, 1);
    const engine::Size fs = frame->getContentSize();

    // The badge is a child of the frame: its place is a fraction of the frame's size and it moves
    // with the frame.
    badge_ = engine::Sprite::createWithSpriteFrameName("nuclearWarTaskNewIcon.png");
    badge_->setPosition(0.35f * fs.width, 0.38f * fs.height);
    badge_->setScale(0.6f);
    badge_->setVisible(false);
    badge_->setName("badge");
    frame->addChild(badge_);
    // A missing key counts as true, so the badge shows until openNuclearWar has stored false.
    if (engine::UserDefault::shared()->getBoolForKey(kBadgeKey, true)) {
        badge_->setVisible(true);
        badge_->runAction(UIFactory::createBreathAnimationAction(0.6f));
    }

    engine::Sprite* separator = engine::Sprite::createWithSpriteFrameName("fb_fengexian.png");
    separator->setPosition(w / 2, frame->getPositionY());
    addChild(separator, 1);
    engine::Sprite* down = engine::Sprite::create("squadDownUI.png");
    down->setAnchorPoint(engine::Vec2(0, 0));
    down->setPosition(0, 0);
    addChild(down, 1);

    const int priority = getTouchPriority();
    auto make = [&](const char* picture, void (KTTaskChoiceWay::*handler)(engine::Object*), const char* name) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(picture, priority, this, engine::selector(handler), 0.9f);
        b->setName(name);
        addChild(b, 2);
        return b;
    };
    towerButton = make("fb_jiujishiliananniu.png", &KTTaskChoiceWay::hardWorkButtDown, "tower");
    practiceButton = make("fb_xianshufubenanniu.png", &KTTaskChoiceWay::xiulianButtDown, "practice");
    storyButton = make("fb_juqingfuben.png", &KTTaskChoiceWay::taskButtDown, "story");
    nuclearWarButton = make("fb_renjiedazhan.png", &KTTaskChoiceWay::dazhanButtDown, "nuclearWar");
    towerButton->setTutorialTag(kTowerTutorialTag);
    storyButton->setTutorialTag(kStoryTutorialTag);

    const float f = frame->getPositionY();
    const engine::Size ps = practiceButton->getContentSize();
    const engine::Size ts = towerButton->getContentSize();
    const engine::Size ss = storyButton->getContentSize();
    // Puts the button's right edge 10 left of the middle: with w 320 and a width of 120 the centre
    // is 160 - 60 - 10 = 90, and the button ends at 150.
    towerButton->setPosition(w / 2 - ts.width / 2 - 10, f - ts.height / 2 - 50);
    practiceButton->setPosition(w / 2 + ps.width / 2 - 10, f - fs.height / 2 + 25);
    // The x comes from the practice button's width, not from this button's own, so that both share
    // one centre line.
    storyButton->setPosition(w / 2 + ps.width / 2 - 10, f - fs.height / 2 - 4 * ss.height + 15);
    nuclearWarButton->setPosition(w / 2 - ps.width / 2, f - fs.height + ps.height + 110);

    storyButton->runAction(UIFactory::createUpDownAnimationAction(0.8f));
    const int level = ReturnBaseData::instance()->getLevel();
    // The looks are settled once, while the layer is built; a tap compares the level afresh in
    // levelReached. A level equal to the open level counts as open in both places.
    const std::pair<TMButton*, int> gated[] = {{towerButton, towerOpenLevel()},
                                               {practiceButton, practiceOpenLevel()},
                                               {nuclearWarButton, nuclearWarOpenLevel()}};
    for (const auto& [button, open] : gated) {
        if (level >= open) {
            button->runAction(UIFactory::createUpDownAnimationAction(0.8f));
        } else {
            button->setGrayScale(true, true);
        }
    }
    // Only the exact text "off" hides the button; any other value leaves it as the level check
    // above set it.
    if (kt::json::stringAt(GameLayer::instance()->onlineConfig, "renjiedazha") == "off")
        nuclearWarButton->setVisible(false);
    return true;
}

void KTTaskChoiceWay::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Each registration needs its twin in onExit with the same message, object and method;
    // otherwise the bus would keep a pointer to a layer that may be gone.
    bus->registerObserver(kt::msg::kPracticeMapsRead, this, &KTTaskChoiceWay::openPracticeTask);
    bus->registerObserver(kt::msg::kNuclearWarRead, this, &KTTaskChoiceWay::openNuclearWar);
}

void KTTaskChoiceWay::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kPracticeMapsRead, this, &KTTaskChoiceWay::openPracticeTask);
    bus->unregisterObserver(kt::msg::kNuclearWarRead, this, &KTTaskChoiceWay::openNuclearWar);
    KTLayer::onExit();
}

void KTTaskChoiceWay::onClose() {
    setTouchEnabled(false);
    // Removal can release the last reference to this layer, so it comes last and no member may be
    // used after it.
    removeFromParentAndCleanup(true);
}

// On false the player has already seen the notice, so callers just return. With an open level of
// 30, level 30 passes and level 29 gets the notice with "30" in it.
bool KTTaskChoiceWay::levelReached(int openLevel) {
    if (ReturnBaseData::instance()->getLevel() >= openLevel) return true;
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(kLockedTip), {TMFormat("%i", openLevel)});
    MyMessageNotice::openMessageNotice(text.c_str(), 0);
    return false;
}

void KTTaskChoiceWay::taskButtDown(engine::Object*) {
    // Written before the chapter layer is created, so its construction already finds mode 0.
    ReturnBaseData::instance()->heroTaskMode = 0;
    ScreenUI* hub = ScreenUI::instance();
    hub->showScreen(KTTaskChapterLayer::create());
    // From showScreen on, only the hub and the tutorial manager are used and no member of this
    // layer, which keeps the method valid even if the switch releases the layer.
    TutorialManager::shared()->currentStateDone();
    hub->setButtEffectIsVisit(false);
}

void KTTaskChoiceWay::xiulianButtDown(engine::Object*) {
    // Only the request goes out here; openPracticeTask opens the screen once kPracticeMapsRead is
    // posted. The nuclear-war handler below works the same way with its own message.
    if (levelReached(practiceOpenLevel())) KTServerProtocol::sendProtocol_1a();
}

void KTTaskChoiceWay::dazhanButtDown(engine::Object*) {
    if (levelReached(nuclearWarOpenLevel())) KTServerProtocol::sendProtocol_3a();
}

void KTTaskChoiceWay::hardWorkButtDown(engine::Object*) {
    if (!levelReached(towerOpenLevel())) return;
    // The level check comes first, so a locked tap leaves the tower's data alone. Both fields are
    // set before the request is sent, so that the reply finds them ready.
    ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
    tower->hardTrainingType = 0;
    tower->openOnReply = true;
    KTServerProtocol::sendProtocol_cp(0);
    TutorialManager::shared()->clearMask();
    ScreenUI::instance()->setButtEffectIsVisit(false);
}

void KTTaskChoiceWay::openPracticeTask(engine::Object*) { PracticeTaskChoiceWay::open(); }

void KTTaskChoiceWay::openNuclearWar(engine::Object*) {
    // A reply that comes twice finds the campaign open already: no second one over it.
    ScreenUI* hub = ScreenUI::existing();
    // Only the top of the stack is examined. With no hub, no stack or an empty one, the campaign
    // counts as not open and the method goes on.
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    if (stack && stack->count() && dynamic_cast<NuclearWarChoiceWay*>(stack->lastObject())) return;
    engine::UserDefault* defaults = engine::UserDefault::shared();
    defaults->setBoolForKey(kBadgeKey, false);
    // Flushed at once, so the choice is on disk even if the game ends while the campaign is open.
    defaults->flush();
    // Hiding a node does not end its actions, so the breathing is stopped separately.
    badge_->stopAllActions();
    badge_->setVisible(false);
    NuclearWarChoiceWay::open();
}
