#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"

#include <string>
#include <utility>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ChoiceSquadLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

using kt::json::intAt;
using kt::json::member;

// Smallest entries on the wire, so a hostile count never reserves more than the bytes left.
constexpr unsigned kCardBytes = 8 + 4 * 29;
constexpr unsigned kItemBytes = 8 + 4 * 4;
constexpr unsigned kGemBytes = 20;
constexpr unsigned kPetBytes = 56;
constexpr int kGroups = 6;

std::string cardKey(int group) { return "card_pos" + std::to_string(group); }
std::string propsKey(int group) { return "props_pos" + std::to_string(group); }

int positionIn(const Json::Value& entry, const std::string& key) { return intAt(entry, key.c_str()); }

// Makes `entry` an object whose members are all null, its nodes kept for the reader to
// write over: the data of an earlier reply is used again instead of freed and made anew.
void blankEntry(Json::Value& entry) {
    if (!entry.isObject()) {
        entry = Json::Value(Json::objectValue);
        return;
    }
    for (Json::Value& m : entry) m = Json::Value();
}

// Drops what an earlier reply left and this one did not write: the readers write no nulls.
void dropBlanks(Json::Value& entry) {
    // The names stay in their members until each is removed.
    std::vector<std::pair<const char*, const char*>> blank;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (!it->isNull()) continue;
        const char* end = nullptr;
        const char* name = it.memberName(&end);
        blank.emplace_back(name, end);
    }
    Json::Value removed;
    for (const auto& [name, end] : blank) entry.removeMember(name, end, &removed);
}

// doc[key] as an array of n entries; the entries already there stay, to be written over.
Json::Value& listOf(Json::Value& doc, const char* key, unsigned n) {
    Json::Value& list = doc[key];
    if (!list.isArray()) list = Json::Value(Json::arrayValue);
    list.resize(n);
    return list;
}

// doc[key] read as a list over the one an earlier reply left there: a count, then each
// entry's index and its body from `readBody`, written over the entry at its place with what
// the body does not write dropped; false once the reply runs out.
template <class ReadBody>
bool readListOver(TMInputStream* s, Json::Value& doc, const char* key, unsigned smallestEntry, ReadBody readBody) {
    const unsigned n = s->readCount(smallestEntry);
    Json::Value& list = listOf(doc, key, n);
    for (unsigned i = 0; i < n; ++i) {
        s->readInt();
        Json::Value& entry = list[i];
        blankEntry(entry);
        readBody(entry);
        if (s->isOverrun()) return false;
        dropBlanks(entry);
    }
    return true;
}

// Reads the reply into `others`, writing over what an earlier reply left there; false
// for a cut reply (`others` is then half written).
bool readOthers(TMInputStream* s, Json::Value& others, int& group) {
    if (!others.isObject()) others = Json::Value(Json::objectValue);
    others["id"] = s->readInt();
    others["level"] = s->readInt();
    others["name"] = s->readString();
    group = s->readInt();
    s->readInt();
    const auto readCard = [s](Json::Value& card) {
        card["card_id"] = s->readInt();
        ReturnBaseData::updateCard(card, s);
    };
    const auto readItem = [s](Json::Value& item) {
        item["props_id"] = s->readInt();
        ReturnBaseData::updateItem(item, s);
    };
    if (!readListOver(s, others, "cardListJson", kCardBytes, readCard) ||
        !readListOver(s, others, "propsListJson", kItemBytes, readItem))
        return false;
    Json::Value& gems = others["gemListJson"] = Json::Value(Json::objectValue);
    for (unsigned i = 0, n = s->readCount(kGemBytes); i < n && !s->isOverrun(); ++i) {
        s->readInt();
        const int id = s->readInt();
        Json::Value& gem = gems[kt::json::key(id)] = Json::Value(Json::objectValue);
        gem["gem_id"] = id;
        gem["gem_itemid"] = s->readInt();
        gem["gem_pos"] = s->readInt();
        gem["gem_index"] = s->readInt();
    }
    // The buildings reader writes over a list in place and keeps what lies past its count.
    others["buildListJson"] = Json::Value(Json::arrayValue);
    ReturnBaseData::parseBuildingsData(others, s);
    const auto readPet = [s](Json::Value& pet) {
        for (const char* key : {"monster_id", "monster_index", "monster_level", "monster_exp", "monster_pos0",
                                "monster_pos1", "monster_pos2", "monster_pos3", "monster_pos4", "monster_pos5"})
            pet[key] = s->readInt();
        const unsigned k = s->readCount(4);
        pet["monster_splitsNum"] = static_cast<int>(k);
        Json::Value& splits = pet["monster_splits"] = Json::Value(Json::arrayValue);
        for (unsigned j = 0; j < k; ++j) splits.append(s->readInt());
        pet["curSkin"] = s->readInt();
        pet["skinExpiredTime"] = s->readInt();
    };
    return readListOver(s, others, "monsterListJson", kPetBytes, readPet) && !s->isOverrun();
}

}  // namespace

