// Reading a 20-phase battle record into its tree (pet skills, hero skills with a repeating
// one, equipment skills, every list filled), against building the same tree directly in
// the same run: the same bytes read with bare stream reads and each value put in place.
// The counter "ratio" is reader time / that time (goal: at most 1.3). "ratio_to_copy" is
// against a floor no builder reaches: bare reads alone, then a copy of the finished tree.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/data/KTStatic.h"
#include "bench/BenchRatio.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "tests/support/BattleRecord.h"

namespace {

using kt::test::BattlePhase;
using kt::test::BattleRecordSpec;

// Everything here follows from the loop counters, so each run times the same bytes. Attackers have
// ids 1 to 6 and defenders 101 to 106, and the fighters and hero targets of the phases refer to
// these ids.
BattleRecordSpec busyRecord() {
    BattleRecordSpec r;
    r.attackName = "勇者";
    r.defendName = "Defender";
    for (int i = 0; i < 6; ++i) {
        r.attackers.push_back({.id = 1 + i, .index = 10101 + i, .style = i % 3, .level = 40, .attack = 900 + i});
        r.defenders.push_back({.id = 101 + i, .index = 10201 + i, .style = i % 3, .level = 42, .attack = 950 + i});
    }
    for (int i = 0; i < 3; ++i) {
        r.attackerPets.push_back({.index = 30 + i, .level = 10, .main = 97 + i});
        r.defenderPets.push_back({.index = 40 + i, .level = 10, .main = 97 + i});
        r.attackerBuildings.push_back({.index = 92010 + i, .level = 5, .mode = 1});
        r.defenderBuildings.push_back({.index = 92010 + i, .level = 5, .mode = 1});
    }
    for (int i = 0; i < 20; ++i) {
        BattlePhase p;
        // The fighters rotate through the squads: phase 0 pits 1 against 101, phase 7 pits 2
        // against 102.
        p.fighters = {1 + i % 6, 101 + i % 6};
        p.init = {5000, 4800};
        p.petSkill = {80099 + i % 10, 81100, 0};
        p.petTargets = {{101, 102, 103}, {1, 2}};
        p.petEffects = {{-120, -130, -140}, {-90, -80}};
        // Every fourth phase the attacker's skill repeats.
        p.heroSkill = {i % 4 == 0 ? 21038 : 21001, 26038};
        p.heroTargets = {{101, 102}, {1, 2, 3}};
        // A side's first number is a repeat count only when its skill has type 38.
        // buildHeroEffects then stores {3, -200, -210} as times 3 and the list 0, -200, -210. For
        // other skills the list stays as read and times is 0.
        p.heroEffects = {{3, -200, -210}, {2, -150, -160, -170}};
        p.buffed = {5200, 4900};
        p.afterStyle = {5100, 4700};
        p.afterBattle = {93, 1, 2, 99, 101};
        p.heroEffects2 = {{-50, -60}, {-40}};
        p.result = {1, 0, 320, 0};
        p.equipSkill = {93, 99, 0, -1};
        p.equipTargets = {{101, 102}, {1}};
        // Pet indexes from the lists above, not fighter ids: 40 and 41 are defender pets, 30 is an
        // attacker pet.
        p.equipPetTargets = {{40, 41}, {30}};
        p.equipEffects = {{0, -70, -80}, {0, -60}};
        p.surplus = {12, 7};
        r.phases.push_back(p);
    }
    return r;
}

using Key = Json::StaticString;

// The same tree built straight from the bytes by the plainest means: one checked read a
// value, each value put where the reader puts it under the same keys, no count weighed
// against the bytes left.
void buildInts(TMInputStream& s, Json::Value& into, const Key& key, int n) {
    // A count of zero or less leaves the key out instead of storing an empty array. The benchmark
    // compares whole trees at the end, and there a missing key and an empty array differ.
    if (n <= 0) return;
    Json::Value& list = into[key] = Json::Value(Json::arrayValue);
    for (int i = 0; i < n; ++i) list.append(s.readInt());
}

// Takes the count from the stream, the argument being evaluated before the call. A caller that
// also stores the count reads it itself and uses the overload above.
void buildInts(TMInputStream& s, Json::Value& into, const Key& key) { buildInts(s, into, key, s.readInt()); }

void buildPair(TMInputStream& s, Json::Value& phase, const Key& key) {
    // Steps over one number that the tree does not hold; without this read it would be taken for
    // the attacker's count.
    s.readInt();
    Json::Value sides(Json::objectValue);
    buildInts(s, sides, Key("attacker"));
    buildInts(s, sides, Key("defender"));
    // The pair is stored only when at least one side has values, and a side with none gets no key
    // of its own. The local object is moved, so neither list is copied.
    if (!sides.empty()) phase[key] = std::move(sides);
}

// N comes from the length of the field table, so the table alone decides how many numbers are kept
// per entry, after one leading number that is dropped. With mainField at -1 no field index matches
// and every value is stored as read.
template <size_t N>
void buildEntries(TMInputStream& s, Json::Value& tree, const Key& key, const Key (&fields)[N], int mainField = -1) {
    const int n = s.readInt();
    if (n <= 0) return;
    Json::Value& list = tree[key] = Json::Value(Json::arrayValue);
    for (int i = 0; i < n; ++i) {
        s.readInt();
        // append returns a reference to the stored element, so the fields go straight into the
        // tree without a copy afterwards.
        Json::Value& entry = list.append(Json::Value(Json::objectValue));
        for (size_t f = 0; f < N; ++f) {
            const int v = s.readInt();
            // Only the main field is shifted, and only above 100: 101 is stored as 5, while 97 and
            // 100 stay as they are.
            entry[fields[f]] = static_cast<int>(f) == mainField && v > 100 ? v - 96 : v;
        }
    }
}

// Has to run after heros_skill is built in the same phase, because each side's skill id is looked
// up there, the attacker's at index 0 and the defender's at 1. In the stream the layout is that of
// a pair, so walkRecord can pass it with walkPair.
void buildHeroEffects(TMInputStream& s, Json::Value& phase) {
    s.readInt();
    // The reference stays valid while members are added to phase below, since jsoncpp keeps object
    // members in a std::map.
    Json::Value& skills = phase[Key("heros_skill")];
    const Key sides[2] = {Key("attacker"), Key("defender")};
    for (int side = 0; side < 2; ++side) {
        const int n = s.readInt();
        // Set before the count is tested, so both sides have a times entry even without effects.
        phase[Key("heros_skill_Times")][sides[side]] = 0;
        if (n <= 0) continue;
        const bool repeats = KTStatic::shared()->getCardJsonByInt(7, skills[side].asInt(), "type") == 38;
        Json::Value& list = phase[Key("heros_skill_Effect")][sides[side]] = Json::Value(Json::arrayValue);
        for (int j = 0; j < n; ++j) {
            const int x = s.readInt();
            if (j == 0 && repeats) phase[Key("heros_skill_Times")][sides[side]] = x;
            list.append(j == 0 && repeats ? 0 : x);
        }
    }
}

// The keys stand in stream order. Adding or removing one changes how much buildEntries reads per
// entry, and the field counts in walkRecord must change with it.
const Key kSquadFields[] = {Key("card_id"),     Key("card_index"), Key("card_style"),   Key("card_level"),
                            Key("card_attack"), Key("starStep"),   Key("renewal_times")};
const Key kPetFields[] = {Key("monster_index"), Key("monster_level"), Key("monster_is_main")};
const Key kBuildingFields[] = {Key("building_index"), Key("building_level"), Key("building_mode")};

// The bytes carry no field names, so the order of these calls is the format: one call moved or
// dropped shifts every later read. The bare readInt calls pass numbers that the tree does not
// hold.
void buildRecord(TMInputStream& s, Json::Value& tree) {
    s.readInt();
    Json::Value& user = tree[Key("user_data")];
    user[Key("attack_name")] = s.readString();
    user[Key("attack_level")] = s.readInt();
    user[Key("defend_name")] = s.readString();
    user[Key("defend_level")] = s.readInt();
    s.readInt();
    buildEntries(s, tree, Key("attacker_status"), kSquadFields);
    buildEntries(s, tree, Key("defender_status"), kSquadFields);
    buildEntries(s, tree, Key("attacker_pets"), kPetFields, 2);
    buildEntries(s, tree, Key("defender_pets"), kPetFields, 2);
    buildEntries(s, tree, Key("attacker_buildings"), kBuildingFields);
    buildEntries(s, tree, Key("defender_buildings"), kBuildingFields);
    const int phases = s.readInt();
    if (phases <= 0) return;
    Json::Value& process = tree[Key("process")] = Json::Value(Json::arrayValue);
    for (int i = 0; i < phases; ++i) {
        Json::Value& phase = process.append(Json::Value(Json::objectValue));
        s.readInt();
        buildInts(s, phase, Key("heros_in_phass"));
        buildInts(s, phase, Key("heros_init"));
        buildInts(s, phase, Key("pet_skill"));
        buildPair(s, phase, Key("pet_skill_targets"));
        buildPair(s, phase, Key("pet_skill_effect"));
        buildInts(s, phase, Key("heros_skill"));
        buildPair(s, phase, Key("heros_skill_targets"));
        buildHeroEffects(s, phase);
        buildInts(s, phase, Key("heros_buffed"));
        buildInts(s, phase, Key("heros_after_style_effect"));
        buildInts(s, phase, Key("afterBattle_skill"));
        buildPair(s, phase, Key("heros_skill_Effect2"));
        // Four results give a phase_resultNum of 4 and a phase_result of four entries; with none,
        // phase_resultNum is 0 and phase_result is absent.
        const int results = s.readInt();
        phase[Key("phase_resultNum")] = results;
        buildInts(s, phase, Key("phase_result"), results);
        s.readInt();
        buildInts(s, phase, Key("afterBattle_equipSkill"));
        buildPair(s, phase, Key("equip_skill_targets"));
        buildPair(s, phase, Key("equip_skill_pet_targets"));
        buildPair(s, phase, Key("equip_skill_Effect"));
        buildInts(s, phase, Key("equip_skill_surplus"));
    }
}

// The floor no builder reaches: the same bytes walked with bare reads, nothing kept.
void walkList(TMInputStream& s, int& sink) {
    const int n = s.readInt();
    for (int i = 0; i < n; ++i) sink += s.readInt();
}

void walkPair(TMInputStream& s, int& sink) {
    s.readInt();
    walkList(s, sink);
    walkList(s, sink);
}

int walkRecord(TMInputStream& s) {
    int sink = s.readInt();
    sink += static_cast<int>(s.readString().size()) + s.readInt();
    sink += static_cast<int>(s.readString().size()) + s.readInt();
    s.readInt();
    // Numbers kept per entry of each list: squads, pets, buildings, two lists of each. They must
    // equal the lengths of the key tables above.
    const int fields[6] = {7, 7, 3, 3, 3, 3};
    for (int list = 0; list < 6; ++list) {
        const int n = s.readInt();
        for (int i = 0; i < n; ++i) {
            s.readInt();
            for (int f = 0; f < fields[list]; ++f) sink += s.readInt();
        }
    }
    const int phases = s.readInt();
    for (int i = 0; i < phases; ++i) {
        s.readInt();
        for (int l = 0; l < 3; ++l) walkList(s, sink);
        walkPair(s, sink);
        walkPair(s, sink);
        walkList(s, sink);
        walkPair(s, sink);
        // The hero effects, walked as a plain pair because the repeat count is simply the first
        // number of a side's list.
        walkPair(s, sink);
        for (int l = 0; l < 3; ++l) walkList(s, sink);
        walkPair(s, sink);
        // The phase results: here their count needs no storing, so they pass as an ordinary list.
        walkList(s, sink);
        s.readInt();
        walkList(s, sink);
        for (int l = 0; l < 3; ++l) walkPair(s, sink);
        walkList(s, sink);
    }
    return sink;
}

void BM_ReadRecordAgainstBuildingItsTree(benchmark::State& state) {
    const kt::test::Bytes bytes = kt::test::recordBytes(busyRecord());
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    // One stream for all, read again from its start each time.
    engine::RefPtr<TMInputStream> in(TMInputStream::createWithData(bytes));
    auto read = [&] {
        // The pass before leaves the stream at its end, so each pass rewinds first. The tree also
        // starts empty, or keys of the last round would remain.
        in->seek(0);
        store->battleJson = Json::Value(Json::objectValue);
        benchmark::DoNotOptimize(store->readRecord(in.get()));
    };
    // Declared outside the lambda so that the last tree built is still there to compare after the
    // timing.
    Json::Value built;
    kt::bench::compareWithBaseline(state, 1.3, read, [&] {
        in->seek(0);
        built = Json::Value(Json::objectValue);
        buildRecord(*in, built);
        benchmark::DoNotOptimize(built);
    });
    // Runs once, outside the timed work, on the last tree from each side. A mismatch marks the
    // benchmark as failed, since a ratio between different results would mean nothing.
    if (store->battleJson != built) state.SkipWithError("the reader built another tree");
    // As a second figure, the reader against copying its finished tree after bare reads.
    const Json::Value tree = store->battleJson;
    // Copies from a separate tree, because read replaces battleJson on each turn. Assigning a
    // Json::Value copies it in depth, so every node is allocated again. Reusing built is fine
    // here, as the comparison above is already done.
    auto copied = [&] {
        in->seek(0);
        benchmark::DoNotOptimize(walkRecord(*in));
        built = tree;
        benchmark::DoNotOptimize(built);
    };
    state.counters["ratio_to_copy"] = kt::bench::ratioInTurns(read, copied);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
// With manual time the library reports the times handed to it for each iteration instead of
// measuring the loop itself.
BENCHMARK(BM_ReadRecordAgainstBuildingItsTree)->UseManualTime();

}  // namespace
