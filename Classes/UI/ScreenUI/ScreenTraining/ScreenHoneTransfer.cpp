// The strengthen screen's conversion mode: spare four- and five-star hero cards turned
// into the potential of a chosen card. Its sums, its button, its alerts and the re-open
// after the reply.
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyAlertView.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

ReturnPotentialData* potential() { return ReturnPotentialData::shared(); }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }

}  // namespace

// Adds one card's worth to the running totals: its quality picks the row of the table, entry 0 is
// attack and entry 1 defence. It never resets the totals, so calling it twice for a card counts
// that card twice. The sums are clamped instead of wrapping around.
void ScreenHone::addConversionValues(const Json::Value& card) {
    const int quality = ReturnBaseData::instance()->getCardQuality(intAt(card, "card_id"));
    const Json::Value& values = kt::json::element(
        kt::json::member(KTStatic::shared()->getConfigJson("potentialActivation"), "conversionValue"), quality);
    attackValue = kt::clamped::add(attackValue, kt::json::toInt(kt::json::element(values, 0)));
    defenseValue = kt::clamped::add(defenseValue, kt::json::toInt(kt::json::element(values, 1)));
}

void ScreenHone::drawConversionInfo() {
    // The values fill the tip in this order: number of cards, attack, defence.
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(51074),
                           std::vector<std::string>{std::to_string(selectedIds.size()), std::to_string(attackValue),
                                                    std::to_string(defenseValue)});
    showInfo(text);
}

// Checks run from cheapest to last question: something selected, room left on the target card,
// then whether the chosen side suits the hero. Nothing is sent from here; conversionAlert does
// that after the answer.
void ScreenHone::transferBtnDown(engine::Object*) {
    if (KTStatic::finalJson(selectedIds).empty()) return ReturnCommandData::toastTip(51066);
    const ReturnPotentialData* m = potential();
    const Json::Value& card = ReturnBaseData::instance()->getCardJson(2, m->potentialSelectId);
    double attack = 0, defense = 0;
    KTStatic::shared()->getHeroStaticAttackAndDefenseByLevel(intAt(card, "card_index"), intAt(card, "card_level"),
                                                             attack, defense, intAt(card, "renewal_times"));
    // The side raised is limited by the other stat.
    const int room = m->potentialChoice == 1 ? kt::clamped::sub(kt::clamped::toInt(attack), intAt(card, "trans_def"))
                                             : kt::clamped::sub(kt::clamped::toInt(defense), intAt(card, "trans_atk"));
    // At least 2 points of room are needed. With choice 1, attack 500 and trans_def 499 leave 1
    // and are refused; trans_def 498 leaves 2 and passes.
    if (room <= 1) return ReturnCommandData::toastTip(51062);
    const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(card, "card_index"));
    // Equal base stats count as favouring attack, so choice 1 (defence) then brings up the
    // warning. A hero with atk 80 and def 100 is warned about on choice 0 instead.
    const bool favoursDefence = intAt(hero, "atk") < intAt(hero, "def");
    if (favoursDefence && m->potentialChoice == 0) {
        MyAlertView::openMyAlertView("addValue", tip(51068).c_str(), this, "sure", "cancel");
    } else if (!favoursDefence && m->potentialChoice == 1) {
        MyAlertView::openMyAlertView("addValue", tip(51067).c_str(), this, "sure", "cancel");
    } else {
        MyAlertView::openMyAlertView("51075", tip(51075).c_str(), this, "sure", "cancel");
    }
}

// Returns true for either of the conversion's alerts, even a declined one, and false for an alert
// that isn't its own. Accepting "addValue" only opens the final question "51075"; accepting that
// one sends the request.
bool ScreenHone::conversionAlert(MyAlertView* alert) {
    if (!alert || (alert->alertTag != "addValue" && alert->alertTag != "51075")) return false;
    if (alert->pressedTag != 0) return true;
    if (alert->alertTag == "addValue") {
        MyAlertView::openMyAlertView("51075", tip(51075).c_str(), this, "sure", "cancel");
        return true;
    }
    ReturnPotentialData* m = potential();
    // The material ids are stored in the shared model before the request goes out, so they are
    // already there when the reply arrives.
    m->PotentialItemId = selectedIds;
    KTServerProtocol::sendProtocol_hj(m->potentialSelectId, selectedIds, m->potentialChoice);
    return true;
}

void ScreenHone::onActivationSuccess(engine::Object*) {
    if (mode != 2) return;
    // Only the id is taken from the old target; the card is looked up again so that the screen
    // reopens on what the record holds now.
    const int cardId = kt::json::intAt(target, "card_id");
    reopen(2, ReturnBaseData::instance()->getCardJson(2, cardId), false, 2, false);
}
