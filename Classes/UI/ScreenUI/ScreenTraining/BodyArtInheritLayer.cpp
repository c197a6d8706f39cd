/*
 * Fills in the body-art side of a card-to-card transfer whose general flow sits in
 * CardTransferLayer: which value is moved, where its cap lies, how much arrives and what is drawn
 * beside the cards. The two chosen ids live in the shared ReturnTrainingData, so a choice is
 * written there and updateLayer then redraws from it. The request reads the same two ids when it
 * is sent.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtInheritLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/BodyArtLayer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/UIFactory.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"

namespace {

using kt::json::intAt;

ReturnTrainingData* model() { return ReturnTrainingData::shared(); }

// The values are matched to the members of Look by position. Several neighbours are plain numbers,
// so two swapped entries would still compile and only show as a wrong text or offset.
const CardTransferLayer::Look kLook{
    "chuanchengbiaoti.png",      "chuanchengshuoming.png", "bodycost", 50864, "50877", 50877, 50878, 12, -20,
    kt::msg::kInheritCardChosen, kt::msg::kInherited};

// The level plate under a card back.
engine::Sprite* levelPlate(engine::Layer* panel, const engine::Node* back) {
    // The arithmetic takes the back's position as its centre: a back at y 200 with height 100 puts
    // the plate at 200 - 50 - 10 = 140.
    engine::Sprite* plate = engine::Sprite::create("squadCellBg02.png");
    plate->setPosition(back->getPositionX() - 3, back->getPositionY() - back->getContentSize().height / 2 - 10);
    panel->addChild(plate);
    return plate;
}

}  // namespace

BodyArtInheritLayer* BodyArtInheritLayer::create() { return engine::createAutoreleased<BodyArtInheritLayer>(); }

BodyArtInheritLayer::BodyArtInheritLayer() : CardTransferLayer(kLook) {}

// getBodyExp counts from zero, so a cap of level 5 reads entry 4, the experience at which level 5
// begins.
int BodyArtInheritLayer::capExpOf(const Json::Value& card) {
    return ReturnBaseData::instance()->getBodyExp(BodyArtLayer::capOf(card) - 1);
}

// These hand out references into the shared model, so an assignment through them changes the
// stored choice even though the methods are const.
int& BodyArtInheritLayer::sourceId() const { return model()->inheritSourceId; }
int& BodyArtInheritLayer::targetId() const { return model()->inheritTargetId; }

void BodyArtInheritLayer::chooseSource(int cardId) {
    // The id is stored before the redraw, which would otherwise still work from the former card.
    model()->inheritSourceId = cardId;
    updateLayer();
}

void BodyArtInheritLayer::chooseTarget(int cardId) {
    model()->inheritTargetId = cardId;
    updateLayer();
}

int BodyArtInheritLayer::valueOf(const Json::Value& card) const { return intAt(card, "toughExp"); }

int BodyArtInheritLayer::capOf(const Json::Value& card) const {
    // The panels take the star step their badge shows.
    Json::Value shown = card;
    // With a limit of 10 and a stored step of 12 the copy says 10, while the caller's card keeps
    // 12. For a card with renewals this changes nothing, since its cap does not depend on the star
    // step.
    const int most = kt::cardgrowth::configInt("randomSkill", "starStepMax");
    if (intAt(card, "starStep") > most) shown["starStep"] = most;
    return capExpOf(shown);
}

int BodyArtInheritLayer::previewFor(int source, int target, int cap) const {
    // The rate is a percentage: 80 becomes 0.8, so a source of 1000 offers 800 before cutToCap
    // limits it by the target's value and cap. The product is taken in float and widened
    // afterwards; other arithmetic could shift large previews by a few points.
    const float rate = static_cast<float>(kt::cardgrowth::configInt("inherit", "bodyrate")) / 100.0f;
    const long long gain = kt::clamped::toInt(static_cast<double>(static_cast<float>(source) * rate));
    return cutToCap(gain, target, cap);
}

void BodyArtInheritLayer::drawButtons(engine::Layer* panel, const engine::Node* back) {
    TMButton* inherit = TMButton::buttonWithSpriteFrameName(
        "chuanchenganniu.png", getTouchPriority(), this, engine::selector(&BodyArtInheritLayer::inheritBtnDown), 0.9f);
    inherit->setPosition(0.5f * GameLayer::instance()->winSize.width + 5,
                         back->getPositionY() - 0.22f * back->getContentSize().height);
    inherit->runAction(UIFactory::createHeartBeatAnimationAction());
    inherit->setName("inheritButton");
    panel->addChild(inherit, 3);
}

void BodyArtInheritLayer::drawExtras(engine::Layer* panel, const engine::Node* back, const Json::Value* card) {
    engine::Sprite* plate = levelPlate(panel, back);
    // An empty slot still gets its plate; only the level text needs a card.
    if (!card) return;
    const int level = ReturnBaseData::instance()->getBodyArtLevel(intAt(*card, "toughExp"));
    engine::LabelTTF* text =
        engine::LabelTTF::create(kt::cardgrowth::tipText(50879) + std::to_string(level), "FZYHJW.ttf", 12);
    text->setPosition(plate->getPosition());
    text->setName("bodyLevel");
    panel->addChild(text, 1);
}

// The slot height is not used here: the place depends on the back alone, 0.45 of its height above
// its position.
engine::Vec2 BodyArtInheritLayer::costSlotAt(const engine::Node* back, float) const {
    return engine::Vec2(0.5f * GameLayer::instance()->winSize.width + 5,
                        back->getPositionY() + 0.45f * back->getContentSize().height);
}

void BodyArtInheritLayer::openPicker(int kind) {
    BodyArtInheritSelect* picker = BodyArtInheritSelect::create();
    // A picker whose build failed is not pushed.
    if (!picker) return;
    // The picker learns which side it chooses for before it goes on screen.
    picker->initScreen(kind);
    ScreenUI::instance()->addScreenUiChild(picker);
}

// There is one way to inherit, so the kind is ignored. The source goes first; swapped arguments
// would reverse the transfer.
void BodyArtInheritLayer::send(int) { KTServerProtocol::sendProtocol_hx(sourceId(), targetId()); }

KTPopup* BodyArtInheritLayer::createRules() const { return BodyInheritDetailPopup::create(); }

BodyInheritDetailPopup* BodyInheritDetailPopup::create() {
    return engine::createAutoreleased<BodyInheritDetailPopup>();
}

bool BodyInheritDetailPopup::init() { return initRules({50871, 50872, 50873, 50874}); }
