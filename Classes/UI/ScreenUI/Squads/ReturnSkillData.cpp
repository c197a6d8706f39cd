/*
 * Applies the server's replies to skill and sage-art re-rolls to the player's record and sends the
 * two keep requests. Sending queues the card id, and the matching reply takes one id off that
 * queue, so send and reply must stay paired. Handlers check the reply's length before reading,
 * then write through ReturnBaseData, so a short reply leaves the record unchanged.
 */
#include "Classes/UI/ScreenUI/Squads/ReturnSkillData.h"

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::json::element;
using kt::json::member;

bool hasInts(const TMInputStream* s, unsigned int n) {
    // An int takes 4 bytes here, so a reply with two values needs 8 unread bytes.
    return s && !s->isOverrun() && s->getLength() - s->getIndex() >= 4 * n;
}

// The owned card's entry, or null when the card is not owned.
Json::Value* ownedCard(int cardId) {
    ReturnBaseData* record = ReturnBaseData::instance();
    // Ownership is tested through the const view, so a card that is not owned leaves before
    // editEntry opens the record for writing.
    const ReturnBaseData* reader = record;
    if (!member(member(reader->getBaseDataJson(), "cardListJson"), cardId).isObject()) return nullptr;
    return &record->baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
}

int takeFront(KTKeptRequests<int>& kept, int fallback) {
    // The fallback is returned when take writes no id.
    int id = fallback;
    kept.take(id);
    return id;
}

}  // namespace

bool ReturnSkillData::init() {
    magicCardId = 0;
    washMagicId = 0;
    return true;
}

void ReturnSkillData::setNewSkillHandler(const KTDelegateLife* owner, std::function<void(int)> handler) {
    // A null owner clears both token and handler.
    handlerLife_ = owner ? owner->lifeToken() : std::weak_ptr<int>();
    handler_ = owner ? std::move(handler) : nullptr;
}

void ReturnSkillData::sendKeep() {
    keptForKeep.keep(skillCardId);
    KTServerProtocol::sendProtocol_hv(skillCardId);
}

void ReturnSkillData::sendMagicKeep() {
    keptForMagicKeep.keep(magicCardId);
    KTServerProtocol::sendProtocol_1j(magicCardId);
}

void ReturnSkillData::dropKeptRequests() {
    keptForKeep.clear();
    keptForMagicKeep.clear();
}

bool ReturnSkillData::returnSkillChangeData(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    const int newSkill = s->readInt();
    const int gold = s->readInt();
    if (handler_ && !handlerLife_.expired()) {
        // The copy lets the handler replace or clear handler_ while it runs.
        auto handler = handler_;
        handler(newSkill);
    }
    ReturnBaseData* record = ReturnBaseData::instance();
    // Worked out before setGold overwrites the old balance: 5000 held and 4200 in the reply gives
    // 800 spent.
    const float spent = static_cast<float>(static_cast<double>(record->getGold()) - gold);
    KTStatic::statisticsGold2("技能改变", spent, 1, 1);
    record->setGold(gold);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    return true;
}

bool ReturnSkillData::returnSkillUpdateData(TMInputStream* s) {
    // Taken before the length check, so a cut reply still uses up its entry and the next reply
    // meets its own card.
    const int cardId = takeFront(keptForKeep, skillCardId);
    if (!hasInts(s, 3)) return false;
    const int skill = s->readInt();
    const int pending = s->readInt();
    const int slot = s->readInt();
    // Slot 1 writes skill0, any other value skill1.
    if (Json::Value* card = ownedCard(cardId)) {
        (*card)["tmpSkill"] = pending;
        (*card)[slot == 1 ? "skill0" : "skill1"] = skill;
    }
    TMMessageManager::shared()->postMessage(kt::msg::kSkillsChangedOrSquadSwitched);
    return true;
}

bool ReturnSkillData::returnCancel(TMInputStream* s) {
    if (!hasInts(s, 1)) return false;
    // This reply names its card, so no queue is involved.
    if (Json::Value* card = ownedCard(s->readInt())) (*card)["tmpSkill"] = 0;
    return true;
}

bool ReturnSkillData::washMagicSuccess(TMInputStream* s) {
    if (!hasInts(s, 2)) return false;
    const int gold = s->readInt();
    const int value = s->readInt();
    Json::Value delta(Json::objectValue);
    delta["gold"] = gold;
    ReturnBaseData::instance()->updatePlayer(delta, false);
    washMagicId = value;
    return true;
}

bool ReturnSkillData::changeMagicSuccess(TMInputStream* s) {
    const int cardId = takeFront(keptForMagicKeep, magicCardId);
    if (!hasInts(s, 2)) return false;
    const int slot = s->readInt();
    const int value = s->readInt();
    Json::Value* card = ownedCard(cardId);
    // The sign test precedes the cast, as a negative slot would become a huge index.
    if (card && (*card)["card_magic"].isArray() && slot >= 0 &&
        static_cast<Json::ArrayIndex>(slot) < (*card)["card_magic"].size())
        (*card)["card_magic"][static_cast<Json::ArrayIndex>(slot)] = value;
    return true;
}

Json::Value ReturnSkillData::getUpdateSkillJson(int heroId) {
    Json::Value groups(Json::arrayValue);
    const Json::Value& list = member(KTStatic::shared()->getHeroJson(heroId), "updatedSkills");
    const int n = list.isArray() ? static_cast<int>(list.size()) : 0;
    for (int i = 0; i < n; ++i) {
        // Entries 0 to 3 share group 0 and entry 4 starts group 1; indexing past the end adds a
        // null, made an array below.
        Json::Value& group = groups[static_cast<Json::ArrayIndex>(i / 4)];
        if (!group.isArray()) group = Json::Value(Json::arrayValue);
        group.append(element(element(list, i), 0));
    }
    engine::log("returnJson %s", groups.toStyledString().c_str());
    return groups;
}
