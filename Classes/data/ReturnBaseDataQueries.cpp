// Small questions about owned things and small edits of them. Lookups never create
// entries: the record is only written where an owned entry is changed.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

using kt::json::intAt;
using kt::json::member;

namespace {

bool isBagKind(int kind) { return kind == 0 || kind == 1 || kind == 4 || kind == 33; }

const char* arrayListOf(int kind) { return kind == 3 ? "monsterListJson" : kind == 6 ? "buildListJson" : nullptr; }

const char* boxName(int kind) { return kind == 0 ? "copper" : kind == 1 ? "silver" : kind == 2 ? "gold" : nullptr; }

}  // namespace

// ---- generic entry access -------------------------------------------------------------

int ReturnBaseData::getCardData(int kind, const char* matchKey, int value, const char* field) const {
    if (!matchKey || !field) return 0;
    if (isBagKind(kind) || kind == 2 || kind == 9) {
        const Json::Value& list = member(baseDataJson, mapKeyOf(kind));
        if (std::string(matchKey) == idKeyOf(kind)) return intAt(member(list, value), field);
        if (!list.isObject()) return 0;
        for (const Json::Value& entry : list) {
            if (kt::json::has(entry, matchKey) && intAt(entry, matchKey) == value) return intAt(entry, field);
        }
        return 0;
    }
    if (const char* listKey = arrayListOf(kind)) {
        const Json::Value& list = member(baseDataJson, listKey);
        if (!list.isArray()) return 0;
        for (const Json::Value& entry : list) {
            if (kt::json::has(entry, matchKey) && intAt(entry, matchKey) == value) return intAt(entry, field);
        }
    }
    return 0;
}

void ReturnBaseData::setCardData(int kind, const char* matchKey, int value, const char* field, int newValue) {
    if (!matchKey || !field) return;
    if (isBagKind(kind) || kind == 2 || kind == 9) {
        const char* listKey = mapKeyOf(kind);
        const Json::Value& list = member(baseDataJson, listKey);
        if (!list.isObject()) return;
        if (std::string(matchKey) == idKeyOf(kind)) {
            if (member(list, value).isObject()) baseDataJson.editEntry(listKey, kt::json::key(value))[field] = newValue;
            return;
        }
        std::vector<std::string> matched;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->isObject() && kt::json::has(*it, matchKey) && intAt(*it, matchKey) == value)
                matched.push_back(it.name());
        }
        for (const std::string& key : matched) baseDataJson.editEntry(listKey, key)[field] = newValue;
        return;
    }
    if (kind == 3 && member(baseDataJson, "monsterListJson").isArray()) {
        for (Json::Value& pet : baseDataJson["monsterListJson"]) {
            if (pet.isObject() && kt::json::has(pet, matchKey) && intAt(pet, matchKey) == value) pet[field] = newValue;
        }
    }
}

namespace {

// What was found in one owned list, kept until the list is next written: the document's
// generations are never the same for two documents nor two writes, so an unchanged
// generation says the document is as it was without looking up the list's stamp, and the
// list's own stamp says whether a write elsewhere left the list alone.
struct KeptStamp {
    uint64_t seen = 0;
    uint64_t written = 0;
    // False, with the new stamps taken, when the list may have changed since.
    bool holds(const KTRecordDocument& doc, const char* list) {
        const uint64_t now = doc.generation();
        if (now == seen) return true;
        seen = now;
        const uint64_t w = doc.changeGeneration(list);
        if (w == written) return true;
        written = w;
        return false;
    }
};

// The entries of a keyed list asked for by id, filled as they are asked for: between two
// writes a list pays one look-up for each id asked, however often it is asked.
struct KeptEntries {
    KeptStamp stamp;
    std::unordered_map<int, const Json::Value*> byId;
};

KeptEntries* keptEntriesOf(const char* list) {
    static KeptEntries props, cards, gems;
    if (std::strcmp(list, "propsListJson") == 0) return &props;
    if (std::strcmp(list, "cardListJson") == 0) return &cards;
    if (std::strcmp(list, "gemListJson") == 0) return &gems;
    return nullptr;
}

#ifndef NDEBUG
// Debug builds: a kept answer must be the one a look-up finds now.
template <class T>
const T& checked(const T& kept, const T& found, const char* what) {
    if (!(kept == found)) {
        std::fprintf(stderr, "ReturnBaseData: %s changed without a new generation of the record\n", what);
        std::abort();
    }
    return kept;
}
#endif

}  // namespace

