// Reading owned entries from reply streams, and adding, changing and removing them.
//
// Every reader checks that the bytes an entry needs are there before it changes the
// record: a short payload stops the list, leaves the entries read so far, and marks the
// stream overrun. Counts are capped by what the remaining bytes can hold.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Classes/data/KTClamped.h"
#include "Classes/data/KTEntryLists.h"
#include "Classes/data/KTEntryShape.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

using kt::json::intAt;
using kt::json::member;

namespace {

bool hasBytes(TMInputStream* s, long long bytes) { return bytes >= 0 && s->getRemain() >= bytes; }

// The next `n` ints, which hasBytes has found there, read straight from the bytes: a login
// reads some thirty for each of thousands of entries.
void readChecked(TMInputStream* s, int* out, size_t n) {
    const unsigned char* p = s->getBytes() + s->getIndex();
    for (size_t i = 0; i < n; ++i, p += 4) {
        out[i] =
            static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]));
    }
    s->seek(s->getIndex() + static_cast<unsigned int>(4 * n));
}

// Moves the stream to its end and marks it overrun: the payload was shorter than its layout.
void markShort(TMInputStream* s) { s->seek(s->getLength() + 1); }

void postWithInt(int id, int value) {
    TMMessageManager::shared()->postMessage(id, reinterpret_cast<engine::Object*>(static_cast<intptr_t>(value)));
}

bool isEquipmentType(int type) { return type == 0 || type == 1 || type == 33; }

// Every field a fresh card holds, with its starting value. The keys are literals kept
// undup'ed: a card copied from here allocates its nodes only, where building it key by
// key searched and copied some thirty names (a box of heroes appends them by the dozen).
const Json::Value& freshCard() {
    static const Json::Value card = [] {
        Json::Value c(Json::objectValue);
        for (const char* k :
             {"card_id",      "card_index",   "card_style",     "card_exp",     "card_pos0",     "card_pos1",
              "card_pos2",    "card_pos3",    "card_pos4",      "card_pos5",    "card_atk_plus", "card_def_plus",
              "toughExp",     "skill0",       "skill1",         "tmpSkill",     "activeSkills",  "starStep",
              "snake_atk",    "snake_def",    "snake_body",     "snake_skilly", "trans_atk",     "trans_def",
              "activate_atk", "activate_def", "activate_times", "renewal_times"})
            c[Json::StaticString(k)] = 0;
        c[Json::StaticString("card_level")] = 1;
        c[Json::StaticString("card_type")] = 2;
        Json::Value magic(Json::arrayValue);
        for (int i = 0; i < 4; ++i) magic.append(-99);
        c[Json::StaticString("card_magic")] = magic;
        return c;
    }();
    return card;
}

// A document's member, made an array when it is anything else.
Json::Value& arrayMember(Json::Value& doc, const char* key) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    Json::Value& v = doc[key];
    if (!v.isArray()) v = Json::Value(Json::arrayValue);
    return v;
}

// The record's member, made an object (an array) when it is anything else; only that
// member is stamped written.
Json::Value& objectMember(KTRecordDocument& doc, const char* key) {
    Json::Value& v = doc.editMember(key);
    if (!v.isObject()) v = Json::Value(Json::objectValue);
    return v;
}

Json::Value& arrayMember(KTRecordDocument& doc, const char* key) {
    Json::Value& v = doc.editMember(key);
    if (!v.isArray()) v = Json::Value(Json::arrayValue);
    return v;
}

// The record's list made an object when it is anything else (a write of the list); one that
// is an object already is not written, so what is derived from its entries stays.
void listOfEntries(KTRecordDocument& doc, const char* key) {
    if (!doc.isObject()) doc = Json::Value(Json::objectValue);
    if (!member(doc, key).isObject()) doc[key] = Json::Value(Json::objectValue);
}

// Writes values[i] into arr[i], keeping later elements.
void writeInto(Json::Value& entry, const char* key, const std::vector<int>& values) {
    if (values.empty()) return;
    Json::Value& arr = entry[key];
    if (!arr.isArray()) arr = Json::Value(Json::arrayValue);
    for (size_t i = 0; i < values.size(); ++i) arr[static_cast<Json::ArrayIndex>(i)] = values[i];
}

