// The battle record read into the current tree. The keys are static strings: a record
// makes a few hundred members, and jsoncpp keeps a static key without copying it.
#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTStatic.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

using Key = Json::StaticString;

// The skill type whose first effect value is its repeat count.
constexpr int kRepeatSkillType = 38;

// Fewest bytes an entry can take, so a count the rest cannot hold is caught at once.
constexpr unsigned int kSquadEntryBytes = 8 * 4;
constexpr unsigned int kPetEntryBytes = 4 * 4;
constexpr unsigned int kBuildingEntryBytes = 4 * 4;
// A phase of empty lists: 17 lists and pairs of lists, their fixed counts and the header.
constexpr unsigned int kPhaseBytes = 36 * 4;

const char* const kKeyListText =
    "[\"heros_in_phass\",\"heros_init\",\"pet_skill\",\"pet_skill_targets\",\"pet_skill_effect\",\"heros_skill\","
    "\"heros_buffed\",\"heros_after_style_effect\",\"heros_skill_targets\",\"heros_skill_Effect\","
    "\"afterBattle_skill\",\"heros_skill_Effect2\",\"phase_result\",\"afterBattle_equipSkill\","
    "\"equip_skill_Effect\",\"equip_skill_targets\",\"equip_skill_surplus\", \"equip_skill_pet_targets\"]";

// The next n ints, decoded straight from the bytes: every caller has capped n by the
// bytes left, so one check here stands for n checked reads.
template <class F>
void eachInt(TMInputStream* s, unsigned int n, F&& f) {
    n = std::min(n, static_cast<unsigned int>(std::max(0, s->getRemain())) / 4);
    const unsigned char* p = s->getBytes() + s->getIndex();
    for (unsigned int i = 0; i < n; ++i, p += 4) {
        f(i,
          static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3])));
    }
    s->seek(s->getIndex() + 4 * n);
}

// `n` ints appended to a new list under `key`.
void appendInts(TMInputStream* s, Json::Value& into, const Key& key, unsigned int n) {
    Json::Value& list = into[key];
    list = Json::Value(Json::arrayValue);
    eachInt(s, n, [&](unsigned int, int v) { list.append(Json::Value(v)); });
}

// An int list under `key`; nothing is created for an empty one.
void readInts(TMInputStream* s, Json::Value& into, const Key& key) {
    const unsigned int n = s->readCount(4);
    if (n > 0) appendInts(s, into, key, n);
}

// A fixed pair: its count, then the attacker's list and the defender's list.
void readPair(TMInputStream* s, Json::Value& phase, const Key& key) {
    s->readInt();
    Json::Value sides(Json::objectValue);
    readInts(s, sides, Key("attacker"));
    readInts(s, sides, Key("defender"));
    if (!sides.empty()) phase[key] = std::move(sides);
}

// A list of fixed-shape entries, each behind its own count.
template <size_t N>
void readEntries(TMInputStream* s, Json::Value& tree, const Key& key, const Key (&fields)[N], unsigned int bytes,
                 int mainField = -1) {
    const unsigned int n = s->readCount(bytes);
    if (n == 0) return;
    Json::Value& list = tree[key];
    list = Json::Value(Json::arrayValue);
    for (unsigned int i = 0; i < n && !s->isOverrun(); ++i) {
        s->readInt();
        Json::Value& entry = list.append(Json::Value(Json::objectValue));
        for (size_t f = 0; f < N; ++f) {
            int v = s->readInt();
            // Main pets above 100 come from the server offset by 96.
            if (static_cast<int>(f) == mainField && v > 100) v -= 96;
            entry[fields[f]] = v;
        }
    }
}

int skillType(const Json::Value& skills, int i) {
    const Json::Value& id = skills[i];
    return KTStatic::shared()->getCardJsonByInt(7, id.isInt() ? id.asInt() : 0, "type");
}

// Hero skill effects: a repeating skill keeps its first value as the repeat count and
// leaves 0 in its place, so the list keeps its length.
void readHeroEffects(TMInputStream* s, Json::Value& phase) {
    s->readInt();
    Json::Value& skills = phase[Key("heros_skill")];
    if (!skills.isArray()) skills = Json::Value(Json::arrayValue);
    if (skills.size() < 2) skills.resize(2);
    Json::Value& times = phase[Key("heros_skill_Times")];
    const Key sides[2] = {Key("attacker"), Key("defender")};
    for (int side = 0; side < 2; ++side) {
        const unsigned int n = s->readCount(4);
        const bool repeats = n > 0 && skillType(skills, side) == kRepeatSkillType;
        times[sides[side]] = 0;
        if (n == 0) continue;
        Json::Value& list = phase[Key("heros_skill_Effect")][sides[side]];
        list = Json::Value(Json::arrayValue);
        eachInt(s, n, [&](unsigned int j, int x) {
            if (j == 0 && repeats) {
                times[sides[side]] = x;
                x = 0;
            }
            list.append(Json::Value(x));
        });
    }
}

