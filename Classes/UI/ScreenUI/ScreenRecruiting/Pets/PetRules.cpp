/*
 * Answers questions about pets from two sources, the player's record for what is owned and the
 * static tables for what each level gives, and supplies the opening and closing steps shared by
 * the pet popups. Pets are addressed either by position in the record's list or by monster index,
 * and positionOf leads from the second to the first. A popup is opened with a backdrop and a
 * centred panel, and is taken off again through leavePopupStack.
 */
#include "Classes/UI/ScreenUI/ScreenRecruiting/Pets/PetRules.h"

#include <cmath>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMUtils.h"

namespace kt::pets {

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

// Hands out a reference into the record and no copy, so it should not be held across a change of
// the record.
const Json::Value& list() { return member(ReturnBaseData::instance()->readBaseDataJson(), "monsterListJson"); }

int count() { return list().isArray() ? static_cast<int>(list().size()) : 0; }

const Json::Value& at(int position) { return element(list(), position); }

// Gives the first match, or -1 when the player's list has no such pet.
int positionOf(int monsterIndex) {
    for (int i = 0; i < count(); ++i) {
        if (intAt(at(i), "monster_index") == monsterIndex) return i;
    }
    return -1;
}

bool isBorn(const Json::Value& pet) { return intAt(pet, "monster_level") > 0; }

// Needs both the switch and time left. The expiry second itself no longer counts: with an expiry
// of 1000 the skin is active at 999 and not at 1000.
bool isSkinActive(const Json::Value& pet) {
    return intAt(pet, "curSkin") == 1 &&
           ReturnBaseData::instance()->getCurrentServerTime() < intAt(pet, "skinExpiredTime");
}

std::string pictureFrame(int monsterIndex, bool skin) {
    return std::to_string(skin ? monsterIndex + kSkinOffset : monsterIndex) + "_big.png";
}

std::string pictureSheet(const std::string& frame) { return "TP/" + frame + ".plist"; }

const Json::Value& rows(int monsterIndex) { return KTStatic::shared()->getPetJson(monsterIndex); }

int rowCount(int monsterIndex) {
    return rows(monsterIndex).isArray() ? static_cast<int>(rows(monsterIndex).size()) : 0;
}

namespace {

double lastOf(const Json::Value& a) { return a.isArray() && a.size() > 0 ? kt::json::toDouble(a[a.size() - 1]) : 0; }

// Drops the sign and rounds to a whole number, so -12.6 becomes 13 with a full-width percent sign.
std::string percent(double v) {
    return TMSafeFormat("%.0f％", {static_cast<double>(std::fabs(static_cast<float>(v)))});
}

}  // namespace

// The template always comes from row 0, the numbers from the row asked for. With effect [5, 10]
// and skill [20, 3, 4.7] the fills are 10％, 20％, 3％ and 5％; for kThreeFillPet they are 10％, 20％
// and a plain 4, and the middle skill value is left out.
std::string effectText(int monsterIndex, int row, bool skin) {
    const std::string templ = kt::json::stringAt(element(rows(monsterIndex), 0), "subdescription");
    const Json::Value& r = element(rows(monsterIndex), row);
    const Json::Value& effect = member(r, skin ? "effect1" : "effect");
    const Json::Value& skill = member(r, skin ? "skillEffect1" : "skillEffect");
    auto skillAt = [&skill](int i) { return kt::json::toDouble(element(skill, i)); };
    std::vector<std::string> fills = {percent(lastOf(effect)), percent(skillAt(0))};
    if (monsterIndex == kThreeFillPet) {
        const double third = skillAt(2);
        // Converting a double outside the range of int is undefined, so a huge or non-finite value
        // becomes 0.
        const int whole = std::isfinite(third) && std::fabs(third) < 2e9 ? static_cast<int>(third) : 0;
        fills.push_back(std::to_string(whole));
    } else {
        fills.push_back(percent(skillAt(1)));
        fills.push_back(percent(skillAt(2)));
    }
    return TMStringFromFormat(templ, fills);
}

int rowExp(int monsterIndex, int row) { return intAt(element(rows(monsterIndex), row), "exp"); }

double lastEffect(int monsterIndex, int row, const char* key) {
    return lastOf(member(element(rows(monsterIndex), row), key));
}

int buildingLevel() { return ReturnBaseData::instance()->getCardData(6, "build_index", kPetHouse, "build_level"); }

void showAnimation(engine::Node* node) {
    // The node is hidden while its scale is set to zero, so it is not seen at full size first. It
    // then grows within 0.2 seconds and bounces to 1.1 and back in another 0.2.
    node->runAction(engine::Sequence::create(
        {engine::Hide::create(), engine::ScaleTo::create(0.f, 0.f), engine::Show::create(),
         engine::ScaleTo::create(0.2f, 1.f), engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.f)}));
}

engine::LayerColor* addBackdrop(engine::Node* parent) {
    const engine::Size win = GameLayer::instance()->winSize;
    auto* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    backdrop->setName("backdrop");
    // Starts fully transparent and darkens once the panel has grown to full size.
    backdrop->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeTo::create(0.1f, 150)}));
    parent->addChild(backdrop, -1);
    return backdrop;
}

engine::Sprite* openPanel(engine::Node* popup, const char* frame, bool animate) {
    addBackdrop(popup);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(frame);
    panel->setName("panel");
    panel->setPosition(popupCentre());
    popup->addChild(panel);
    if (animate) showAnimation(panel);
    return panel;
}

engine::Vec2 popupCentre() {
    const engine::Size win = GameLayer::instance()->winSize;
    return {win.width / 2, win.height / 2};
}

void leavePopupStack(engine::Layer* layer) {
    // The removal may release the last other reference, and the layer is still used afterwards.
    // The final check covers a layer that the hub did not remove, or no hub at all.
    const engine::RefPtr<engine::Layer> keep(layer);
    layer->setTouchEnabled(false);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(layer);
    if (layer->getParent()) layer->removeFromParentAndCleanup(true);
}

}  // namespace kt::pets
