/*
 * Builds the whole panel once in init and refreshes nothing later. The tip texts are stacked
 * downward by their measured heights, so a longer text pushes the ones after it further down.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskDetailPopup.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "engine/Sprite.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

PracticeTaskDetailPopup* PracticeTaskDetailPopup::create() {
    auto* popup = new PracticeTaskDetailPopup();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PracticeTaskDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    picture->setName("panel");
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);
    const engine::Size ps = picture->getContentSize();
    engine::Sprite* heading = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    heading->setPosition(ps.width / 2, 0.95f * ps.height);
    picture->addChild(heading);
    // The stack starts 5 below the heading's lower edge.
    const float line = heading->getPositionY() - heading->getContentSize().height / 2 - 5;
    float depth = 0;
    int i = 0;
    for (int id : {50836, 50837, 50838, 50839}) {
        const std::string text = KTStatic::shared()->getTipByID(id);
        TMComplexLabel* label = TMComplexLabel::labelTTFWithText(text.c_str(), "FZYHJW.ttf", 12, 0.7f * ps.width,
                                                                 engine::Color3B(0, 0, 0), "normal", 0, 0, nullptr);
        label->setName(TMFormat("rule%d", i++));
        label->setAnchorPoint(engine::Vec2(0, 0));
        // Labels are anchored at their lower left corner, so a label's own height has to be added
        // before it is placed. The 24 becomes the space above it: heights of 30 and 50 put the
        // first two labels at line - 54 and line - 128.
        depth += label->getContentSize().height + 24;
        label->setPosition(50, line - depth);
        picture->addChild(label);
    }
    return true;
}

// Overrides the popup's background tap to close it.
void PracticeTaskDetailPopup::onClickBg() { onClose(); }
