// Nodes built from static rules: the element-advantage badge and the card-capacity label.
#include <string>

#include "Classes/data/KTStatic.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

// Builds two display nodes from static rules: a badge for how two styles stand to each other, and
// a count-over-capacity label. The badge exists only when isBasedOnMark finds the ordered pair, so
// callers must handle nullptr. isDefendBeforeAttack then picks the layout, and the icons, rings
// and arrow all become children of the returned background.
engine::Node* KTStatic::showBasedOnMark(int styleA, int styleB) const {
    if (!isBasedOnMark(styleA, styleB)) return nullptr;
    using engine::Sprite;
    using engine::Vec2;
    Sprite* background = Sprite::createWithName("zd_heisediwen.png");
    const float w = background->getContentSize().width;
    const float h = background->getContentSize().height;
    // Styles 2 and 12 both load "zd_shui.png"; the ring added below tells them apart.
    Sprite* iconA = Sprite::createWithName("zd_" + getKeltoGroupName(styleA) + ".png");
    Sprite* iconB = Sprite::createWithName("zd_" + getKeltoGroupName(styleB) + ".png");
    std::string arrow;
    if (isDefendBeforeAttack(styleA, styleB)) {
        iconA->setPosition(Vec2(0, 0));
        iconB->setPosition(Vec2(w, h));
        iconA->setGrayScale(true);
        arrow = "right";
    } else {
        iconA->setPosition(Vec2(0, h));
        iconB->setPosition(Vec2(w, 0));
        iconB->setGrayScale(true);
        arrow = "left";
    }
    // Second-class elements get a ring drawn under their icon.
    for (auto [icon, style] : {std::pair<Sprite*, int>{iconA, styleA}, {iconB, styleB}}) {
        if (getStyleType(style) != 1) continue;
        Sprite* ring = Sprite::createWithName("zd_diwen.png");
        // Copies what the branch above set on the icon, so this loop has to run after it, and
        // before the icons are added.
        ring->setPosition(icon->getPosition());
        ring->setGrayScale(icon->isGrayScale());
        background->addChild(ring);
    }
    background->addChild(iconA);
    background->addChild(iconB);
    Sprite* arrowSprite = Sprite::createWithName("zd_" + arrow + ".png");
    arrowSprite->setPosition(Vec2(w / 2, h / 2));
    background->addChild(arrowSprite);
    return background;
}

engine::Node* KTStatic::makeCardNums() const {
    const int count = getHeroAndEquipCarsNums();
    const int capacity = getCardCapacity();
    auto* capacityLabel = engine::LabelTTF::create("/" + std::to_string(capacity), "FZYHJW.ttf", 12);
    capacityLabel->setColor(engine::Color3B(0, 0, 0));
    auto* countLabel = engine::LabelTTF::create(std::to_string(count), "FZYHJW.ttf", 12);
    // At exactly the capacity the count stays green, although tooManyCards is already true.
    countLabel->setColor(count > capacity ? engine::Color3B(255, 0, 0) : engine::Color3B(25, 140, 10));
    // Right-anchored at x 0, the count ends where the slash begins: 37 of 50 reads "37/50".
    countLabel->setAnchorPoint(engine::Vec2(1.f, 0.5f));
    countLabel->setPosition(engine::Vec2(0, capacityLabel->getContentSize().height / 2));
    capacityLabel->addChild(countLabel);
    return capacityLabel;
}