const char* const kCardHead[] = {"card_index",    "card_style", "card_level", "card_exp",  "card_atk_plus",
                                 "card_def_plus", "toughExp",   "skill0",     "skill1",    "tmpSkill",
                                 "activeSkills",  "starStep",   "card_pos0",  "card_pos1", "card_pos2",
                                 "card_pos3",     "card_pos4",  "card_pos5"};
const char* const kCardTail[] = {"snake_atk", "snake_def",    "snake_body",   "snake_skilly",   "trans_atk",
                                 "trans_def", "activate_atk", "activate_def", "activate_times", "renewal_times"};
const char* const kEquipFields[] = {"props_exp",         "props_pos0",     "props_pos1", "props_pos2",
                                    "props_pos3",        "props_pos4",     "props_pos5", "props_skillIdx",
                                    "props_tmpSkillIdx", "props_skillExp", "starStep"};
const char* const kBuildingFields[] = {"build_id",
                                       "build_index",
                                       "build_level",
                                       "build_last_tax_time_or_mode",
                                       "build_last_item_time_or_mode_limit",
                                       "build_loss",
                                       "build_tax_accelerated_times_today",
                                       "build_item_accelerated_times_today",
                                       "build_pos"};

constexpr int kCardMinBytes = 4 * 29;   // the fields with an empty magic list
constexpr int kItemMinBytes = 4 * 4;    // a stackable item
constexpr int kBuildingBytes = 4 * 10;  // one ignored int and nine fields

// Reads a count of the wire, never more than the remaining bytes can hold; a negative one is 0.
int readCount(TMInputStream* s, int bytesPerItem) { return static_cast<int>(s->readCount(bytesPerItem)); }

}  // namespace

// ---- static readers ----------------------------------------------------------------------

