/*
 * Builds the pieces of a boss screen onto a layer passed in by the caller: the countdown, the
 * boss's portrait with its name plate, and the two inspire buttons with their prices. It also
 * supplies the button's pulse and the boss's hit shake. Nothing is remembered between calls; the
 * pointers handed back refer to children of the layer, which the caller goes on to update or
 * animate.
 */
#include "Classes/UI/ScreenUI/Campaigns/KTBossParts.h"

#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Actions.h"
#include "engine/Random.h"
#include "framework/TMButton.h"
#include "framework/TMUtils.h"

engine::LabelTTF* KTBossParts::stroke(const std::string& text, float size, const engine::Color3B& fill) {
    return BoFont::createStroke(text.c_str(), kFont, size, fill, 1, engine::Color3B(0, 0, 0));
}

engine::LabelBMFont* KTBossParts::countdown(engine::Node* layer, int tip, float x, float top, float gap) {
    engine::LabelTTF* title = stroke(KTStatic::shared()->getTipByID(tip), 12, engine::Color3B(255, 127, 0));
    title->setAnchorPoint(engine::Vec2(1, 0.5f));
    title->setScale(0.9f);
    // The title is anchored at its right edge and the clock at its left edge, both on this point,
    // so they meet at x whatever the length of the title. With top 480, a title height of 14 and
    // gap 20, y is 446.
    title->setPosition(x, top - title->getContentSize().height - gap);
    layer->addChild(title);
    engine::LabelBMFont* clock = engine::LabelBMFont::create("00:00", "buld_30tiandengluhuodong.fnt");
    clock->setName("countdown");
    clock->setAnchorPoint(engine::Vec2(0, 0.5f));
    clock->setScale(0.9f);
    clock->setPosition(title->getPosition());
    layer->addChild(clock);
    return clock;
}

KTBossParts::Portrait KTBossParts::portrait(TMLayer* layer, int picture, int heroId, int kind, float restY, float drop,
                                            engine::Vec2 nameAnchor) {
    Portrait p;
    layer->use(TMFormat("TP/%i_big.png.plist", picture));
    p.boss = engine::Sprite::createWithSpriteFrameName(TMFormat("%i_big.png", picture));
    p.boss->setName("boss");
    p.boss->setScale(1.4f);
    // Half the scaled width puts the left edge of a centred picture at x 0: a width of 200 gives
    // 140. The point is returned with the portrait, as shake needs a fixed place to come back to.
    p.rest = engine::Vec2(p.boss->getContentSize().width * 1.4f / 2, restY);
    p.boss->setPosition(p.rest);
    layer->addChild(p.boss);
    // Kind 1 has its own badge; any other value gets the second one.
    engine::Sprite* badge = engine::Sprite::create(kind == 1 ? "zd_fang.png" : "zd_gong.png");
    badge->setName("bossKind");
    badge->setAnchorPoint(engine::Vec2(0, 0));
    badge->setPosition(0, p.rest.y - drop);
    layer->addChild(badge, 2);
    p.plate = engine::Sprite::createWithSpriteFrameName("boss_mingzidi.png");
    p.plate->setAnchorPoint(engine::Vec2(0, 1));
    // The plate is anchored at its upper left corner, so half its width is taken off to centre it
    // under the boss.
    p.plate->setPosition(p.rest.x - p.plate->getContentSize().width / 2, p.rest.y - drop);
    layer->addChild(p.plate, 2);
    const Json::Value& hero = KTStatic::shared()->getHeroJson(heroId);
    // A name from data is a plain label.
    p.name = stroke(kt::json::stringAt(hero, "name"), 12, engine::Color3B(255, 127, 0));
    p.name->setName("bossName");
    p.name->setAnchorPoint(nameAnchor);
    p.name->setPosition(p.plate->getPositionX() + 50, p.plate->getPositionY() - p.plate->getContentSize().height / 2);
    layer->addChild(p.name, 3);
    const int style = kt::json::intAt(hero, "style");
    const engine::Vec2 mark(p.plate->getPositionX() + 110, p.plate->getPositionY() - 6);
    // The ring shares its place and z-order with the group icon and is added first, so that it
    // lies beneath it.
    if (KTStatic::getStyleType(style) == 1) {
        engine::Sprite* ring = engine::Sprite::create("zd_styleBg.png");
        ring->setPosition(mark);
        layer->addChild(ring, 2);
    }
    engine::Sprite* group =
        engine::Sprite::create(TMFormat("zd_xiaotubiao_%s.png", KTStatic::getKeltoGroupName(style).c_str()));
    group->setPosition(mark);
    layer->addChild(group, 2);
    return p;
}

