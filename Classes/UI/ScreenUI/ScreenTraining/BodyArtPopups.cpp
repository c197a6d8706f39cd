/*
 * Builds two popups on KTPopup in plain code, placing every part by fractions of the panel's size
 * or by the position of a part placed before it. Each init runs the base init first and returns
 * false at once if that fails. The level-up popup also holds a picture sheet in use from its init
 * until its destructor, so the two must stay paired.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtPopups.h"

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMComplexLabel.h"
#include "framework/platform/TMResource.h"

namespace {
constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);
}  // namespace

bool BodyArtThing::init() {
    if (!KTPopup::init(0)) return false;
    _drawCloseBtn();
    for (int tip : {50490, 50491, 50492}) texts.append(kt::cardgrowth::tipText(tip));
    const float W = GameLayer::instance()->winSize.width;
    // Without a panel the sizes fall back to zero: the picture is still added to the popup, but
    // the labels are made and measured without being shown.
    const engine::Size p = panel ? panel->getContentSize() : engine::Size();
    const float panelY = panel ? panel->getPositionY() : 0;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName("spsj_tishushuoming.png");
    picture->setPosition(W / 2, panelY + 0.35f * p.height);
    addChild(picture, 1);
    float sum = 0;
    // One nudge per tip, read by index without a check, so a further tip id above needs its own
    // entry here.
    const float shift[3] = {0, 20, -5};
    for (Json::ArrayIndex i = 0; i < texts.size(); ++i) {
        TMComplexLabel* label =
            TMComplexLabel::labelTTFWithText(texts[i].asString(), kFont, 12, 0.75f * p.width, kBlack, "normal", 0, {});
        // The height is added before placing, so a label's offset includes its own height. With
        // heights 40 and 60, sum is 50 and then 120, putting the labels at 0.85h - 50 and 0.85h -
        // 120 + 20.
        sum += label->getContentSize().height + 10;
        label->setPosition(p.width / 2, 0.85f * p.height - sum + shift[i]);
        label->setTag(static_cast<int>(i));
        if (panel) panel->addChild(label);
    }
    return true;
}

BodyLevelUp::~BodyLevelUp() {
    // An init that stopped early took no sheet, and sheet_ is still empty then.
    if (!sheet_.empty()) TMResource::shared()->unuseResource(sheet_);
}

bool BodyLevelUp::init(int level, int, int cardIndex) {
    if (!KTPopup::init(3)) return false;
    shownLevel = level;
    const float W = GameLayer::instance()->winSize.width;
    engine::Sprite* P = panelPicture;
    // A copy, not a reference: the parts below are placed from it and do not follow when the panel
    // picture moves at the end.
    const engine::Vec2 at = P ? P->getPosition() : engine::Vec2();
    const float ph = P ? P->getContentSize().height : 0;
    engine::Sprite* glory = engine::Sprite::create("zd_shenglixiaoguo.png");
    glory->setPosition(at.x, at.y + ph / 2);
    addChild(glory, 1);
    if (BoFlash* win = BoFlash::create("win")) {
        win->setPosition(at.x, glory->getPositionY() - glory->getContentSize().height);
        win->playTo("play");
        addChild(win, 1);
    }
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("spsj_tishushengji.png");
    title->setPosition(glory->getPosition());
    addChild(title, 2);
    engine::Sprite* reached = engine::Sprite::createWithSpriteFrameName("sj_daodadengji.png");
    reached->setPosition(W / 2, at.y + 0.3f * ph);
    addChild(reached, 1);
    engine::LabelBMFont* big = engine::LabelBMFont::create(std::to_string(level), "buld_huangsezi.fnt");
    big->setName("level");
    big->setPosition(reached->getPositionX() + 0.15f * reached->getContentSize().width, reached->getPositionY());
    addChild(big, 1);

    // At most one sheet is held: an earlier one is given back before the next is taken. The new
    // sheet has to be in use before the next sprite is created, because that sprite's frame comes
    // from it.
    if (!sheet_.empty()) TMResource::shared()->unuseResource(sheet_);
    sheet_ = kt::cardgrowth::bigSheetOf(cardIndex);
    TMResource::shared()->useResource(sheet_);
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kt::cardgrowth::bigFrameOf(cardIndex));
    picture->setName("bigPicture");
    picture->setScale(1.2f);
    picture->setPosition(at.x, at.y - 20);
    addChild(picture, 1);
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("common_guangquan.png");
    ring->setPosition(picture->getPosition());
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 40)));
    addChild(ring, 1);

    engine::Sprite* gain = engine::Sprite::createWithSpriteFrameName("sj_tishudengjizengjiatishu.png");
    const engine::Size g = gain->getContentSize();
    gain->setPosition(at.x - g.width / 2, at.y - ph / 2 + 0.8f * g.height);
    addChild(gain, 1);
    const Json::Value& rows = KTStatic::shared()->table(KTTable::Bodyskill);
    // Levels count from 1 and rows from 0, so level 5 reads row 4. A level of 0 or less shows 0
    // without reading a row.
    const int tough = level > 0 ? kt::json::intAt(kt::json::element(rows, level - 1), "tough") : 0;
    // Two numbers, one 12 above and one 12 below the middle of the gain picture. With a picture
    // 100 wide and at.x 160, the picture sits at 110 and both numbers at 190.
    for (auto [text, dy, name] : {std::tuple{level, 12.f, "newLevel"}, std::tuple{tough, -12.f, "newValue"}}) {
        engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(text), kFont, 12);
        label->setColor(kBlack);
        label->setName(name);
        label->setPosition(gain->getPositionX() + 0.8f * g.width, gain->getPositionY() + dy);
        addChild(label, 1);
    }
    // Only the panel picture drops by 10. The other parts are children of the popup, so they stay
    // where they were put.
    if (P) P->setPositionY(P->getPositionY() - 10);
    return true;
}
