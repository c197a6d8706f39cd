// Reading a 20-phase battle record into its tree (pet skills, hero skills with a repeating
// one, equipment skills, every list filled), against building the same tree directly in
// the same run: the same bytes walked with bare stream reads in the same layout, and the
// tree made as a copy of the reader's own (every member and list built anew). The counter
// "ratio" is reader time / that time (goal: at most 1.3).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "bench/BenchRatio.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "tests/support/BattleRecord.h"

namespace {

using kt::test::BattlePhase;
using kt::test::BattleRecordSpec;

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
        p.fighters = {1 + i % 6, 101 + i % 6};
        p.init = {5000, 4800};
        p.petSkill = {80099 + i % 10, 81100, 0};
        p.petTargets = {{101, 102, 103}, {1, 2}};
        p.petEffects = {{-120, -130, -140}, {-90, -80}};
        // Every fourth phase the attacker's skill repeats.
        p.heroSkill = {i % 4 == 0 ? 21038 : 21001, 26038};
        p.heroTargets = {{101, 102}, {1, 2, 3}};
        p.heroEffects = {{3, -200, -210}, {2, -150, -160, -170}};
        p.buffed = {5200, 4900};
        p.afterStyle = {5100, 4700};
        p.afterBattle = {93, 1, 2, 99, 101};
        p.heroEffects2 = {{-50, -60}, {-40}};
        p.result = {1, 0, 320, 0};
        p.equipSkill = {93, 99, 0, -1};
        p.equipTargets = {{101, 102}, {1}};
        p.equipPetTargets = {{40, 41}, {30}};
        p.equipEffects = {{0, -70, -80}, {0, -60}};
        p.surplus = {12, 7};
        r.phases.push_back(p);
    }
    return r;
}

// The same layout with nothing kept: the fewest reads a reader of these bytes can make.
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
        walkPair(s, sink);
        for (int l = 0; l < 3; ++l) walkList(s, sink);
        walkPair(s, sink);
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
    // One stream for both, read again from its start each time.
    engine::RefPtr<TMInputStream> in(TMInputStream::createWithData(bytes));
    store->battleJson = Json::Value(Json::objectValue);
    store->readRecord(in.get());
    const Json::Value tree = store->battleJson;
    Json::Value built;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            in->seek(0);
            store->battleJson = Json::Value(Json::objectValue);
            benchmark::DoNotOptimize(store->readRecord(in.get()));
        },
        [&] {
            in->seek(0);
            benchmark::DoNotOptimize(walkRecord(*in));
            built = Json::Value(Json::objectValue);
            built = tree;
            benchmark::DoNotOptimize(built);
        });
    if (store->battleJson != tree) state.SkipWithError("the reader built another tree");
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadRecordAgainstBuildingItsTree)->UseManualTime();

}  // namespace
