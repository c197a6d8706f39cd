/*
 * Spins a reward wheel to an angle chosen by the drop, then shows what was won and waits for a
 * touch to close. The result is read from shared data when the layer enters, so it has to be
 * stored there before the layer is shown. When the spin action ends, a row of experience and
 * silver is laid out, and some drops also open a separate reward display over it. A level-up
 * message waiting at that moment is held until the display closes or this layer leaves, and is
 * posted once.
 */
#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr int kPopupTutorialTag = 100019;
const engine::Color3B kBrown{47, 17, 3};

engine::Size win() { return engine::Director::shared()->getWinSize(); }

}  // namespace

// Gives back null when init fails. A layer that succeeds is autoreleased, so the caller has to add
// it to a parent or retain it.
KTTaskRewardLayer* KTTaskRewardLayer::create(int type) {
    auto* layer = new KTTaskRewardLayer();
    if (!layer->init(type)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool KTTaskRewardLayer::init(int type) {
    if (!KTLayer::init()) return false;
    type_ = type;
    levelUpHeld_ = false;
    _drawPopupBg();
    if (popupBg) popupBg->setTutorialTag(kPopupTutorialTag);
    use("TP/RW.plist");
    const engine::Vec2 centre(win().width / 2, win().height / 2 + 20);
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("rw_zhuanpan2.png");
    // Kept as a member because only this middle sprite turns; the base below it and the cover
    // above it stay still.
    wheel_ =
        engine::Sprite::createWithSpriteFrameName(type == kCoalitionTask ? "lj_zhuanpan.png" : "rw_zhuanpanwupin.png");
    engine::Sprite* cover = engine::Sprite::createWithSpriteFrameName("rw_zhuanpan1.png");
    wheel_->setName("wheel");
    // The three sprites take z 1, 2 and 3 in list order, which leaves 4 for the reward row drawn
    // over them.
    int z = 1;
    for (engine::Sprite* s : {base, wheel_, cover}) {
        s->setPosition(centre);
        addChild(s, z++);
    }
    return true;
}

// Every angle is three full turns (1080) plus a quarter-turn stop: 1080 ends at 0 degrees, 1170 at
// 90, 1260 at 180 and 1350 at 270. The two wheels place their prizes differently: drop 3 stops at
// 180 on the coalition wheel but at 90 on the other, and drop 0 at 0 against 180. A drop without a
// case ends at 0.
int KTTaskRewardLayer::spinAngle(int type, int dropType) {
    if (type == kCoalitionTask) {
        switch (dropType) {
        case 1:
        case 2:
        case 4: return 1170;
        case 3:
        case 6: return 1260;
        case 7: return 1350;
        default: return 1080;
        }
    }
    switch (dropType) {
    case 0: return 1260;
    case 1:
    case 2:
    case 3:
    case 4: return 1170;
    case 7: return 1350;
    default: return 1080;
    }
}

void KTTaskRewardLayer::onEnter() {
    KTLayer::onEnter();
    // Registered before the spun_ check because onExit unregisters each time; a layer that enters
    // again needs its observer back but must not spin again.
    TMMessageManager::shared()->registerObserver(kt::msg::kRewardChainClosed, this,
                                                 &KTTaskRewardLayer::onRewardLayerClose);
    if (spun_) return;
    spun_ = true;
    TMSound::shared()->playEffect("sound/otherSound/os_3.mp3");
    reward_ =
        type_ == kCoalitionTask ? ReturnCoalitionData::shared()->taskResult : ReturnTaskData::shared()->missionReward;
    rollFinished_ = false;
    const int angle = spinAngle(type_, kt::json::intAt(reward_, "drop_type"));
    wheel_->runAction(
        engine::Sequence::create({engine::RotateBy::create(kSpinSeconds, static_cast<float>(angle)),
                                  engine::CallFunc::create(this, engine::selector(&KTTaskRewardLayer::onRollStop))}));
}

void KTTaskRewardLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kRewardChainClosed, this,
                                                   &KTTaskRewardLayer::onRewardLayerClose);
    // A level-up held for the display is never lost with the roulette.
    if (levelUpHeld_) {
        levelUpHeld_ = false;
        TMMessageManager::shared()->postMessage(kt::msg::kLevelUp);
    }
    KTLayer::onExit();
}

// A touch anywhere asks to close. It is claimed even while the wheel turns, when onClose ignores
// it.
bool KTTaskRewardLayer::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    onClose();
    return true;
}

void KTTaskRewardLayer::onRollStop() {
    TutorialManager::shared()->currentStateDone();
    rollFinished_ = true;
    // The row has to exist before openDisplay, which finds its labels by name to hide or move
    // them.
    showRow();
    display_ = engine::RefPtr<KTRewardLayer>(openDisplay());
    TMMessageManager* bus = TMMessageManager::shared();
    if (display_) {
        ScreenUI::instance()->addGameLayerChild(display_.get());
        // The level-up is taken out of the delayed messages before the flush below, which would
        // otherwise send it while the display is open. With no display it stays among them and
        // goes out with the flush.
        if (bus->isMessageDelayed(kt::msg::kLevelUp)) {
            bus->removeDelayedMessage(kt::msg::kLevelUp);
            levelUpHeld_ = true;
        }
    }
    bus->flushDelayedMessage();
}