namespace {

// A card's fields as the wire has them.
struct CardFields {
    int head[18];
    std::vector<int> magic;
    int tail[10];
};

// The card fields; false (and the stream marked short) when the payload ends inside them.
bool readCard(TMInputStream* s, CardFields& f) {
    if (!hasBytes(s, 4 * 19)) {
        markShort(s);
        return false;
    }
    readChecked(s, f.head, 18);
    int m = 0;
    readChecked(s, &m, 1);
    if (m < 0) m = 0;
    if (!hasBytes(s, 4LL * m + 4 * 10)) {
        markShort(s);
        return false;
    }
    f.magic.resize(static_cast<size_t>(m));
    readChecked(s, f.magic.data(), f.magic.size());
    readChecked(s, f.tail, 10);
    return true;
}

// Writes the fields into an entry that may hold more (an update keeps what the wire leaves out).
void writeCard(Json::Value& entry, const CardFields& f) {
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    for (int i = 0; i < 18; ++i) entry[Json::StaticString(kCardHead[i])] = f.head[i];
    writeInto(entry, "card_magic", f.magic);
    for (int i = 0; i < 10; ++i) entry[Json::StaticString(kCardTail[i])] = f.tail[i];
}

// The card fields; false (and nothing written) when the payload ends inside them. The
// entry is asked for only once every field has been read. The field names are constants and
// go into the entries uncopied (a login writes some thirty per card).
template <class EntryOf>
bool readCardFields(TMInputStream* s, EntryOf entryOf) {
    CardFields f;
    if (!readCard(s, f)) return false;
    writeCard(entryOf(), f);
    return true;
}

// An item's fields as the wire has them: equipment has `equip` and `slots`, the others `count`.
struct ItemFields {
    int type = 0;
    int index = 0;
    int level = 0;
    int equip[11] = {};
    int count = 0;
    std::vector<int> slots;
};

bool readItem(TMInputStream* s, ItemFields& f) {
    if (!hasBytes(s, 4 * 3)) {
        markShort(s);
        return false;
    }
    int head[3];
    readChecked(s, head, 3);
    f.type = head[0];
    f.index = head[1];
    f.level = head[2];
    f.slots.clear();
    if (isEquipmentType(f.type)) {
        if (!hasBytes(s, 4 * 12)) {
            markShort(s);
            return false;
        }
        readChecked(s, f.equip, 11);
        int flag = 0;
        readChecked(s, &flag, 1);
        if (flag != 0) {
            if (!hasBytes(s, 4)) {
                markShort(s);
                return false;
            }
            int k = s->readInt();
            if (k < 0) k = 0;
            if (!hasBytes(s, 4LL * k)) {
                markShort(s);
                return false;
            }
            f.slots.resize(static_cast<size_t>(k));
            readChecked(s, f.slots.data(), f.slots.size());
        }
    } else {
        if (!hasBytes(s, 4)) {
            markShort(s);
            return false;
        }
        f.count = s->readInt();
    }
    return true;
}

void writeItem(Json::Value& entry, const ItemFields& f) {
    if (!entry.isObject()) entry = Json::Value(Json::objectValue);
    entry[Json::StaticString("props_type")] = f.type;
    entry[Json::StaticString("props_index")] = f.index;
    entry[Json::StaticString("props_level")] = f.level;
    if (isEquipmentType(f.type)) {
        for (int i = 0; i < 11; ++i) entry[Json::StaticString(kEquipFields[i])] = f.equip[i];
        writeInto(entry, "props_slot", f.slots);
    } else {
        entry[Json::StaticString("props_count")] = f.count;
    }
}

template <class EntryOf>
bool readItemFields(TMInputStream* s, EntryOf entryOf) {
    ItemFields f;
    if (!readItem(s, f)) return false;
    writeItem(entryOf(), f);
    return true;
}

// The shapes of entries a login makes new, keys as writeCard and writeItem write them
// after the id: the id is slot 0, the wire's ints follow in their order, the list (magic,
// slots) is last when there is one. Lists of the usual lengths come made with the entry;
// a longer one is made on its own.
constexpr size_t kShapedListLength = 8;

void writeList(Json::Value& slot, const std::vector<int>& values) {
    slot = Json::Value(Json::arrayValue);
    slot.resize(static_cast<Json::ArrayIndex>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) slot[static_cast<Json::ArrayIndex>(i)] = values[i];
}

// The shape `keys` (`last` appended when a list follows), without the list and with lists
// of every length up to kShapedListLength; the one for a list of `length`. Each is made the
// first time a list of its length is read: a login meets few of them.
class ShapesByListLength {
public:
    ShapesByListLength(std::vector<const char*> keys, const char* last) : keys_(std::move(keys)), last_(last) {}
    const KTEntryShape& forLength(size_t length) const {
        const size_t at = std::min(length, kShapedListLength + 1);
        std::optional<KTEntryShape>& shape = shapes_[at];
        if (!shape) {
            std::vector<const char*> keys = keys_;
            if (at > 0) keys.push_back(last_);
            // The last one has its list made on its own, at whatever length it is.
            shape.emplace(std::move(keys), at <= kShapedListLength ? static_cast<Json::ArrayIndex>(at) : 0);
        }
        return *shape;
    }

private:
    std::vector<const char*> keys_;
    const char* last_;
    mutable std::array<std::optional<KTEntryShape>, kShapedListLength + 2> shapes_;
};

std::vector<const char*> cardKeys() {
    std::vector<const char*> keys = {"card_id"};
    keys.insert(keys.end(), std::begin(kCardHead), std::end(kCardHead));
    keys.insert(keys.end(), std::begin(kCardTail), std::end(kCardTail));
    return keys;
}

void makeCard(Json::Value& entry, int id, const CardFields& f) {
    static const ShapesByListLength shapes(cardKeys(), "card_magic");
    // A longer list than the shapes make holds a 0 in the copy until it is made on its own.
    shapes.forLength(f.magic.size())
        .make(
            entry, [&](size_t i) { return i == 0    ? id
                                          : i <= 18 ? f.head[i - 1]
                                          : i <= 28 ? f.tail[i - 19]
                                                    : 0; },
            f.magic.data());
    if (f.magic.size() > kShapedListLength) writeList(entry[Json::StaticString("card_magic")], f.magic);
}

const KTEntryShape& itemShape(bool equipment, size_t slots) {
    static const KTEntryShape stack = {"props_id", "props_type", "props_index", "props_level", "props_count"};
    static const ShapesByListLength equip = [] {
        std::vector<const char*> keys = {"props_id", "props_type", "props_index", "props_level"};
        keys.insert(keys.end(), std::begin(kEquipFields), std::end(kEquipFields));
        return ShapesByListLength(keys, "props_slot");
    }();
    return equipment ? equip.forLength(slots) : stack;
}

void makeItem(Json::Value& entry, int id, const ItemFields& f) {
    const bool equipment = isEquipmentType(f.type);
    itemShape(equipment, f.slots.size())
        .make(
            entry,
            [&](size_t i) {
                if (i == 0) return id;
                if (i == 1) return f.type;
                if (i == 2) return f.index;
                if (i == 3) return f.level;
                if (!equipment) return f.count;
                return i < 15 ? f.equip[i - 4] : 0;
            },
            f.slots.data());
    if (equipment && f.slots.size() > kShapedListLength) writeList(entry[Json::StaticString("props_slot")], f.slots);
}

// The two kinds of entry a login's lists hold, as readEntryList reads them. `mayBePlaced`
// is true for fields that put the entry in a squad or on a hero in any of the squads, and
// for more besides: a card placed or seated anywhere, a piece of equipment worn anywhere.
struct CardEntry {
    using Fields = CardFields;
    static constexpr int kMinBytes = kCardMinBytes;
    static bool read(TMInputStream* s, Fields& f) { return readCard(s, f); }
    static void write(Json::Value& entry, const Fields& f) { writeCard(entry, f); }
    static void make(Json::Value& entry, int id, const Fields& f) { makeCard(entry, id, f); }
    static bool mayBePlaced(const Fields& f) {
        return std::any_of(f.head + 12, f.head + 18, [](int p) { return p > 0; });
    }
};

struct ItemEntry {
    using Fields = ItemFields;
    static constexpr int kMinBytes = kItemMinBytes;
    static bool read(TMInputStream* s, Fields& f) { return readItem(s, f); }
    static void write(Json::Value& entry, const Fields& f) { writeItem(entry, f); }
    static void make(Json::Value& entry, int id, const Fields& f) { makeItem(entry, id, f); }
    static bool mayBePlaced(const Fields& f) {
        return isEquipmentType(f.type) && std::any_of(f.equip + 1, f.equip + 7, [](int p) { return p > 0; });
    }
};

// A squad list: its count, then for each card a word, its id and its fields, which go into
// `entryFor(id)`. A short entry leaves its card as it was and ends the list.
template <class EntryFor>
void readSquadList(TMInputStream* s, EntryFor entryFor) {
    int n = readCount(s, 8 + kCardMinBytes);
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 8)) return markShort(s);
        s->readInt();
        int id = s->readInt();
        if (!readCardFields(s, [&]() -> Json::Value& { return entryFor(id); })) return;
    }
}

}  // namespace