void readPhase(TMInputStream* s, Json::Value& phase) {
    s->readInt();
    readInts(s, phase, Key("heros_in_phass"));
    readInts(s, phase, Key("heros_init"));
    readInts(s, phase, Key("pet_skill"));
    readPair(s, phase, Key("pet_skill_targets"));
    readPair(s, phase, Key("pet_skill_effect"));
    readInts(s, phase, Key("heros_skill"));
    readPair(s, phase, Key("heros_skill_targets"));
    readHeroEffects(s, phase);
    readInts(s, phase, Key("heros_buffed"));
    readInts(s, phase, Key("heros_after_style_effect"));
    readInts(s, phase, Key("afterBattle_skill"));
    readPair(s, phase, Key("heros_skill_Effect2"));
    const int results = s->readInt();
    phase[Key("phase_resultNum")] = results;
    // The count is kept as sent, so it is capped here rather than by readCount.
    unsigned int n = results > 0 ? static_cast<unsigned int>(results) : 0;
    const unsigned int fits = static_cast<unsigned int>(std::max(0, s->getRemain())) / 4;
    if (n > fits) {
        n = 0;
        s->seek(s->getLength() + 1);  // marks the overrun
    }
    if (n > 0) appendInts(s, phase, Key("phase_result"), n);
    s->readInt();
    readInts(s, phase, Key("afterBattle_equipSkill"));
    readPair(s, phase, Key("equip_skill_targets"));
    readPair(s, phase, Key("equip_skill_pet_targets"));
    readPair(s, phase, Key("equip_skill_Effect"));
    readInts(s, phase, Key("equip_skill_surplus"));
}

const Key kSquadFields[] = {Key("card_id"),     Key("card_index"), Key("card_style"),   Key("card_level"),
                            Key("card_attack"), Key("starStep"),   Key("renewal_times")};
const Key kPetFields[] = {Key("monster_index"), Key("monster_level"), Key("monster_is_main")};
const Key kBuildingFields[] = {Key("building_index"), Key("building_level"), Key("building_mode")};

Json::Value parseKeyList(bool* ok) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value keys;
    std::string errors;
    const std::string text = kKeyListText;
    *ok = reader->parse(text.data(), text.data() + text.size(), &keys, &errors);
    return keys;
}

}  // namespace

bool ReturnWarsProcessData::readRecord(TMInputStream* s) { return readRecordInto(s, battleJson); }

bool ReturnWarsProcessData::readRecordInto(TMInputStream* s, Json::Value& tree) {
    if (!tree.isObject()) tree = Json::Value(Json::objectValue);
    s->readInt();
    Json::Value& user = tree[Key("user_data")];
    user[Key("attack_name")] = s->readString();
    user[Key("attack_level")] = s->readInt();
    user[Key("defend_name")] = s->readString();
    user[Key("defend_level")] = s->readInt();
    s->readInt();
    readEntries(s, tree, Key("attacker_status"), kSquadFields, kSquadEntryBytes);
    readEntries(s, tree, Key("defender_status"), kSquadFields, kSquadEntryBytes);
    readEntries(s, tree, Key("attacker_pets"), kPetFields, kPetEntryBytes, 2);
    readEntries(s, tree, Key("defender_pets"), kPetFields, kPetEntryBytes, 2);
    readEntries(s, tree, Key("attacker_buildings"), kBuildingFields, kBuildingEntryBytes);
    readEntries(s, tree, Key("defender_buildings"), kBuildingFields, kBuildingEntryBytes);
    const unsigned int phases = s->readCount(kPhaseBytes);
    if (phases > 0) {
        Json::Value& process = tree[Key("process")];
        process = Json::Value(Json::arrayValue);
        for (unsigned int i = 0; i < phases && !s->isOverrun(); ++i) {
            readPhase(s, process.append(Json::Value(Json::objectValue)));
        }
    }
    return !s->isOverrun();
}

Json::Value ReturnWarsProcessData::getWarsProcessData(TMInputStream* stream) {
    readRecord(stream);
    return battleJson;
}

const Json::Value& ReturnWarsProcessData::processKeyNames() {
    static const Json::Value keys = [] {
        bool ok = false;
        Json::Value parsed = parseKeyList(&ok);
        if (!ok) engine::log("keyName error");
        return parsed;
    }();
    return keys;
}

Json::Value ReturnWarsProcessData::getProcessKeyName() { return processKeyNames(); }
