#include "Classes/UI/ScreenUI/ScreenTraining/CellStrengthPopups.h"

#include <cstdio>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

namespace {
constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBrown(47, 17, 3);

engine::LabelTTF* brown(const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setColor(kBrown);
    return label;
}
}  // namespace

CellStrengthDetailLayer* CellStrengthDetailLayer::create() {
    return engine::createAutoreleased<CellStrengthDetailLayer>();
}

bool CellStrengthDetailLayer::init() {
    if (!KTPopup::init(0)) return false;
    const engine::Size p = panel ? panel->getContentSize() : engine::Size();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("rzwhd_huodongshuoming2.png");
    title->setPosition(p.width / 2, 0.95f * p.height);
    if (panel) panel->addChild(title);
    float sum = 0;
    for (int tip : {50943, 50944, 50945, 50946, 50947}) {
        engine::LabelTTF* label = brown(kt::cardgrowth::tipText(tip), 12);
        label->setDimensions(engine::Size(0.7f * p.width, 0));
        label->setHorizontalAlignment(engine::TextHAlignment::Left);
        label->setAnchorPoint(engine::Vec2(0, 0));
        sum += label->getContentSize().height + 10;
        label->setPosition(50, 0.88f * p.height - sum);
        label->setTag(tip);
        if (panel) panel->addChild(label);
    }
    return true;
}

CellStrengthEffectLayer* CellStrengthEffectLayer::create() {
    return engine::createAutoreleased<CellStrengthEffectLayer>();
}

bool CellStrengthEffectLayer::init() { return KTPopup::init(5); }

void CellStrengthEffectLayer::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {}

void CellStrengthEffectLayer::sureDown(engine::Object*) { onClose(); }

std::string CellStrengthEffectLayer::effectText(int level, int cell) {
    const float v = ReturnBaseData::instance()->getCardSnakeEffectByType(level, cell);
    char text[48];
    if (cell == 4 && level > 0) {
        std::snprintf(text, sizeof text, "%.1f\xEF\xBC\x85", static_cast<double>(v));
    } else {
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(v));
    }
    return text;
}

void CellStrengthEffectLayer::initEffectLayer(int oldLevel, int newLevel, int cell) {
    const engine::Size w = GameLayer::instance()->winSize;
    engine::Sprite* P = engine::Sprite::create("zd_shenglineirongdi.png");
    P->setName("panel");
    P->setPosition(w.width / 2, w.height / 2 - 47);
    addChild(P, 1);
    const engine::Size ps = P->getContentSize();
    TMButton* sure = TMButton::buttonWithSpriteName("sureButt.png", -1, this,
                                                    engine::selector(&CellStrengthEffectLayer::sureDown), 0.9f);
    sure->setName("sure");
    sure->setPosition(0.5f * ps.width, 0.25f * ps.height);
    P->addChild(sure);
    engine::Sprite* title = engine::Sprite::create("zd_shenglixiaoguo.png");
    title->setPosition(P->getPositionX(), P->getPositionY() + 0.55f * ps.height);
    addChild(title, 2);
    const engine::Vec2 flashAt(P->getPositionX(), P->getPositionY() + 15);
    if (BoFlash* win = BoFlash::create("win")) {
        win->setPosition(flashAt);
        win->playTo("play");
        addChild(win, 2);
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("xb_qianghua" + std::to_string(cell) + ".png");
    picture->setPosition(flashAt.x, flashAt.y + 0.6f * ps.height);
    addChild(picture, 2);
    engine::Sprite* levelCaption = engine::Sprite::createWithSpriteFrameName("xb_tishengdengji.png");
    levelCaption->setAnchorPoint(engine::Vec2(1, 0));
    levelCaption->setPosition(0.45f * ps.width, 0.6f * ps.height);
    P->addChild(levelCaption);
    engine::Sprite* effectCaption =
        engine::Sprite::createWithSpriteFrameName("xb_tisheng" + std::to_string(cell) + ".png");
    effectCaption->setAnchorPoint(engine::Vec2(1, 1));
    effectCaption->setPosition(levelCaption->getPositionX(), levelCaption->getPositionY() - 15);
    P->addChild(effectCaption);
    const float rows[2] = {levelCaption->getPositionY() + levelCaption->getContentSize().height / 2,
                           effectCaption->getPositionY() - effectCaption->getContentSize().height / 2};
    const std::string texts[2][2] = {{"Lv" + std::to_string(oldLevel), "Lv" + std::to_string(newLevel)},
                                     {effectText(oldLevel, cell), effectText(newLevel, cell)}};
    const char* names[2][2] = {{"oldLevel", "newLevel"}, {"oldEffect", "newEffect"}};
    for (int r = 0; r < 2; ++r) {
        engine::Sprite* arrow = engine::Sprite::create("tut_arrow_2.png");
        arrow->setAnchorPoint(engine::Vec2(0, 0.5f));
        arrow->setScale(0.8f);
        arrow->setPosition(0.64f * ps.width, rows[r]);
        P->addChild(arrow);
        engine::LabelTTF* before = brown(texts[r][0], 17);
        before->setName(names[r][0]);
        before->setAnchorPoint(engine::Vec2(1, 0.5f));
        before->setPosition(arrow->getPositionX() - 10, rows[r]);
        P->addChild(before);
        engine::LabelTTF* after = brown(texts[r][1], 17);
        after->setName(names[r][1]);
        after->setAnchorPoint(engine::Vec2(0, 0.5f));
        after->setPosition(arrow->getPositionX() + 0.8f * arrow->getContentSize().width + 10, rows[r]);
        P->addChild(after);
    }
}