void ReturnBaseData::updateCard(Json::Value& entry, TMInputStream* s) {
    if (s) readCardFields(s, [&entry]() -> Json::Value& { return entry; });
}

void ReturnBaseData::updateItem(Json::Value& entry, TMInputStream* s) {
    if (s) readItemFields(s, [&entry]() -> Json::Value& { return entry; });
}

void ReturnBaseData::parseBuildingsData(Json::Value& doc, TMInputStream* s) {
    if (!s) return;
    int n = readCount(s, kBuildingBytes);
    Json::Value& list = arrayMember(doc, "buildListJson");
    int stored = 0;
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, kBuildingBytes)) {
            markShort(s);
            break;
        }
        s->readInt();
        Json::Value& entry = list[static_cast<Json::ArrayIndex>(i)];
        if (!entry.isObject()) entry = Json::Value(Json::objectValue);
        for (const char* key : kBuildingFields) entry[Json::StaticString(key)] = s->readInt();
        ++stored;
    }
    doc["buildListNum"] = stored;
}

void ReturnBaseData::fillGemLevel(Json::Value& gem) {
    if (!gem.isObject()) return;
    gem["gem_level"] = intAt(KTStatic::shared()->getGemJson(intAt(gem, "gem_index")), "level");
}

// ---- list readers into the record ----------------------------------------------------

void ReturnBaseData::updateSquad(TMInputStream* s) {
    if (!s) return;
    listOfEntries(baseDataJson, "cardListJson");
    readSquadList(s, [this](int id) -> Json::Value& {
        Json::Value& entry = baseDataJson.editEntry("cardListJson", kt::json::key(id));
        entry["card_id"] = id;
        return entry;
    });
}

