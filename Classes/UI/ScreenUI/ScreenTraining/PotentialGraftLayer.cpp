/*
 * Supplies the graft's own parts to CardTransferLayer: where the chosen ids are kept, how points,
 * cap and preview are worked out, where buttons and cost slot stand, and which request is sent.
 * Both ids live in the shared ReturnTrainingData, and a new choice is stored there before
 * updateLayer redraws. The two buttons go through the base's checkAndSend, with 0 for attack and 1
 * for defence, and that kind ends up in send.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialGraftLayer.h"

#include <cmath>

#include "Classes/UI/ScreenUI/ScreenTraining/CardPairSelect.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"

namespace {

using kt::json::intAt;

ReturnTrainingData* model() { return ReturnTrainingData::shared(); }

// Filled by position, so the values must keep the order of the fields in Look.
const CardTransferLayer::Look kLook{
    "yizhibiaoti.png",         "yizhishuoming.png", "traincost", 50865, "50876", 50876, 50866, 14, -30,
    kt::msg::kGraftCardChosen, kt::msg::kGrafted};

}  // namespace

PotentialGraftLayer* PotentialGraftLayer::create() { return engine::createAutoreleased<PotentialGraftLayer>(); }

PotentialGraftLayer::PotentialGraftLayer() : CardTransferLayer(kLook) {}

// Both sides count together: 30 attack and 12 defence points make 42.
int PotentialGraftLayer::pointsOf(const Json::Value& card) {
    return kt::clamped::add(intAt(card, "card_atk_plus"), intAt(card, "card_def_plus"));
}

int PotentialGraftLayer::graftCapOf(const Json::Value& card) {
    const int index = intAt(card, "card_index");
    double attack = 0, defense = 0;
    KTStatic::shared()->getHeroStaticAttackAndDefenseByLevel(index, intAt(card, "card_level"), attack, defense, 0);
    const double rate = KTStatic::shared()->getCardJsonByFloat(2, index, "freeRate");
    // The fraction is cut once, after the product: attack 250.5 plus defence 199.5 at a rate of
    // 0.25 is 112.5, so the cap is 112.
    return kt::clamped::toInt(std::trunc((attack + defense) * rate));
}

// Returns a reference into the shared model, so a caller can change the id through it even though
// the method is const.
int& PotentialGraftLayer::sourceId() const { return model()->graftSourceId; }
int& PotentialGraftLayer::targetId() const { return model()->graftTargetId; }

void PotentialGraftLayer::chooseSource(int cardId) {
    model()->graftSourceId = cardId;
    updateLayer();
}

void PotentialGraftLayer::chooseTarget(int cardId) {
    model()->graftTargetId = cardId;
    updateLayer();
}

int PotentialGraftLayer::previewFor(int source, int target, int cap) const {
    return ReturnTrainingData::calculationPotentialGraft(source, target, cap);
}

void PotentialGraftLayer::drawButtons(engine::Layer* panel, const engine::Node* back) {
    const float x = 0.5f * GameLayer::instance()->winSize.width + 5;
    TMButton* attack = TMButton::buttonWithSpriteFrameName(
        "yizhianniu2.png", getTouchPriority(), this, engine::selector(&PotentialGraftLayer::graftAtkBtnDown), 0.9f);
    attack->setPosition(x, back->getPositionY() + 0.45f * back->getContentSize().height - 10);
    attack->setName("graftAtkButton");
    panel->addChild(attack, 3);
    TMButton* defense = TMButton::buttonWithSpriteFrameName(
        "yizhianniu1.png", getTouchPriority(), this, engine::selector(&PotentialGraftLayer::graftDefBtnDown), 0.9f);
    // Two attack-button heights below the first button, which leaves a gap of one height when both
    // are equally tall.
    defense->setPosition(x, attack->getPositionY() - 2 * attack->getContentSize().height);
    defense->setName("graftDefButton");
    panel->addChild(defense, 3);
}

// Half the slot's height is added so that its bottom edge, not its centre, lies 0.4 of the back's
// height below the back's centre: back at 200 and 100 high, slot 30 high, gives 175.
engine::Vec2 PotentialGraftLayer::costSlotAt(const engine::Node* back, float slotHeight) const {
    return engine::Vec2(0.5f * GameLayer::instance()->winSize.width + 5,
                        back->getPositionY() - 0.4f * back->getContentSize().height + slotHeight / 2);
}

void PotentialGraftLayer::openPicker(int kind) {
    PotentialGraftSelect* picker = PotentialGraftSelect::create();
    // A picker whose build failed is not pushed.
    if (!picker) return;
    // The kind is set before the picker goes on the hub.
    picker->initScreen(kind);
    ScreenUI::instance()->addScreenUiChild(picker);
}

// The ids are read from the model at sending time, so the request carries the latest choice.
void PotentialGraftLayer::send(int kind) { KTServerProtocol::sendProtocol_hw(sourceId(), targetId(), kind); }

KTPopup* PotentialGraftLayer::createRules() const { return PotentialDetailPopup::create(); }

PotentialDetailPopup* PotentialDetailPopup::create() { return engine::createAutoreleased<PotentialDetailPopup>(); }

// Only the tip ids are chosen here; initRules builds the popup and decides whether init succeeds.
bool PotentialDetailPopup::init() { return initRules({50867, 50868, 50869, 50870}); }
