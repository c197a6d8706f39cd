/*
 * Builds the help panels on one shared base: the base init makes the backdrop and the yellow
 * panel, and each subclass then adds its title picture and tip texts through one of two layout
 * helpers. The rich helper hangs its texts on the yellow panel, the plain one on the layer itself,
 * so their coordinates differ. Entering the scene plays the pop-in, and the end of a touch removes
 * the panel through ScreenUI.
 */
#include "Classes/UI/ScreenUI/ScreenGem/KTGemReadmeView.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "framework/TMComplexLabel.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

}  // namespace

bool KTGemReadmeView::init() {
    if (!TMLayer::init()) return false;
    setTouchEnabled(true);
    setIsSwallowTouch(true);
    const engine::Size win = GameLayer::instance()->winSize;
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    dim->setName("dim");
    // Starts fully transparent and waits out the 0.2 seconds in which the layer grows to full
    // size, then darkens.
    dim->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    addChild(dim);
    engine::Sprite* dark = engine::Sprite::create("bg_dark.png");
    dark->setPosition(win.width / 2, win.height / 2);
    addChild(dark);
    yellowPanel = engine::Sprite::create("bg_yellow.png");
    yellowPanel->setPosition(dark->getPosition());
    yellowPanel->setName("panel");
    addChild(yellowPanel);
    return true;
}

void KTGemReadmeView::onEnter() {
    TMLayer::onEnter();
    // Stopping old actions lets a panel that enters again start its pop from the beginning. It is
    // hidden until its scale is 0, so it does not flash at full size first.
    stopAllActions();
    runAction(engine::Sequence::create({engine::Hide::create(), engine::ScaleTo::create(0, 0), engine::Show::create(),
                                        engine::ScaleTo::create(0.2f, 1), engine::ScaleTo::create(0.1f, 1.1f),
                                        engine::ScaleTo::create(0.1f, 1)}));
}

void KTGemReadmeView::ccTouchEnded(engine::Touch*, engine::TouchEvent*) {
    ScreenUI::instance()->removeGameLayerChild(this);
}

void KTGemReadmeView::addRichTexts(const char* titlePicture, const std::vector<int>& tips) {
    // Title and texts are children of the yellow panel, so all positions here are in the panel's
    // own space.
    const engine::Size panel = yellowPanel->getContentSize();
    title = engine::Sprite::create(titlePicture);
    title->setPosition(panel.width / 2, panel.height);
    yellowPanel->addChild(title);
    const float top = title->getPositionY() - title->getContentSize().height / 2 - 5;
    float sum = 0;
    for (int id : tips) {
        TMComplexLabel* text =
            TMComplexLabel::labelTTFWithText(tip(id), kFont, 12, 0.7f * panel.width, kBlack, "normal", 0, {});
        text->setAnchorPoint(engine::Vec2(0, 0));
        // The anchor is the bottom left corner, so a text's own height is added before it is
        // placed. Heights of 30 and 40 put the bottoms 54 and 118 below top, with a gap of 24
        // above each text.
        sum += static_cast<float>(text->getHeight()) + 24;
        text->setPosition(50, top - sum);
        text->setName(std::to_string(id));
        yellowPanel->addChild(text);
        texts.push_back(text);
    }
}

void KTGemReadmeView::addPlainTexts(const char* titlePicture, const std::vector<int>& tips) {
    title = engine::Sprite::create(titlePicture);
    title->setPosition(yellowPanel->getPositionX(), yellowPanel->getPositionY() + 170);
    addChild(title);
    // Layer coordinates, measured from the title, since these texts are not children of the panel.
    engine::Vec2 at(title->getPositionX() - 120, title->getPositionY() - 60);
    for (int id : tips) {
        engine::LabelTTF* text =
            engine::LabelTTF::create(tip(id), kFont, 14, engine::Size(250, 0), engine::TextHAlignment::Left);
        text->setColor(kBlack);
        text->setAnchorPoint(engine::Vec2(0, 1));
        text->setPosition(at);
        text->setName(std::to_string(id));
        addChild(text);
        texts.push_back(text);
        // The anchor is the top left corner, so the next text starts 15 below this one's bottom: a
        // text at 300 that is 34 high puts the next at 251.
        at.y = text->getPositionY() - text->getContentSize().height - 15;
    }
}

bool KTGemCompositeReadmeView::init() {
    // The base init must run first, because the layout helpers need yellowPanel.
    if (!KTGemReadmeView::init()) return false;
    addRichTexts("bs_baoshihechengshuoming.png", {50411, 50412, 50413, 50518, 50898});
    return true;
}

bool KTGemFuseReadmeView::init() {
    if (!KTGemReadmeView::init()) return false;
    addRichTexts("rongheshuomingzi.png", {50899, 50900, 50901, 50902, 50904});
    return true;
}

bool KTGemInlayReadmeView::init() {
    if (!KTGemReadmeView::init()) return false;
    addPlainTexts("bs_xiangqianshuoming.png", {50419, 50420, 50421});
    return true;
}

bool KTGemRecastReadmeView::init() {
    if (!KTGemReadmeView::init()) return false;
    addPlainTexts("bs_chongzhuchacaoshuoming.png", {50416, 50417, 50418});
    return true;
}