void ReturnBaseData::skipSquad(TMInputStream* s) {
    if (!s) return;
    Json::Value scratch;
    readSquadList(s, [&scratch](int) -> Json::Value& { return scratch; });
}

void ReturnBaseData::updateBag(TMInputStream* s) {
    if (!s) return;
    int n = readCount(s, 8 + kItemMinBytes);
    listOfEntries(baseDataJson, "propsListJson");
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 8)) return markShort(s);
        s->readInt();
        int id = s->readInt();
        bool read = readItemFields(s, [&]() -> Json::Value& {
            Json::Value& entry = baseDataJson.editEntry("propsListJson", kt::json::key(id));
            entry["props_id"] = id;
            return entry;
        });
        if (!read) return;
    }
}

// A login's lists are read into lists of their own, put into the record whole: an entry met
// the first time is made at once, one met again is written over as an update would.
namespace {

template <class Entry>
void readEntryList(TMInputStream* s, Json::Value& list, std::vector<kt::entries::NotedEntry>* placed) {
    if (!s) return;
    if (!list.isObject()) list = Json::Value(Json::objectValue);
    int n = readCount(s, 8 + Entry::kMinBytes);
    typename Entry::Fields f;
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 8)) return markShort(s);
        int lead[2];
        readChecked(s, lead, 2);
        const int id = lead[1];
        if (!Entry::read(s, f)) return;
        Json::Value& entry = list[kt::json::key(id)];
        if (entry.isObject()) Entry::write(entry, f);
        else Entry::make(entry, id, f);
        if (placed && Entry::mayBePlaced(f)) placed->push_back({id, &entry});
    }
}

}  // namespace

void kt::entries::readCardList(TMInputStream* s, Json::Value& list) { readEntryList<CardEntry>(s, list, nullptr); }
void kt::entries::readItemList(TMInputStream* s, Json::Value& list) { readEntryList<ItemEntry>(s, list, nullptr); }

void kt::entries::readCardList(TMInputStream* s, Json::Value& list, std::vector<NotedEntry>& placed) {
    readEntryList<CardEntry>(s, list, &placed);
}

void kt::entries::readItemList(TMInputStream* s, Json::Value& list, std::vector<NotedEntry>& worn) {
    readEntryList<ItemEntry>(s, list, &worn);
}

// ---- removals --------------------------------------------------------------------------

void ReturnBaseData::updateRemovedCards(TMInputStream* s) {
    if (!s) return;
    int n = readCount(s, 4);
    for (int i = 0; i < n; ++i) removeCardData(2, s->readInt());
}

void ReturnBaseData::freeGemsOf(int itemId) {
    const Json::Value& gems = member(baseDataJson, "gemListJson");
    std::vector<std::string> set;
    for (auto it = gems.begin(); gems.isObject() && it != gems.end(); ++it) {
        if (it->isObject() && intAt(*it, "gem_itemid") == itemId) set.push_back(it.name());
    }
    for (const std::string& key : set) {
        Json::Value& gem = baseDataJson.editEntry("gemListJson", key);
        gem["gem_itemid"] = -1;
        gem["gem_pos"] = -1;
    }
}

void ReturnBaseData::updateRemovedItems(TMInputStream* s) {
    if (!s) return;
    int n = readCount(s, 4);
    for (int i = 0; i < n; ++i) {
        int id = s->readInt();
        const Json::Value& entry = member(member(baseDataJson, "propsListJson"), id);
        if (entry.isNull()) continue;
        // Gems set in a removed piece of equipment go back to the free gems.
        if (isEquipmentType(intAt(entry, "props_type"))) freeGemsOf(id);
        baseDataJson.removeEntry("propsListJson", kt::json::key(id));
    }
}

void ReturnBaseData::updateRemovedGems(TMInputStream* s) {
    if (!s) return;
    int n = readCount(s, 4);
    for (int i = 0; i < n; ++i) removeCardData(9, s->readInt());
}

void ReturnBaseData::updateRemovedGems() {
    if (!member(baseDataJson, "gemListJson").isObject()) return;
    const Json::Value& bag = member(baseDataJson, "propsListJson");
    for (Json::Value& gem : baseDataJson["gemListJson"]) {
        if (!gem.isObject()) continue;
        int itemId = intAt(gem, "gem_itemid");
        bool mounted = false;
        if (bag.isObject()) {
            for (const Json::Value& item : bag) mounted = mounted || intAt(item, "props_id") == itemId;
        }
        if (!mounted) {
            gem["gem_itemid"] = -1;
            gem["gem_pos"] = -1;
        }
    }
}

