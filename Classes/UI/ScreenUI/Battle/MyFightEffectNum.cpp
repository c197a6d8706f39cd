/*
 * Builds a short-lived layer that shows an attack change at the left edge of the screen and a
 * defence change at the right, with an optional icon over one fighter. The factory runs init and
 * then adds the layer to the existing battle player. Init reads that player's sprites and panels
 * to place everything and starts the sequence that ends in removal. Without a player the layer is
 * still returned, but it has no labels and no parent.
 */
#include "Classes/UI/ScreenUI/Battle/MyFightEffectNum.h"

#include <cstdlib>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/BoFont.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "framework/TMUtils.h"

namespace {

const engine::Color3B kGain(0, 255, 0);
const engine::Color3B kLoss(255, 127, 0);
const engine::Color3B kBlack(0, 0, 0);

// The sign lives in the prefix, so the number is printed as a magnitude: -40 with "-DEF" gives
// "-DEF40" in the loss colour. Widening to long long first keeps the lowest int from overflowing
// when its sign is dropped. Zero would take the loss branch, so init skips zero changes before
// calling.
engine::LabelTTF* changeLabel(const char* gain, const char* loss, int change) {
    const long long magnitude = std::llabs(static_cast<long long>(change));
    const std::string text = TMFormat("%s%lld", change > 0 ? gain : loss, magnitude);
    return BoFont::createStroke(text.c_str(), "FZYHJW.ttf", 25, change > 0 ? kGain : kLoss, 1, kBlack);
}

}  // namespace

MyFightEffectNum* MyFightEffectNum::openHurtValue(int side, int attackerChange, int defenderChange, const char* image) {
    auto* effect = new MyFightEffectNum();
    if (!effect->init(side, attackerChange, defenderChange, image)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    if (KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing()) player->addChild(effect, kZOrder);
    return effect;
}

bool MyFightEffectNum::init(int side, int attackerChange, int defenderChange, const char* image) {
    if (!engine::Layer::init()) return false;
    KeltoWarsProcessLayer* player = KeltoWarsProcessLayer::existing();
    attackerSprite_ = player ? player->attackerSprite : nullptr;
    defenderSprite_ = player ? player->defenderSprite : nullptr;
    const engine::Size win = GameLayer::instance()->winSize;
    if (attackerChange != 0 && player && player->attackerPanel) {
        engine::LabelTTF* label = changeLabel("+ATK", "-ATK", attackerChange);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        const engine::Sprite* panel = player->attackerPanel;
        // The label's centre line sits 0.8 panel heights below the panel's position: a panel at y
        // 600 that is 100 high puts it at y 520.
        label->setPosition(10, panel->getPositionY() - 0.8f * panel->getContentSize().height);
        addChild(label);
    }
    if (defenderChange != 0 && player && player->defenderPanel) {
        engine::LabelTTF* label = changeLabel("+DEF", "-DEF", defenderChange);
        label->setAnchorPoint(engine::Vec2(1, 0.5f));
        const engine::Sprite* panel = player->defenderPanel;
        label->setPosition(win.width - 10, panel->getPositionY() - 0.8f * panel->getContentSize().height);
        addChild(label);
    }
    // The layer keeps its children's opacity: only the widget itself fades.
    engine::FiniteTimeAction* ending =
        engine::Sequence::create({engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()});
    if (image) {
        image_ = engine::Sprite::createWithName(image);
        // Any side other than 0 or 1 leaves hero null, and the icon then keeps its default
        // position.
        const MyKeltoSprite* hero = side == 0 ? attackerSprite_ : side == 1 ? defenderSprite_ : nullptr;
        if (hero) image_->setPosition(hero->getPosition());
        addChild(image_);
        // The rise is taken from the attacker's picture even when the icon stands over the
        // defender, and is 0 without an attacker. The move runs on the layer, so labels travel
        // with the icon.
        const float rise = attackerSprite_ ? attackerSprite_->getContentSize().height : 0;
        runAction(engine::Sequence::create({engine::EaseOut(engine::MoveBy::create(0.3f, engine::Vec2(0, rise)), 3),
                                            engine::DelayTime::create(0.5f), ending}));
    } else {
        runAction(engine::Sequence::create({engine::DelayTime::create(1.0f), ending}));
    }
    return true;
}
