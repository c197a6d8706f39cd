/*
 * Applies a confirmed rebirth: the reply names no card, so takeSent supplies it, and the card's
 * style, its rebirth count and the player's gold are then written.
 */
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnRenewalData.h"

#include "Classes/UI/ScreenUI/ScreenTraining/GrowthReplies.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/TMStream.h"

int ReturnRenewalData::takeSent() {
    int id = renewalSelectId;
    // id keeps the chosen card unless a sent one waits to replace it.
    sent_.take(id);
    return id;
}

bool ReturnRenewalData::renewalSuss(TMInputStream* s) {
    if (!kt::growth::hasInts(s, 3)) return false;
    const int cardId = takeSent();
    const int gold = s->readInt();
    const int style = s->readInt();
    const int times = s->readInt();
    ReturnBaseData* record = ReturnBaseData::instance();
    const Json::Value& cards =
        kt::json::member(static_cast<const ReturnBaseData*>(record)->getBaseDataJson(), "cardListJson");
    // A card no longer owned is skipped, but the gold is still updated.
    if (kt::json::member(cards, cardId).isObject()) {
        Json::Value& card = record->baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
        card["card_style"] = style;
        card["renewal_times"] = times;
    }
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    record->updatePlayer(delta, false);
    return true;
}