void ReturnBaseData::updateRemovedCardID(int kind, const Json::Value& ids) {
    const char* list = kind == 2 ? "cardListJson" : "propsListJson";
    if (!ids.isArray() || !member(baseDataJson, list).isObject()) return;
    for (const Json::Value& id : ids) baseDataJson.removeEntry(list, kt::json::key(kt::json::toInt(id)));
}

void ReturnBaseData::removeCardData(int kind, int id) {
    const char* list = mapKeyOf(kind);
    if (!list || !member(baseDataJson, list).isObject()) return;
    baseDataJson.removeEntry(list, kt::json::key(id));
}

bool ReturnBaseData::updateItemCount(int id, int count) {
    const Json::Value& entry = member(member(baseDataJson, "propsListJson"), id);
    if (!entry.isObject() || isEquipmentType(intAt(entry, "props_type"))) return false;
    baseDataJson.editEntry("propsListJson", kt::json::key(id))["props_count"] = count;
    return true;
}

// ---- appenders -------------------------------------------------------------------------

Json::Value* ReturnBaseData::appendEntry(int kind, int index, int id, int count, int style) {
    const std::string key = kt::json::key(id);
    switch (kind) {
    case 2: {
        if (!baseDataJson.isObject()) baseDataJson = Json::Value(Json::objectValue);
        Json::Value& card = baseDataJson.editEntry("cardListJson", key);
        if (card.empty()) {
            card = freshCard();
            card[Json::StaticString("card_id")] = id;
            card[Json::StaticString("card_index")] = index;
            card[Json::StaticString("card_style")] = style;
            return &card;
        }
        // A card already held keeps the fields no fresh card has.
        card["card_id"] = id;
        card["card_index"] = index;
        card["card_style"] = style;
        card["card_level"] = 1;
        card["card_exp"] = 0;
        for (int g = 0; g < 6; ++g) card["card_pos" + std::to_string(g)] = 0;
        Json::Value magic(Json::arrayValue);
        for (int i = 0; i < 4; ++i) magic.append(-99);
        card["card_magic"] = magic;
        card["card_type"] = 2;
        for (const char* k :
             {"card_atk_plus", "card_def_plus", "toughExp", "skill0", "skill1", "tmpSkill", "activeSkills", "starStep",
              "snake_atk", "snake_def", "snake_body", "snake_skilly", "trans_atk", "trans_def", "activate_atk",
              "activate_def", "activate_times", "renewal_times"})
            card[k] = 0;
        return &card;
    }
    case 3: {
        if (!member(baseDataJson, "monsterListJson").isArray()) return nullptr;
        Json::Value& pets = baseDataJson["monsterListJson"];
        int n = std::min(intAt(baseDataJson, "monsterListNum"), static_cast<int>(pets.size()));
        for (int i = 0; i < n; ++i) {
            Json::Value& pet = pets[static_cast<Json::ArrayIndex>(i)];
            if (!pet.isObject() || intAt(pet, "monster_index") != index) continue;
            // The fragment number comes from the server: it may only name an existing slot.
            if (!member(pet, "monster_splits").isArray()) return nullptr;
            Json::Value& splits = pet["monster_splits"];
            if (id < 0 || static_cast<Json::ArrayIndex>(id) >= splits.size()) return nullptr;
            Json::Value& slot = splits[static_cast<Json::ArrayIndex>(id)];
            slot = kt::clamped::add(kt::json::toInt(slot), count);
            return &pet;
        }
        return nullptr;
    }
    case 4: {
        if (!baseDataJson.isObject()) baseDataJson = Json::Value(Json::objectValue);
        Json::Value& item = baseDataJson.editEntry("propsListJson", key);
        item["props_count"] = count;
        item["props_id"] = id;
        item["props_index"] = index;
        item["props_level"] = 1;
        for (int g = 0; g < 6; ++g) item["props_pos" + std::to_string(g)] = 0;
        for (const char* k : {"props_skillIdx", "props_tmpSkillIdx", "props_skillExp", "starStep"}) item[k] = 0;
        item["props_type"] = KTStatic::shared()->getCardJsonByInt(4, index, "type");
        return &item;
    }
    case 5: {
        const char* name = index == 0 ? "copper" : index == 1 ? "silver" : index == 2 ? "gold" : nullptr;
        if (!name) return nullptr;
        Json::Value& counter = objectMember(baseDataJson, "boxes")[name];
        counter = kt::clamped::add(kt::json::toInt(counter), count);
        return &counter;
    }
    case 9: {
        if (!baseDataJson.isObject()) baseDataJson = Json::Value(Json::objectValue);
        Json::Value& gem = baseDataJson.editEntry("gemListJson", key);
        gem["gem_id"] = id;
        gem["gem_itemid"] = -1;
        gem["gem_pos"] = -1;
        gem["gem_index"] = index;
        fillGemLevel(gem);
        return &gem;
    }
    default: return nullptr;
    }
}

