/*
 * Builds the whole popup once during init: a panel, a title, a scroll list, then one wrapped label
 * per consecutive tip id, stacked by measured height. A background touch goes straight to onClose.
 */
#include "Classes/UI/ScreenUI/Campaigns/NuclearWar/NuclearWarDetailPopup.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Sprite.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMUtils.h"

NuclearWarDetailPopup* NuclearWarDetailPopup::create() {
    auto* popup = new NuclearWarDetailPopup();
    // On failure the object is deleted by hand, because autorelease has not been called on it yet.
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool NuclearWarDetailPopup::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setName("panel");
    panel->setPosition(win.width / 2, win.height / 2);
    addChild(panel);
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(ps.width / 2, ps.height);
    panel->addChild(title);
    // 20 shorter than the panel and placed at y 10, which leaves a margin of 10 above and below.
    const engine::Size content(ps.width, ps.height - 20);
    MyScrollView* list = MyScrollView::create(content, nullptr);
    list->setName("rules");
    list->setPosition(0, 10);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->itemTotal = kRuleCount;
    list->setTouchPriority(getTouchPriority());
    panel->addChild(list);
    float sum = 0;
    for (int i = 0; i < kRuleCount; ++i) {
        const std::string tip = KTStatic::shared()->getTipByID(kFirstTip + i);
        TMComplexLabel* label = TMComplexLabel::labelTTFWithText(tip.c_str(), "FZYHJW.ttf", 12, 0.8f * ps.width,
                                                                 engine::Color3B(0, 0, 0), "normal", 0, 0, nullptr);
        label->setName(TMFormat("rule%d", i));
        label->setAnchorPoint(engine::Vec2(0, 0));
        // Labels are placed by their lower edge, so the height is added first: with content height
        // 400 and a first label 60 tall, sum is 81.6 and y is 318.4.
        sum += label->getContentSize().height + kGap;
        label->setPosition(30, content.height - sum);
        list->addChild(label);
    }
    // Texts differ in height, so the list gets their average; itemTotal times itemExtent then
    // equals the stacked height.
    list->itemExtent = sum / kRuleCount;
    return true;
}

void NuclearWarDetailPopup::onClickBg() { onClose(); }
