/*
 * Builds the whole popup once, in init: a centred panel with a title, and over it a scroll list of
 * wrapped labels stacked from the top of the list's window downwards. The running height of that
 * stack becomes the scroll length. The panel has to come first, because the list's place and the
 * labels' wrap width are measured from it.
 */
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTrainingReadMe.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kRules[ScreenHardTrainingReadMe::kRuleCount] = {50910, 50911, 50912, 50913, 50914, 50915};

}  // namespace

// A popup whose init fails is deleted at once, since it has not been autoreleased yet. One that
// succeeds is autoreleased, so the caller has to attach or retain it.
ScreenHardTrainingReadMe* ScreenHardTrainingReadMe::create() {
    auto* popup = new ScreenHardTrainingReadMe();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

TMComplexLabel* ScreenHardTrainingReadMe::cellTTF(int index) {
    if (index < 0 || index >= kRuleCount) return nullptr;
    const std::string text = KTStatic::shared()->getTipByID(kRules[index]);
    return TMComplexLabel::labelTTFWithText(text.c_str(), "FZYHJW.ttf", 12, 0.7f * panelImage->getContentSize().width,
                                            engine::Color3B(0, 0, 0), "normal", 0, 0, nullptr);
}

bool ScreenHardTrainingReadMe::init() {
    if (!KTPopup::init(0)) return false;
    const float W = GameLayer::instance()->winSize.width, H = GameLayer::instance()->winSize.height;
    panelImage = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panelImage->setName("panel");
    panelImage->setPosition(W / 2, H / 2);
    addChild(panelImage);
    const engine::Size ps = panelImage->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(0.5f * ps.width, 0.95f * ps.height);
    panelImage->addChild(title);
    const float visible = 0.65f * ps.height;
    list = MyScrollView::create(engine::Size(W, visible), nullptr);
    list->setName("rules");
    // The window runs from 0.15 to 0.80 of the panel's height, which keeps it below the title at
    // 0.95.
    list->setPosition(0, H / 2 - 0.35f * ps.height);
    list->setContentOffset(engine::Vec2(0, 0), false);
    list->scrollAxis = MyScrollView::kAxisVertical;
    list->setTouchPriority(getTouchPriority());
    addChild(list);
    float sum = 0;
    for (int i = 0; i < kRuleCount; ++i) {
        TMComplexLabel* label = cellTTF(i);
        label->setName(TMFormat("rule%d", i));
        label->setAnchorPoint(engine::Vec2(0, 0));
        // Labels hang from their lower left corner, so a label's height is added before it is
        // placed. With a window of 200 and heights of 30 and 40, they sit at 146 and 76.
        sum += (i == 0 ? 24.f : 30.f) + label->getContentSize().height;
        label->setPosition(W / 2 - ps.width / 2 + 40, visible - sum);
        list->addChild(label);
    }
    // The content is as long as the stack: one item of its whole height.
    list->itemTotal = 1;
    list->itemExtent = sum;
    return true;
}

void ScreenHardTrainingReadMe::onClickBg() { onClose(); }