Json::Value ReturnBaseData::appendCardData(int kind, int index, int id, int count, int style) {
    Json::Value* changed = appendEntry(kind, index, id, count, style);
    return changed ? *changed : Json::Value();
}

void ReturnBaseData::addCardData(int kind, int index, int id, int count, int style) {
    appendEntry(kind, index, id, count, style);
}

Json::Value ReturnBaseData::appendItemData(int id, int index, int count, const Json::Value& slots) {
    int total = count;
    if (isItemExistsInBag(index) && !KTStatic::shared()->isItemEquipment(index)) {
        total = kt::clamped::add(count, getItemCount(index));
        setItemCount(index, total);
    } else {
        Json::Value* item = appendEntry(4, index, id, count, 0);
        if (item && slots.isArray() && slots.size() > 0) {
            Json::Value& target = (*item)["props_slot"];
            if (!target.isArray()) target = Json::Value(Json::arrayValue);
            for (Json::ArrayIndex i = 0; i < slots.size(); ++i) target[i] = slots[i];
        }
    }
    Json::Value result(Json::objectValue);
    result["props_id"] = id;
    result["props_index"] = index;
    result["props_count"] = total;
    result["props_count_added"] = count;
    return result;
}

Json::Value ReturnBaseData::appendItemData(TMInputStream* s) {
    Json::Value results(Json::arrayValue);
    int fragments = 0;
    if (s) {
        int n = readCount(s, 20);
        for (int i = 0; i < n; ++i) {
            if (!hasBytes(s, 20)) {
                markShort(s);
                break;
            }
            s->readInt();
            int id = s->readInt();
            int index = s->readInt();
            int count = s->readInt();
            int flag = s->readInt();
            Json::Value slots(Json::arrayValue);
            if (flag != 0) {
                if (!hasBytes(s, 4)) {
                    markShort(s);
                    break;
                }
                int k = s->readInt();
                if (k < 0) k = 0;
                if (!hasBytes(s, 4LL * k)) {
                    markShort(s);
                    break;
                }
                // A piece has four gem slots; values beyond them are read and dropped.
                for (int j = 0; j < k; ++j) {
                    int v = s->readInt();
                    if (j < 4) slots.append(v);
                }
            }
            results.append(appendItemData(id, index, count, slots));
            if (index == 49116) ++fragments;
        }
    }
    setFragments(getFragments() + fragments);
    TMMessageManager::shared()->postMessage(kt::msg::kItemsAdded);
    TMMessageManager::shared()->postMessage(kt::msg::kItemsChanged);
    return results;
}

Json::Value ReturnBaseData::appendGemData(TMInputStream* s) {
    Json::Value results(Json::arrayValue);
    if (!s) return results;
    int n = readCount(s, 12);
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 12)) {
            markShort(s);
            break;
        }
        s->readInt();
        int id = s->readInt();
        int index = s->readInt();
        results.append(appendCardData(9, index, id, 1, 0));
    }
    return results;
}

Json::Value ReturnBaseData::appendKeltoData(TMInputStream* s) {
    Json::Value results(Json::arrayValue);
    if (!s) return results;
    int n = readCount(s, 16);
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 16)) {
            markShort(s);
            break;
        }
        s->readInt();
        int id = s->readInt();
        int index = s->readInt();
        int style = s->readInt();
        results.append(appendCardData(2, index, id, 1, style));
    }
    return results;
}