void KTTaskRewardLayer::showRow() {
    const float y = win().height / 2 - 120;
    const float cx = win().width / 2;
    const std::string title = kt::json::stringAt(GameLayer::instance()->wordTable, "TASK_REWARD_TITLE");
    engine::LabelTTF* titleLabel = engine::LabelTTF::create(title.c_str(), kFont, 12);
    titleLabel->setColor(kBrown);
    titleLabel->setPosition(cx, win().height / 2 - 100);
    titleLabel->setName("title");
    addChild(titleLabel, 4);

    const int exp = kt::json::intAt(reward_, "exp_get");
    if (type_ == kCoalitionTask) {
        const std::string tip = TMFormat("%s ", KTStatic::shared()->getTipByID(51397).c_str());
        engine::LabelTTF* tipLabel = engine::LabelTTF::create(tip.c_str(), kFont, 12);
        tipLabel->setColor(engine::Color3B{0, 0, 0});
        tipLabel->setPosition(cx - 10, y);
        tipLabel->setName("tip");
        addChild(tipLabel, 4);
        engine::LabelTTF* number = engine::LabelTTF::create(std::to_string(exp).c_str(), kFont, 12);
        number->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The number is anchored at its left edge, so it starts where the centred tip ends: a tip
        // 40 wide, centred at cx - 10, puts it at cx + 10.
        number->setPosition(tipLabel->getPositionX() + tipLabel->getContentSize().width / 2, y);
        number->setName("expNumber");
        addChild(number, 4);
    } else {
        engine::LabelTTF* icon = UIFactory::createIconWithValue("common_exp.png", exp);
        icon->setPosition(cx - 45, y);
        icon->setName("exp");
        icon->setOpacity(0);
        icon->runAction(engine::FadeIn::create(0.2f));
        addChild(icon, 4);
    }
    engine::LabelTTF* silver =
        UIFactory::createIconWithValue("common_silver.png", kt::json::intAt(reward_, "silver_get"));
    silver->setPosition(cx + 45, y);
    silver->setName("silver");
    silver->setOpacity(0);
    silver->runAction(engine::FadeIn::create(0.2f));
    addChild(silver, 4);
}

// Returns null for drops 0, 6 and 7, which the row alone presents. Only the coalition row is
// trimmed here: drop 6 keeps the experience, drop 7 keeps the silver and centres it, and drop 3
// leaves the row whole.
KTRewardLayer* KTTaskRewardLayer::openDisplay() {
    const int drop = kt::json::intAt(reward_, "drop_type");
    const Json::Value& data = kt::json::member(reward_, "drop_data");
    const bool coalition = type_ == kCoalitionTask;
    // Names that aren't found are skipped.
    auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (engine::Node* node = getChildByName(n)) node->setVisible(false);
        }
    };
    KTRewardLayer* display = nullptr;
    switch (drop) {
    case 0:
        if (coalition) hide({"title", "tip", "expNumber", "silver"});
        break;
    case 1:
    case 2: {
        const int id = kt::json::intAt(data, "card_type_id");
        display = KTRewardLayer::createWithReward(KT_DROPTYPE_TO_CARDTYPE(drop, id), id,
                                                  kt::json::intAt(data, "cardAdded_count"), 0);
        if (coalition) hide({"title", "tip", "expNumber", "silver"});
        break;
    }
    case 3:
        display =
            KTRewardLayer::createWithReward(KT_DROPTYPE_TO_CARDTYPE(3, 0), kt::json::intAt(data, "box_type"), 1, 0);
        break;
    case 4:
        display =
            KTRewardLayer::createWithReward(KT_DROPTYPE_TO_CARDTYPE(4, 0), kt::json::intAt(data, "monster_type_id"), 1,
                                            kt::json::intAt(data, "monster_split_index"));
        if (coalition) hide({"title", "tip", "expNumber", "silver"});
        break;
    case 6:
        if (coalition) hide({"silver"});
        break;
    case 7:
        if (coalition) {
            hide({"tip", "expNumber"});
            if (engine::Node* silver = getChildByName("silver"))
                silver->setPosition(win().width / 2, silver->getPositionY());
        }
        break;
    default: break;
    }
    return display;
}

void KTTaskRewardLayer::onRewardLayerClose(engine::Object*) {
    if (!levelUpHeld_) return;
    // Cleared so that onExit doesn't post the level-up a second time.
    levelUpHeld_ = false;
    TMMessageManager::shared()->postMessage(kt::msg::kLevelUp);
}

// Does nothing until the wheel has stopped. This reports a second tutorial step, after the one
// reported at the stop.
void KTTaskRewardLayer::onClose() {
    if (!rollFinished_) return;
    TutorialManager::shared()->currentStateDone();
    // Posted before the layer is removed, so its observers hear of the close ahead of a level-up
    // that onExit may still release.
    TMMessageManager::shared()->postMessage(kt::msg::kMissionRewardClosed);
    TMSound::shared()->playEffect(kCloseSound);
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else {
        removeFromParentAndCleanup(true);
    }
}