// Faces ask this for every entry they show (whether a record is the player's own entry), a
// page of hundreds at a time.
const Json::Value& ReturnBaseData::getCardJson(int kind, int id) const {
    if (kind == 3) return kt::json::element(member(baseDataJson, "monsterListJson"), id);
    const char* listKey = mapKeyOf(kind);
    if (!listKey) return kt::json::null();
    KeptEntries* kept = keptEntriesOf(listKey);
    if (!kept->stamp.holds(baseDataJson, listKey)) kept->byId.clear();
    if (auto it = kept->byId.find(id); it != kept->byId.end()) {
#ifndef NDEBUG
        checked(it->second, &member(member(baseDataJson, listKey), id), "an owned entry");
#endif
        return *it->second;
    }
    const Json::Value& found = member(member(baseDataJson, listKey), id);
    // Absent ids are not kept: they cost their look-up each time, as before.
    if (&found != &kt::json::null()) kept->byId.emplace(id, &found);
    return found;
}

// ---- items and boxes ----------------------------------------------------------------------

namespace {

// The first count of a kind in the bag's order, found by walking the bag.
int firstCountIn(const Json::Value& bag, int index) {
    for (auto it = bag.begin(); bag.isObject() && it != bag.end(); ++it) {
        if (intAt(*it, "props_index") == index && kt::json::has(*it, "props_index")) return intAt(*it, "props_count");
    }
    return 0;
}

}  // namespace

// A page of the bag asks this once per face, and screens ask it for kinds the bag does not
// hold. Which stack comes first for each kind is found in one walk of the bag and kept until
// the bag is next written, with the places of every stack's kind and of the first stacks'
// counts; the values are read from their places on each ask, so a write through a reference
// held across two asks is seen: a kept stack that has changed its kind that way, or any stack
// that now has the kind asked for, sends the ask to a walk of the bag.
int ReturnBaseData::getItemCount(int index) const {
    struct FirstStack {
        const Json::Value* stack;
        const Json::Value* kind;   // its "props_index"
        const Json::Value* count;  // its "props_count"; null when it had none
    };
    struct FirstStacks {
        KeptStamp stamp;
        std::unordered_map<int, FirstStack> byKind;
        // Every stack's "props_index", in the bag's order, and the stacks that had none.
        std::vector<const Json::Value*> kinds;
        std::vector<const Json::Value*> withoutKind;
    };
    static FirstStacks first;
    if (!first.stamp.holds(baseDataJson, "propsListJson")) {
        first.byKind.clear();
        first.kinds.clear();
        first.withoutKind.clear();
        const Json::Value& bag = member(baseDataJson, "propsListJson");
        for (auto it = bag.begin(); bag.isObject() && it != bag.end(); ++it) {
            const Json::Value& kind = member(*it, "props_index");
            if (&kind == &kt::json::null()) {
                first.withoutKind.push_back(&*it);
                continue;
            }
            first.kinds.push_back(&kind);
            const Json::Value& count = member(*it, "props_count");
            first.byKind.emplace(kt::json::toInt(kind),
                                 FirstStack{&*it, &kind, &count == &kt::json::null() ? nullptr : &count});
        }
    }
    auto walked = [&] { return firstCountIn(member(baseDataJson, "propsListJson"), index); };
    auto known = first.byKind.find(index);
    if (known == first.byKind.end()) {
        for (const Json::Value* kind : first.kinds) {
            if (kt::json::toInt(*kind) == index) return walked();
        }
        for (const Json::Value* stack : first.withoutKind) {
            if (kt::json::has(*stack, "props_index")) return walked();
        }
#ifndef NDEBUG
        checked(0, walked(), "the bag");
#endif
        return 0;
    }
    const FirstStack& s = known->second;
    if (kt::json::toInt(*s.kind) != index) return walked();
    const int count = s.count ? kt::json::toInt(*s.count) : intAt(*s.stack, "props_count");
#ifndef NDEBUG
    checked(count, walked(), "the bag");
#endif
    return count;
}