bool ReturnChoiceSquadData::readOthersInto(TMInputStream* s, Json::Value& others, int& group) {
    others = Json::Value(Json::objectValue);
    return s && readOthers(s, others, group);
}

void ReturnChoiceSquadData::installViewedSquadSource() {
    ReturnBaseData::setViewedSquadSource([] {
        ReturnChoiceSquadData* m = ReturnChoiceSquadData::existing();
        if (!m || !m->squadJson.isObject()) return ReturnBaseData::ViewedSquad{};
        return ReturnBaseData::ViewedSquad{&m->squadJson, m->viewedGroup};
    });
}

bool ReturnChoiceSquadData::readReply(TMInputStream* s) {
    if (!s) return false;
    int group = 0;
    if (!readOthers(s, recycled, group)) {
        engine::log("reply \"ct\" cut short: the viewed squad stays as it was");
        return false;
    }
    othersData.swap(recycled);
    viewedGroup = group;
    // The data this reply replaces, with the lists the view held, is what the next reply
    // writes over.
    for (const char* list : {"propsListJson", "gemListJson", "monsterListJson"}) recycled[list].swap(squadJson[list]);

    squadJson = Json::Value(Json::objectValue);
    for (const char* key : {"id", "level", "name"}) squadJson[key] = othersData[key];
    Json::Value& members = squadJson["cardListJson"] = Json::Value(Json::arrayValue);
    secondCardsJson = Json::Value(Json::objectValue);
    Json::Value& second = secondCardsJson["cardListJson"] = Json::Value(Json::arrayValue);
    const std::string key = cardKey(viewedGroup);
    for (const Json::Value& card : othersData["cardListJson"]) {
        const int p = positionIn(card, key);
        if (p >= 1 && p <= 99) {
            members.append(card);
        } else if (p >= 101) {
            second.append(card);
        }
    }

    secondHeroes.clear();
    for (Json::ArrayIndex i = 0; i < second.size(); ++i) secondHeroes.emplace_back(static_cast<int32_t>(i), second[i]);

    totalAttack = 0;
    totalDefence = 0;
    viewedHeroes.clear();
    ReturnBaseData::instance()->calculateAttackAndDefense(othersData, viewedHeroes, totalAttack, totalDefence, key,
                                                          propsKey(viewedGroup), true);
    // The pieces, gems and pets move to the view's data once the power is worked out:
    // nothing reads them from the received data afterwards, and copies of a few hundred
    // entries were most of what the reply cost beyond reading it.
    for (const char* list : {"propsListJson", "gemListJson", "monsterListJson"}) {
        squadJson[list] = std::move(othersData[list]);
        othersData[list] = Json::Value(Json::arrayValue);
    }
    return true;
}

bool ReturnChoiceSquadData::returnChoiceSquadDataSuccess(TMInputStream* s) {
    if (!readReply(s)) return false;
    ChoiceSquadLayer::openOn(this);
    return true;
}

const KTHero* ReturnChoiceSquadData::heroAt(int position) const {
    if (viewedGroup < 0 || viewedGroup >= kGroups) return nullptr;
    const KTHero* found = nullptr;
    for (const KTHero& h : viewedHeroes) {
        if (h.cardPos[viewedGroup] == position) found = &h;
    }
    return found;
}

bool ReturnChoiceSquadData::isHeroSkillActivated(int cardId, int bond) const {
    for (const Json::Value& card : member(squadJson, "cardListJson")) {
        if (intAt(card, "card_id") != cardId) continue;
        const KTHero* hero = heroAt(positionIn(card, cardKey(viewedGroup)));
        if (!hero) return false;
        const Json::Value& bonds = member(KTStatic::shared()->getHeroJson(intAt(card, "card_index")), "skill0");
        const Json::Value& condition = kt::json::element(kt::json::element(bonds, bond), 1);
        ReturnBaseData* record = ReturnBaseData::instance();
        return record->isHeroSkillActivated(*hero, condition, member(squadJson, "monsterListJson"), viewedHeroes,
                                            true) ||
               record->isTeamHeroSkillActivated(*hero, condition, viewedHeroes, secondHeroes);
    }
    return false;
}

void ReturnChoiceSquadData::getHeroTotalAttackAndDefense(int cardId, int& attack, int& defense) const {
    attack = 0;
    defense = 0;
    int p = 0;
    for (const Json::Value& card : member(othersData, "cardListJson")) {
        if (intAt(card, "card_id") == cardId) {
            p = positionIn(card, cardKey(viewedGroup)) % 100;
            break;
        }
    }
    if (const KTHero* hero = p > 0 ? heroAt(p) : nullptr) {
        attack = hero->finalAtk;
        defense = hero->finalDef;
    }
}

int ReturnChoiceSquadData::getTotalBodyArtValue(int cardId) const {
    for (const Json::Value& card : member(othersData, "cardListJson")) {
        if (intAt(card, "card_id") == cardId) {
            Json::Value copy = card;
            return static_cast<int>(ReturnBaseData::instance()->getTotalBodyArtValue(copy));
        }
    }
    return 0;
}