Json::Value ReturnBaseData::appendSplitData(TMInputStream* s) {
    Json::Value results(Json::arrayValue);
    if (!s) return results;
    int n = readCount(s, 12);
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 12)) {
            markShort(s);
            break;
        }
        s->readInt();
        int petIndex = s->readInt();
        int fragment = s->readInt();
        Json::Value* pet = appendEntry(3, petIndex, fragment, 1, 0);
        if (!pet) continue;
        (*pet)["newSplitID"] = fragment;
        results.append(*pet);
    }
    return results;
}

// ---- box-open answer --------------------------------------------------------------------

void ReturnBaseData::parseOpenBoxData(TMInputStream* s) {
    openBoxResult = Json::Value(Json::arrayValue);
    if (!s) return;
    Json::Value delta(Json::objectValue);
    s->readInt();
    int gold = s->readInt();
    delta["gold"] = gold;
    if (openBoxKeyItem == -1) {
        KTStatic::statisticsGold("开宝箱", static_cast<float>(gold), 1);
        updatePlayer(delta, false);
    }
    setBoxState(openBoxKind, s->readInt());

    int n = readCount(s, 8);
    for (int i = 0; i < n; ++i) {
        if (!hasBytes(s, 8)) {
            markShort(s);
            break;
        }
        Json::Value drop(Json::objectValue);
        s->readInt();
        int type = s->readInt();
        drop["drop_type"] = type;
        if (type == 1) {
            int c = readCount(s, 16);
            drop["box_reward_cnt"] = c;
            Json::Value data(Json::arrayValue);
            for (int j = 0; j < c; ++j) {
                s->readInt();
                int id = s->readInt();
                int index = s->readInt();
                int style = s->readInt();
                addCardData(2, index, id, 1, style);
                Json::Value d(Json::objectValue);
                d["hero_id"] = id;
                d["card_type_id"] = index;
                d["card_amount"] = 1;
                data.append(d);
            }
            drop["drop_data"] = data;
            drop["box_reward"] = intAt(kt::json::element(data, 0), "card_type_id");
        } else if (type == 2) {
            Json::Value items = appendItemData(s);
            Json::Value data(Json::arrayValue);
            for (const Json::Value& item : items) {
                Json::Value d(Json::objectValue);
                d["item_id"] = member(item, "props_id");
                d["card_type_id"] = member(item, "props_index");
                d["card_amount"] = member(item, "props_count_added");
                data.append(d);
            }
            drop["drop_data"] = data;
            int last = items.size() ? intAt(items[items.size() - 1], "props_count_added") : 1;
            drop["box_reward_cnt"] = last;
            int first = intAt(kt::json::element(data, 0), "card_type_id");
            drop["box_reward"] = (first >= 47116 && first <= 47124) ? 49111 : first;
        } else if (type == 0) {
            drop["box_reward"] = 49112;
        }
        openBoxResult.append(drop);
    }

    if (openBoxKeyItem != -1) reduceItemWithNum(openBoxKeyItem, openBoxTen ? 10 : 1);
}

// ---- building update ----------------------------------------------------------------------

void ReturnBaseData::updateBuilding(const Json::Value& doc, bool post) {
    const Json::Value& building = kt::json::element(member(doc, "buildListJson"), 0);
    if (!building.isObject()) return;
    int position = intAt(building, "build_pos");
    Json::Value& list = arrayMember(baseDataJson, "buildListJson");
    int count = std::min(intAt(baseDataJson, "buildListNum"), static_cast<int>(list.size()));
    if (count < 0) count = 0;
    bool replaced = false;
    for (int i = 0; i < count; ++i) {
        Json::Value& entry = list[static_cast<Json::ArrayIndex>(i)];
        if (intAt(entry, "build_pos") == position) {
            entry = building;
            replaced = true;
            break;
        }
    }
    if (!replaced) {
        list[static_cast<Json::ArrayIndex>(count)] = building;
        baseDataJson["buildListNum"] = count + 1;
    }
    if (post) postWithInt(replaced ? kt::msg::kBuildingReplaced : kt::msg::kBuildingBuilt, position);
    calculateAttackAndDefense();
    calculateBuildingCDTime();
}