bool ReturnBaseData::isItemExistsInBag(int index) const {
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    if (!bag.isObject()) return false;
    for (const Json::Value& entry : bag) {
        if (kt::json::has(entry, "props_index") && intAt(entry, "props_index") == index) return true;
    }
    return false;
}

void ReturnBaseData::setItemCount(int index, int count) {
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    std::vector<std::string> matched;
    for (auto it = bag.begin(); bag.isObject() && it != bag.end(); ++it) {
        if (it->isObject() && kt::json::has(*it, "props_index") && intAt(*it, "props_index") == index)
            matched.push_back(it.name());
    }
    for (const std::string& key : matched) baseDataJson.editEntry("propsListJson", key)["props_count"] = count;
}

void ReturnBaseData::reduceItem(int index) { reduceItemWithNum(index, 1); }

void ReturnBaseData::reduceItemWithNum(int index, int n) {
    long long left = static_cast<long long>(getItemCount(index)) - n;
    setItemCount(index, static_cast<int>(std::max(0LL, std::min<long long>(left, INT32_MAX))));
}

int ReturnBaseData::getItemLevelCount(int index, int level) const {
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    int n = 0;
    if (!bag.isObject()) return 0;
    for (const Json::Value& entry : bag) {
        if (kt::json::has(entry, "props_index") && intAt(entry, "props_index") == index &&
            intAt(entry, "props_level") == level)
            ++n;
    }
    return n;
}

int ReturnBaseData::getCardLevelCount(int heroIndex, int level) const {
    const Json::Value& cards = member(baseDataJson, "cardListJson");
    int n = 0;
    if (!cards.isObject()) return 0;
    for (const Json::Value& card : cards) {
        if (!kt::json::has(card, "card_index") || intAt(card, "card_index") != heroIndex ||
            intAt(card, "card_level") != level)
            continue;
        bool placed = false;
        for (int g = 0; g < 6; ++g) placed = placed || intAt(card, ("card_pos" + std::to_string(g)).c_str()) != 0;
        int style = intAt(card, "card_style");
        if (!placed && style >= 0 && style <= 4) ++n;
    }
    return n;
}

int ReturnBaseData::getItemUsedToday(int kind) const {
    if (kind == 1) return recordInt("energy_recovery_item_used_today");
    if (kind == 2) return recordInt("stamina_recovery_item_used_today");
    return 0;
}

int ReturnBaseData::getItemType(int id) {
    if (id == 43250 || id == 43251) return 33;
    if (id <= 19999) return 2;
    if (id >= 40000 && id <= 40999) return 0;
    if (id >= 42100 && id <= 42999) return 33;
    if (id >= 43000 && id <= 44999) return 9;
    if (id < 47000) return 1;
    return 4;
}

int ReturnBaseData::getBoxState(int boxKind) const {
    const char* name = boxName(boxKind);
    return name ? intAt(member(baseDataJson, "boxesState"), name) : 0;
}

void ReturnBaseData::setBoxState(int boxKind, int state) {
    const char* name = boxName(boxKind);
    if (!name) return;
    Json::Value& states = baseDataJson["boxesState"];
    if (!states.isObject()) states = Json::Value(Json::objectValue);
    states[name] = state;
}

