// The strengthen screen's conversion mode: spare four- and five-star hero cards turned
// into the potential of a chosen card. Its sums, its button, its alerts and the re-open
// after the reply.
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "framework/TMUtils.h"

void ScreenHone::addConversionValues(const Json::Value&) {}

void ScreenHone::drawConversionInfo() {
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(51074),
                           std::vector<std::string>{std::to_string(selectedIds.size()), std::to_string(attackValue),
                                                    std::to_string(defenseValue)});
    showInfo(text);
}

void ScreenHone::transferBtnDown(engine::Object*) {
    if (KTStatic::finalJson(selectedIds).empty()) return ReturnCommandData::toastTip(51066);
}

bool ScreenHone::conversionAlert(MyAlertView*) { return false; }

void ScreenHone::onActivationSuccess(engine::Object*) {
    if (mode != 2) return;
    const int cardId = kt::json::intAt(target, "card_id");
    reopen(2, ReturnBaseData::instance()->getCardJson(2, cardId), false, 2, false);
}
