/*
 * Builds the gate panel from a table of eight rows and opens a help popup for a tapped gate. init
 * creates the open and the closed nodes of each gate once; updateEightInnerGates then only
 * switches their visibility from EightInnerGatesData, so it must run after the node arrays are
 * filled. One index, 0 to 7, ties it together: it is the table row, the array slot, the button tag
 * and the index given to the data. A tap carries that tag through showBtnDown into intWithType,
 * which puts the gate's texts on the popup's panel.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/KTEightInnerGatesLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/EightInnerGatesData.h"
#include "Classes/data/KTJson.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
const engine::Color3B kBlack(0, 0, 0);

// Positions are fractions of the panel's size and may fall outside 0 to 1: a nameX of 1.7 lies
// right of the panel, one of -0.7 left of it. Rotation and scaleX shape the line that starts at
// the gate.
struct Gate {
    const char* name;  // the word in the gate's picture names
    float x, y;        // gate place, fractions of the panel
    float rotation, scaleX;
    float nameX, nameY;
};
// The row order is the gate index used by the data, the tags and the tip ids, so moving a row
// would pair a picture with another gate's state.
const Gate kGatesTable[8] = {
    {"kai", 0.74f, 0.95f, 350, 0.5f, 1.7f, 1.0f},   {"xiu", 0.06f, 0.95f, 230, 0.6f, -0.7f, 1.14f},
    {"sheng", 0.35f, 0.8f, 180, 0.8f, -1.0f, 0.8f}, {"shang", 0.35f, 0.6f, 155, 1.0f, -1.0f, 0.4f},
    {"du", 0.35f, 0.4f, 25, 0.8f, 1.6f, 0.23f},     {"jing", 0.35f, 0.2f, 150, 0.8f, -0.88f, 0.01f},
    {"jin", 0.35f, 0.0f, 25, 0.7f, 1.4f, -0.13f},   {"si", 0.94f, 0.58f, 3, 0.5f, 1.7f, 0.57f},
};

// picture(0, "1.png") gives "bm_kai1.png". The suffix picks the open button (1), the closed one
// (2), the name (men) or the popup title (none). The index is not checked here, so callers must
// keep it within 0 to 7.
std::string picture(int gate, const char* suffix) { return std::string("bm_") + kGatesTable[gate].name + suffix; }

engine::LabelTTF* black(const std::string& text, float size) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setColor(kBlack);
    return label;
}

}  // namespace

KTEightInnerGatesLayer* KTEightInnerGatesLayer::create() {
    return engine::createAutoreleased<KTEightInnerGatesLayer>();
}

bool KTEightInnerGatesLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/EightInnerGates.plist");
    const Frame f = frame();
    const float W = f.w, H = f.h;
    engine::Sprite* background = engine::Sprite::create("setSquadBg.png");
    background->setAnchorPoint(engine::Vec2(0.5f, 0));
    background->setPosition(W / 2, f.bottomH);
    addChild(background);
    engine::Sprite* info = engine::Sprite::createWithSpriteFrameName("bm_xinxi.png");
    info->setAnchorPoint(engine::Vec2(0, 0));
    // The anchor is the bottom left corner, so taking off the height puts the picture's top edge
    // at H.
    info->setPosition(0, H - info->getContentSize().height);
    addChild(info);
    engine::Sprite* glow = engine::Sprite::create("publicEffect03.png");
    glow->setPosition(W / 2, 0.43f * H);
    addChild(glow);
    _drawCloseBtn();
    engine::Sprite* pattern = engine::Sprite::createWithSpriteFrameName("bm_beijingdiwen2.png");
    pattern->setPosition(W / 2, 0.43f * H);
    addChild(pattern);
    gatePanel = engine::Sprite::createWithSpriteFrameName("bm_xian.png");
    gatePanel->setName("gates");
    gatePanel->setPosition(pattern->getPositionX() + 20, pattern->getPositionY());
    addChild(gatePanel, 1);
    const engine::Size p = gatePanel->getContentSize();
    // The nodes are children of gatePanel, so places are in its own coordinates: on a panel 200 by
    // 300, gate 0 (0.74, 0.95) stands at (148, 285).
    for (int i = 0; i < kGates; ++i) {
        const Gate& g = kGatesTable[i];
        const engine::Vec2 at(g.x * p.width, g.y * p.height);
        engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("bm_jinxian.png");
        // With the anchor on the left end, the line turns around the gate and scaleX stretches it
        // away from there; a centred anchor would pull it off the gate.
        line->setAnchorPoint(engine::Vec2(0, 0.5f));
        line->setPosition(at);
        line->setRotation(g.rotation);
        line->setScaleX(g.scaleX);
        line->setVisible(false);
        gatePanel->addChild(line);
        gateLines[i] = line;
        openButtons[i] = TMButton::buttonWithSpriteFrameName(
            picture(i, "1.png"), 0, this, engine::selector(&KTEightInnerGatesLayer::showBtnDown), 0.9f);
        openButtons[i]->setPosition(at);
        // showBtnDown learns the gate from this tag alone, so the open and the closed button of a
        // gate must carry the same one.
        openButtons[i]->setTag(i);
        openButtons[i]->setName("open" + std::to_string(i));
        openButtons[i]->setVisible(false);
        gatePanel->addChild(openButtons[i], 1);
        engine::Node* ring = BoFlash::create("bamen_quanquan");
        // An empty node stands in when the flash can't be created, so rings[i] is never null and
        // updateEightInnerGates needs no check. The cast below skips the animation for it.
        if (!ring) ring = engine::Node::create();
        if (auto* flash = dynamic_cast<BoFlash*>(ring)) flash->playTo("play", true);
        ring->setPosition(at);
        ring->setVisible(false);
        gatePanel->addChild(ring, 2);
        rings[i] = ring;
        closedButtons[i] = TMButton::buttonWithSpriteFrameName(
            picture(i, "2.png"), 0, this, engine::selector(&KTEightInnerGatesLayer::showBtnDown), 0.9f);
        closedButtons[i]->setPosition(at);
        closedButtons[i]->setTag(i);
        closedButtons[i]->setName("closed" + std::to_string(i));
        gatePanel->addChild(closedButtons[i], 1);
        engine::Sprite* name = engine::Sprite::createWithSpriteFrameName(picture(i, "men.png"));
        name->setPosition(g.nameX * p.width, g.nameY * p.height);
        gatePanel->addChild(name);
    }
    // Must follow the loop, since it uses all the array slots; it also gives the nodes hidden
    // above their first real state.
    updateEightInnerGates();
    return true;
}

// Each gate shows exactly one of its two buttons, and the line and ring go with the open one. It
// creates nothing, so it can be called again once init has run.
void KTEightInnerGatesLayer::updateEightInnerGates() {
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    for (int i = 0; i < kGates; ++i) {
        const bool open = gates->isOpenWithIndex(i);
        gateLines[i]->setVisible(open);
        openButtons[i]->setVisible(open);
        rings[i]->setVisible(open);
        closedButtons[i]->setVisible(!open);
    }
}

void KTEightInnerGatesLayer::showBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A null sender, or one that is not a node, has no tag to read, so the tap is dropped.
    if (!button) return;
    EightInnerGatesReadMe* help = EightInnerGatesReadMe::create();
    // The popup is made anew for each tap and filled before it goes on the game layer.
    help->intWithType(button->getTag());
    ScreenUI::instance()->addGameLayerChild(help);
}

// ---- the help panel ------------------------------------------------------------------------------

EightInnerGatesReadMe* EightInnerGatesReadMe::create() { return engine::createAutoreleased<EightInnerGatesReadMe>(); }

// No gate is known yet, so the texts are left to intWithType, which must be called afterwards.
bool EightInnerGatesReadMe::init() { return KTPopup::init(0); }

// Condition and effect tips alternate by gate: gate 0 uses 50696 and 50697, gate 3 uses 50702 and
// 50703.
std::string EightInnerGatesReadMe::conditionText(int gate) {
    EightInnerGatesData* gates = EightInnerGatesData::shared();
    const Json::Value values = gates->getConditionsValueWithIndex(gate);
    const int tip = 50696 + 2 * gate;
    auto value = [&](const char* key) { return std::to_string(kt::json::intAt(values, key)); };
    // The type decides which keys are read. Type 2 passes two values, and their order must match
    // the places in the tip's text; a type other than 1 or 2 is shown as a VIP level condition.
    switch (gates->getConditionsTypeWithIndex(gate)) {
    case 1: return kt::cardgrowth::tipText(tip, {value("userlevel")});
    case 2: return kt::cardgrowth::tipText(tip, {value("heroNum"), value("traninglevel")});
    default: return kt::cardgrowth::tipText(tip, {value("viplevel")});
    }
}

std::string EightInnerGatesReadMe::effectText(int gate) {
    return kt::cardgrowth::tipText(50697 + 2 * gate,
                                   {std::to_string(EightInnerGatesData::shared()->getEffectValueWithIndex(gate))});
}

// Call it once per popup: it adds its children without removing earlier ones. A gate out of range
// returns before yellowPanel is set, and ccTouchBegan then leaves touches to KTPopup.
void EightInnerGatesReadMe::intWithType(int gate) {
    if (gate < 0 || gate >= KTEightInnerGatesLayer::kGates) return;
    yellowPanel = panel;
    if (!yellowPanel) return;
    yellowPanel->setName("helpPanel");
    const engine::Size p = yellowPanel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(picture(gate, ".png"));
    title->setName("title");
    title->setPosition(0.5f * p.width, 0.85f * p.height);
    yellowPanel->addChild(title);
    engine::LabelTTF* conditionCaption = black(kt::cardgrowth::tipText(51403), 14);
    conditionCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    conditionCaption->setPosition(0.1f * p.width, 0.75f * p.height);
    yellowPanel->addChild(conditionCaption);
    engine::LabelTTF* effectCaption = black(kt::cardgrowth::tipText(51404), 14);
    effectCaption->setAnchorPoint(engine::Vec2(0, 0.5f));
    effectCaption->setPosition(0.1f * p.width, 0.5f * p.height);
    yellowPanel->addChild(effectCaption);
    // Both texts are anchored at the top left and hang down from their height, just under their
    // captions: 0.7 below the caption at 0.75, and 0.45 below the one at 0.5.
    for (auto [text, y, name] :
         {std::tuple{conditionText(gate), 0.7f, "condition"}, std::tuple{effectText(gate), 0.45f, "effect"}}) {
        engine::LabelTTF* label = black(text, 12);
        label->setName(name);
        label->setDimensions(engine::Size(0.7f * p.width, 0));
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setPosition(0.15f * p.width, y * p.height);
        yellowPanel->addChild(label);
    }
    engine::LabelTTF* note =
        black(kt::cardgrowth::tipText(51405) + "\xEF\xBC\x9A" + kt::cardgrowth::tipText(50715), 12);
    note->setName("note");
    note->setDimensions(engine::Size(0.7f * p.width, 0));
    note->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Shares the left edge of the captions, 0.1 of the width, not the deeper indent of the two
    // texts above.
    note->setPosition(effectCaption->getPositionX(), 0.25f * p.height);
    yellowPanel->addChild(note);
    _drawCloseBtn();
}

bool EightInnerGatesReadMe::ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) {
    if (yellowPanel) {
        // boundingBox is given in the parent's coordinates, so the touch is converted to the
        // parent's space and not to the panel's own.
        const engine::Vec2 at = yellowPanel->getParent()->convertToNodeSpace(touch->getLocation());
        if (!yellowPanel->boundingBox().containsPoint(at)) {
            onClose();
            // The touch is still claimed while the popup closes, and the base class does not get
            // it.
            return true;
        }
    }
    return KTPopup::ccTouchBegan(touch, event);
}