int ReturnBaseData::getKeyTotalCount() const {
    // One walk of the bag for the three box keys: the launcher counts them every second.
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    if (!bag.isObject()) return 0;
    int64_t total = 0;
    bool seen[3] = {};
    for (const Json::Value& entry : bag) {
        const Json::Value& index = member(entry, "props_index");
        if (index.isNull()) continue;
        const int key = kt::json::toInt(index) - 47108;
        // The first entry of each key counts, as getItemCount reads it.
        if (key < 0 || key > 2 || seen[key]) continue;
        seen[key] = true;
        total += intAt(entry, "props_count");
    }
    return static_cast<int>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

int ReturnBaseData::getKeyCountByBoxType(int boxKind) const {
    int key = KTStatic::getKeyByBox(boxKind);
    return key == -1 ? 0 : getItemCount(key);
}

const Json::Value& ReturnBaseData::getGemByEquipPos(int itemId, int slot) const {
    return squadIndex().gems(baseDataJson).at(itemId, slot);
}

// ---- buildings --------------------------------------------------------------------------

namespace {
const Json::Value& firstBuildingWith(const Json::Value& record, const char* key, int value) {
    const Json::Value& list = member(record, "buildListJson");
    if (!list.isArray()) return kt::json::null();
    for (const Json::Value& b : list) {
        if (kt::json::has(b, key) && intAt(b, key) == value) return b;
    }
    return kt::json::null();
}
}  // namespace

const Json::Value& ReturnBaseData::getBuildingValueByID(int id) const {
    return firstBuildingWith(baseDataJson, "build_id", id);
}
const Json::Value& ReturnBaseData::getBuildingValueByIndex(int index) const {
    return firstBuildingWith(baseDataJson, "build_index", index);
}
const Json::Value& ReturnBaseData::getBuildingValueByPosition(int position) const {
    return firstBuildingWith(baseDataJson, "build_pos", position);
}

void ReturnBaseData::refreshBizBuildState(engine::Node* node) {
    TMMessageManager::shared()->postMessage(kt::msg::kBizTimerEnded, node);
}

// ---- fight teams, squads and power ------------------------------------------------------

Json::Value ReturnBaseData::firstFightTeamEntry(int type, int team) const {
    Json::Value out(Json::arrayValue);
    const char* pos = team == 0 ? "props_pos2" : "props_pos3";
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    if (!bag.isObject()) return out;
    for (const Json::Value& entry : bag) {
        if (kt::json::has(entry, "props_type") && intAt(entry, "props_type") == type && intAt(entry, pos) > 0) {
            out.append(entry);
            break;
        }
    }
    return out;
}

Json::Value ReturnBaseData::getFightTeamWeapons(int team) const { return firstFightTeamEntry(0, team); }
Json::Value ReturnBaseData::getFightTeamArmor(int team) const { return firstFightTeamEntry(1, team); }
Json::Value ReturnBaseData::getFightTeamCowry(int team) const { return firstFightTeamEntry(33, team); }

void ReturnBaseData::createAndAddFightTeamSuccess(int cardId) {
    if (!member(member(baseDataJson, "cardListJson"), cardId).isObject()) return;
    Json::Value& card = baseDataJson.editEntry("cardListJson", kt::json::key(cardId));
    card["card_pos2"] = 0;
    card["card_pos3"] = 0;
}

bool ReturnBaseData::isSquadUnlocked(int squad) const {
    if (squad == 0) return true;
    const Json::Value& levels = member(KTStatic::shared()->getConfigJson("secondCards"), "secondCardsLevel");
    return getLevel() >= kt::json::toInt(kt::json::element(levels, kt::clamped::row(squad)));
}

void ReturnBaseData::getHeroTotalAttackAndDefense(int, int& attack, int& defense, int position,
                                                  const std::vector<KTHero>& heroes) const {
    for (auto it = heroes.rbegin(); it != heroes.rend(); ++it) {
        if (it->getHeroPos() == position) {
            attack = it->finalAtk;
            defense = it->finalDef;
            return;
        }
    }
}

// ---- text and tasks ---------------------------------------------------------------------

std::string ReturnBaseData::getPlayerName() const { return kt::json::stringAt(baseDataJson, "nickName"); }

int ReturnBaseData::getLatestChapter(int heroLine) const {
    int phase = heroLine != 0 ? getheroTaskProgress() : getTaskProgress();
    return intAt(KTStatic::shared()->getTaskPhaseJson(phase), "chapterId");
}

std::string ReturnBaseData::getServerId_(const std::string& text) {
    size_t underscore = text.find('_');
    return "[" + (underscore == std::string::npos ? text : text.substr(underscore + 1)) + "]";
}

void ReturnBaseData::toLower(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
}