void KTBossParts::inspireButtons(engine::Node* layer, engine::Vec2 attack, engine::Object* target,
                                 engine::SelCallFuncO silver, int silverPrice, engine::SelCallFuncO gold,
                                 int goldPrice) {
    struct Inspire {
        const char* frame;
        engine::SelCallFuncO handler;
        float dx;
        const char* icon;
        int price;
        const char* name;
    };
    const Inspire inspires[] = {
        {"boss_jinbitianjia.png", silver, -100, "common_silver.png", silverPrice, "inspireSilver"},
        {"boss_zuanshitianjia.png", gold, 100, "common_gold.png", goldPrice, "inspireGold"},
    };
    for (const Inspire& in : inspires) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(in.frame, 0, target, in.handler, 0.9f);
        b->setName(in.name);
        b->setPosition(attack.x + in.dx, attack.y - 60);
        layer->addChild(b);
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(in.icon);
        engine::LabelBMFont* price = engine::LabelBMFont::create(std::to_string(in.price), kValueFont);
        icon->setAnchorPoint(engine::Vec2(0, 0.5f));
        price->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The icon and the price are centred under the button as one pair. With widths of 20 and
        // 30 and the button at x 200, the icon starts at 175, the price at 195, and the pair ends
        // at 225.
        const float pair = icon->getContentSize().width + price->getContentSize().width;
        const float y = b->getPositionY() - b->getContentSize().height / 2 - icon->getContentSize().height / 2;
        icon->setPosition(b->getPositionX() - pair / 2, y);
        price->setPosition(icon->getPositionX() + icon->getContentSize().width, y);
        layer->addChild(icon);
        layer->addChild(price);
    }
}

// Two quick swells and a rest, 1.5 seconds per round. The scales are absolute, so a node with
// another scale of its own is brought to 1. The caller has to run the action.
engine::Action* KTBossParts::buttonPulse() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f), engine::DelayTime::create(0.1f),
         engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f), engine::DelayTime::create(1.f)}));
}

void KTBossParts::shake(engine::Sprite* boss, engine::Vec2 rest) {
    // A new hit replaces a shake still in progress, along with any other action on the boss. The
    // moves start from rest, not from the current position, so repeated hits do not make the boss
    // drift.
    boss->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    for (int k = 1; k <= 5; ++k) {
        // A remainder of 0 gives -8 and 16 gives 8, so each offset stays within 8 of rest on both
        // axes.
        const float dx = static_cast<float>(engine::Random::next32() % 17) - 8;
        const float dy = static_cast<float>(engine::Random::next32() % 17) - 8;
        // Odd steps tint the boss red and even ones restore white, so the fifth step ends on red.
        const uint8_t gb = k % 2 == 1 ? 0 : 255;
        steps.push_back(engine::Spawn::create(
            {engine::MoveTo::create(0.1f, rest + engine::Vec2(dx, dy)), engine::TintTo::create(0.1f, 255, gb, gb)}));
    }
    // The sixth step clears that red and returns the boss exactly to rest, 0.6 seconds after the
    // start.
    steps.push_back(
        engine::Spawn::create({engine::MoveTo::create(0.1f, rest), engine::TintTo::create(0.1f, 255, 255, 255)}));
    boss->runAction(engine::Sequence::create(steps));
}
