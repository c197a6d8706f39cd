// The squad power recomputed for a full squad of the player (equipment with gems, skills,
// every battle building, pets and the love room): at login size, in a record ten times
// larger, after writes to records with bags of 100 to 10,000, and for another player's squad.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "framework/TMStream.h"
#include "host/services/LoginRecord.h"

namespace {

std::string key(int id) { return std::to_string(id); }

Json::Value parse(const std::string& text) {
    Json::CharReaderBuilder b;
    Json::Value v;
    std::string err;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// Static tables shaped like the shipped ones, written once per run.
const kt::bench::DataSet& powerData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("power");
        auto write = [&s](const char* name, const Json::Value& v) {
            s.writeJson(std::string("static/") + name, v, true);
        };

        Json::Value heroes(Json::objectValue);
        for (int i = 0; i < 400; ++i) {
            Json::Value h;
            h["star"] = 1 + i % 6;
            h["pid"] = key(i % 9 == 0 ? 11000 + i - 1 : 0);
            h["atk"] = 100 + i;
            h["atkGrowth"] = 2.5;
            h["def"] = 80 + i;
            h["defGrowth"] = 2;
            h["gender"] = i % 2;
            h["group"] = i % 5;
            Json::Value skills(Json::arrayValue);
            skills.append(parse(R"(["Rally", [9], [10, 0, 0, 0, 5, 5]])"));
            skills.append(parse(R"(["Kin", [3, 1, 3, 1], [0, 10, 5, 5]])"));
            Json::Value pair = parse(R"(["Pair", [0], [0, 0, 10, 10, 0, 0]])");
            pair[1].append(11000 + (i + 1) % 400);
            skills.append(pair);
            skills.append(parse(R"(["Band", [5, 2, 1, 1], [0, 0, 8]])"));
            h["skill0"] = skills;
            heroes[key(11000 + i)] = h;
        }
        write("hero.json", heroes);

        Json::Value items(Json::objectValue);
        for (int i = 0; i < 300; ++i) {
            Json::Value it;
            it["type"] = i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 33;
            it["star"] = 1 + i % 6;
            it["pid"] = "0";
            it["para1"] = 20 + i;
            it["atkGrowth"] = 1.5;
            it["para2"] = 10 + i;
            it["defGrowth"] = 1;
            it["hideProperty"] = parse("[5, 8]");
            it["starStepEffect"] = parse("[[1, 10, 5], [2, 3, 3], [1, 5, 5]]");
            items[key(40000 + i)] = it;
        }
        write("item.json", items);

        Json::Value gems(Json::objectValue);
        for (int colour = 0; colour < 7; ++colour)
            for (int level = 1; level <= 10; ++level)
                gems[key(43100 + 100 * colour + level)] = parse(R"({"atk": 4, "def": 3, "level": 1})");
        write("gem.json", gems);

        Json::Value pets(Json::objectValue);
        for (int i = 0; i < 10; ++i) {
            Json::Value rows(Json::arrayValue);
            for (int l = 0; l < 60; ++l)
                rows.append(
                    parse(R"({"effect": [3, 0, 4, 0, 5, 0, 0, 0, 6], "effect1": [6, 0, 8, 0, 10, 0, 0, 0, 12]})"));
            pets[key(80100 + i)] = rows;
        }
        write("pet.json", pets);

        Json::Value buildings(Json::objectValue);
        auto levels = [](const char* row) {
            Json::Value rows(Json::arrayValue);
            for (int l = 0; l < 40; ++l) rows.append(parse(row));
            return rows;
        };
        buildings["92010"] = levels(R"({"effect": [5, 100, 110, 120, 130, 140]})");
        for (int id : {92200, 92201, 92202, 92203, 92210, 92211, 92212})
            buildings[key(id)] = levels(R"({"effect": [12, 0, 0, 0], "count": [2]})");
        for (int id : {92100, 92101, 92102, 92300, 92301, 92302})
            buildings[key(id)] = levels(R"({"effect": [3600000, 0, 7200000, 0], "count": [3]})");
        write("building.json", buildings);

        write("config.json", parse(R"({
            "rebirth": {"rebirthBasisCoefficient": [1.2, 1.5, 1.8]},
            "pet": {"extraSlots": 2, "mainPetPlus": 10},
            "loverhomeeffect": [5, 8, 10, 12],
            "eightdoor": {"open": [[1, 10, 0, 0, 0], [1, 20, 0, 0, 0], [2, 0, 4, 2, 0], [1, 30, 0, 0, 0],
                                   [3, 0, 0, 0, 1], [3, 0, 0, 0, 2], [3, 0, 0, 0, 3], [1, 40, 0, 0, 0]],
                          "effect": [[3, 10], [1, 5], [2, 6], [4, 4], [1, 1], [2, 1], [3, 2], [4, 3]]}})"));
        write("accessoryTeam.json",
              parse(R"([{"effect": 0.03}, {"effect": 0.04}, {"effect": 0.05}, {"effect": 0.06}])"));
        write("bodyskill.json",
              parse(R"([{"exp": 10, "tough": 3}, {"exp": 20, "tough": 5}, {"exp": 30, "tough": 8}])"));
        write("snakehome.json", parse(R"([{"exp": 0, "atk": 0, "def": 0, "body": 0},
                                          {"exp": 100, "atk": 12.9, "def": 4.5, "body": 2.5},
                                          {"exp": 300, "atk": 20, "def": 10, "body": 4}])"));
        write("vip.json", parse(R"([{"rmb": 10}, {"rmb": 100}, {"rmb": 1000}])"));
        return s;
    }();
    return set;
}

// A player record of 500 x scale cards: 8 in the squad of `group`, 4 in its love room, their
// 24 pieces each with four gems, further pieces up to 1,000 x scale and free gems up to
// 300 x scale, 6 pets and every building. The squad is the same at every scale.
Json::Value fullRecord(int group, int now, int scale = 1) {
    Json::Value r(Json::objectValue);
    r["level"] = 35;
    r["rmb_recharged"] = 200;
    r["current_hero_group"] = 0;
    const std::string cardKey = "card_pos" + std::to_string(group);
    const std::string pieceKey = "props_pos" + std::to_string(group);
    for (int i = 0; i < 500 * scale; ++i) {
        Json::Value c;
        c["card_id"] = 1000 + i;
        c["card_index"] = 11000 + (i * 7) % 400;
        c["card_level"] = 1 + i % 60;
        c["renewal_times"] = i % 3;
        c["card_atk_plus"] = i % 50;
        c["card_def_plus"] = i % 40;
        c["card_style"] = i % 12 - 1;
        c["toughExp"] = 10 * (i % 7);
        c["snake_atk"] = 50 * (i % 8);
        c["snake_def"] = 50 * (i % 8);
        for (int g = 0; g < 6; ++g) c["card_pos" + std::to_string(g)] = 0;
        if (i < 8) c[cardKey] = i + 1;
        else if (i < 12) c[cardKey] = 101 + (i - 8);
        r["cardListJson"][key(1000 + i)] = c;
    }
    int gemId = 90000;
    for (int i = 0; i < 1000 * scale; ++i) {
        Json::Value p;
        int type = i % 3 == 0 ? 0 : i % 3 == 1 ? 1 : 33;
        p["props_id"] = 5000 + i;
        p["props_index"] = 40000 + (i * 3 + (type == 0 ? 0 : type == 1 ? 1 : 2)) % 300;
        p["props_type"] = type;
        p["props_level"] = 1 + i % 30;
        p["starStep"] = i % 4;
        for (int g = 0; g < 6; ++g) p["props_pos" + std::to_string(g)] = 0;
        if (i < 24) {
            p[pieceKey] = i / 3 + 1;
            p["props_slot"] = Json::Value(Json::arrayValue);
            for (int s = 0; s < 4; ++s) {
                p["props_slot"].append(s % 3);
                Json::Value gem;
                gem["gem_id"] = gemId;
                gem["gem_index"] = 43100 + 100 * (s % 3) + 1 + s;
                gem["gem_itemid"] = 5000 + i;
                gem["gem_pos"] = s;
                r["gemListJson"][key(gemId++)] = gem;
            }
        }
        r["propsListJson"][key(5000 + i)] = p;
    }
    while (gemId < 90000 + 300 * scale) {
        Json::Value gem;
        gem["gem_id"] = gemId;
        gem["gem_index"] = 43101 + gemId % 10;
        gem["gem_itemid"] = -1;
        gem["gem_pos"] = -1;
        r["gemListJson"][key(gemId++)] = gem;
    }
    for (int i = 0; i < 6; ++i) {
        Json::Value pet;
        pet["monster_id"] = 700 + i;
        pet["monster_index"] = 80100 + i;
        pet["monster_level"] = 10 + i;
        pet["curSkin"] = i % 2;
        pet["skinExpiredTime"] = now + 3600;
        for (int g = 0; g < 6; ++g) pet["monster_pos" + std::to_string(g)] = 0;
        pet["monster_pos" + std::to_string(group)] = i < 5 ? i + 1 : 101;
        r["monsterListJson"].append(pet);
    }
    r["monsterListNum"] = 6;
    int id = 1;
    for (int index : {92010, 92100, 92101, 92102, 92200, 92201, 92202, 92203, 92210, 92211, 92212, 92300}) {
        Json::Value b;
        b["build_id"] = id++;
        b["build_index"] = index;
        b["build_level"] = 20;
        b["build_last_tax_time_or_mode"] = index >= 92200 && index < 92300 ? 3 : now;
        b["build_last_item_time_or_mode_limit"] = now + 3600;
        r["buildListJson"].append(b);
    }
    r["buildListNum"] = static_cast<int>(r["buildListJson"].size());
    return r;
}

void useDataSet() {
    kt::bench::useFiles(powerData());
    kt::bench::freshStaticData();
}

// A record of its own, not the player's: nothing else writes to it during the run.
engine::RefPtr<ReturnBaseData> recordOf(const Json::Value& doc) {
    engine::RefPtr<ReturnBaseData> r(new ReturnBaseData());
    r->release();
    r->init();
    r->baseDataJson = doc;
    return r;
}

// Keeps the entries of ids firstId .. firstId + keep - 1 of a list keyed by id.
void keepFirst(Json::Value& list, int keep, int firstId) {
    for (int id = firstId + keep; list.isMember(key(id)); ++id) list.removeMember(key(id));
}

// A login-size record with nothing but the squad: its 12 cards, 24 pieces and 96 gems.
Json::Value squadOnly(int now) {
    Json::Value r = fullRecord(0, now);
    keepFirst(r["cardListJson"], 12, 1000);
    keepFirst(r["propsListJson"], 24, 5000);
    keepFirst(r["gemListJson"], 96, 90000);
    return r;
}

// The squad of a login-size record, found through the record's indexes, against the same
// calculation on a record that holds nothing but the squad's own entries, so there is nothing
// to look past. Both keep the squad they built (steps 1-7) until their record changes, so
// both sides do steps 4 onward over a kept squad; before, the baseline walked and built the
// squad on every call, which the subject never does.
void BM_PowerOfTheCurrentSquad(benchmark::State& state) {
    useDataSet();
    ReturnBaseData* record = ReturnBaseData::instance();
    const int now = record->getCurrentServerTime();
    record->baseDataJson = fullRecord(0, now);
    engine::RefPtr<ReturnBaseData> squadRecord = recordOf(squadOnly(now));
    kt::bench::compareWithBaseline(
        state, 1.2, [&] { record->calculateAttackAndDefense(); }, [&] { squadRecord->calculateAttackAndDefense(); });
    if (squadRecord->getTotalAttack() != record->getTotalAttack() ||
        squadRecord->getTotalDefense() != record->getTotalDefense())
        state.SkipWithError("the login-size and the squad-only record differ");
    state.counters["attack"] = record->getTotalAttack();
    state.counters["heroes"] = static_cast<double>(record->getHerosArmed().size());
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_PowerOfTheCurrentSquad)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A record whose bag holds `bag` entries: the login squad (8 cards, 4 in the love room, 24
// pieces worn with 96 gems set) and, around it, spare cards, spare pieces, stacks of items
// and free gems in proportion to the bag.
Json::Value baggedRecord(int now, int bag) {
    Json::Value r = fullRecord(0, now, 1);
    Json::Value& cards = r["cardListJson"];
    Json::Value& props = r["propsListJson"];
    Json::Value& gems = r["gemListJson"];
    keepFirst(cards, std::max(12, bag / 4), 1000);
    keepFirst(props, 24, 5000);
    keepFirst(gems, 96, 90000);
    for (int i = 24; i < bag; ++i) {
        Json::Value p;
        p["props_id"] = 5000 + i;
        if (i % 2 == 0) {
            p["props_type"] = 0;
            p["props_index"] = 40000 + (i * 3) % 300;
            p["props_level"] = 1 + i % 30;
            for (int g = 0; g < 6; ++g) p["props_pos" + std::to_string(g)] = 0;
        } else {
            p["props_type"] = 5;
            p["props_index"] = 47000 + i;
            p["props_count"] = 3;
        }
        props[key(5000 + i)] = p;
    }
    for (int i = 96; i < 96 + bag / 3; ++i) {
        Json::Value gem;
        gem["gem_id"] = 90000 + i;
        gem["gem_index"] = 43101 + i % 10;
        gem["gem_itemid"] = -1;
        gem["gem_pos"] = -1;
        gems[key(90000 + i)] = gem;
    }
    return r;
}

// What the replies after a fight write outside the squad, then the squad power: silver, a
// stack of items used, a spare card's level, a spare piece's level and a new free gem.
void writeAReply(ReturnBaseData& r, int step) {
    r.baseDataJson["silver"] = 1000 + step;
    r.updateItemCount(5025, 1 + step % 5);
    r.setCardData(2, "card_id", 1011 + 1, "card_level", 10 + step % 7);
    r.setCardData(0, "props_id", 5030, "props_level", 1 + step % 9);
    r.appendCardData(9, 43101, 99000 + step % 50, 1, 0);
}

// A squad card's level, as a training or growth reply writes it.
void writeASquadCard(ReturnBaseData& r, int step) { r.setCardData(2, "card_id", 1003, "card_level", 10 + step % 7); }

// The "ub" push: the whole base block, the player's level and squad as the record has them.
std::vector<unsigned char> basePush() {
    kt::services::login::BaseBlock b;
    b.intRow = [](int row) {
        switch (row) {
        case 7: return 200;  // rmb
        case 8: return 35;   // level
        default: return row == 10 ? 0 : 1000 + row;
        }
    };
    return b.bytes(1);
}

void pushTheBaseBlock(ReturnBaseData& r, const std::vector<unsigned char>& bytes) {
    TMInputStream* s = TMInputStream::createWithData(bytes);
    r.updatePlayerBaseData(s, 1);
}

// A building reply: the attack building (the fifth, at place 5) replaced; it counts in the power.
Json::Value buildingReply(int step) {
    Json::Value doc(Json::objectValue);
    Json::Value b(Json::objectValue);
    b["build_id"] = 5;
    b["build_index"] = 92200;
    b["build_level"] = 20 + step % 2;
    b["build_pos"] = 5;
    b["build_last_tax_time_or_mode"] = 3;
    b["build_last_item_time_or_mode_limit"] = 0;
    doc["buildListJson"].append(b);
    return doc;
}

enum class Write { OutsideTheSquad, ASquadCard, TheBasePush, ABuildingReply };

// The calculation after a write with a bag of 100, 1,000 and 10,000 against the same write
// with a bag of 100: under 50 us, and flat in the bag, whatever was written. Outside the
// squad the indexes follow the writes entry by entry and the kept squad holds; a squad
// card's write works the squad out again from the kept indexes and piece values; the base
// push and a building reply write members no index is made from. "rebuilt_us" is the
// calculation when every index is found again (a write of the whole record), what each of
// these writes but the first cost before.
void BM_PowerAfterARecordWrite(benchmark::State& state) {
    useDataSet();
    const int bag = static_cast<int>(state.range(0));
    const Write write = static_cast<Write>(state.range(1));
    const int now = ReturnBaseData::instance()->getCurrentServerTime();
    engine::RefPtr<ReturnBaseData> large = recordOf(baggedRecord(now, bag));
    engine::RefPtr<ReturnBaseData> small = recordOf(baggedRecord(now, 100));
    for (ReturnBaseData* r : {large.get(), small.get()}) {
        Json::Value& buildings = r->baseDataJson["buildListJson"];
        for (Json::ArrayIndex i = 0; i < buildings.size(); ++i) buildings[i]["build_pos"] = static_cast<int>(i) + 1;
        r->calculateAttackAndDefense();
    }
    const std::vector<unsigned char> push = basePush();
    auto writeAndCalculate = [&](ReturnBaseData& r, int step) {
        switch (write) {
        case Write::OutsideTheSquad:
            writeAReply(r, step);
            r.calculateAttackAndDefense();
            break;
        case Write::ASquadCard:
            writeASquadCard(r, step);
            r.calculateAttackAndDefense();
            break;
        case Write::TheBasePush:
            pushTheBaseBlock(r, push);
            r.calculateAttackAndDefense();
            break;
        case Write::ABuildingReply:
            r.updateBuilding(buildingReply(step), false);  // calculates itself
            break;
        }
    };
    // A count a side: the sides take turns at going first, and each writes the same values.
    int largeStep = 0;
    int smallStep = 0;
    kt::bench::compareWithBaseline(
        state, 1.2, [&] { writeAndCalculate(*large, largeStep++); }, [&] { writeAndCalculate(*small, smallStep++); });
    if (large->getTotalAttack() != small->getTotalAttack()) state.SkipWithError("the squads differ");

    double rebuilt = 0;
    const int rounds = 20;
    auto calculate = [&] { large->calculateAttackAndDefense(); };
    for (int i = 0; i < rounds; ++i) {
        large->baseDataJson.touch();
        rebuilt += kt::bench::timed(calculate, 1);
    }
    state.counters["rebuilt_us"] = rebuilt * 1e6 / rounds;
    state.counters["bag"] = kt::json::size(large->readBaseDataJson()["propsListJson"]);
    state.counters["goal_us"] = 50;
}
BENCHMARK(BM_PowerAfterARecordWrite)
    ->ArgsProduct({{100, 1000, 10000}, {0, 1, 2, 3}})
    ->ArgNames({"bag", "write"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same squad in a record ten times larger against the login-size record.
void BM_PowerInATenTimesLargerRecord(benchmark::State& state) {
    useDataSet();
    const int now = ReturnBaseData::instance()->getCurrentServerTime();
    engine::RefPtr<ReturnBaseData> large = recordOf(fullRecord(0, now, 10));
    engine::RefPtr<ReturnBaseData> login = recordOf(fullRecord(0, now, 1));
    kt::bench::compareWithBaseline(
        state, 1.2, [&] { large->calculateAttackAndDefense(); }, [&] { login->calculateAttackAndDefense(); });
    if (large->getTotalAttack() != login->getTotalAttack()) state.SkipWithError("the squads differ");
    state.counters["cards"] = kt::json::size(large->baseDataJson["cardListJson"]);
}
BENCHMARK(BM_PowerInATenTimesLargerRecord)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Another player's squad (its record is walked on every calculation) against the same squad
// of the player's own. No goal: a viewed record is read once, so nothing is kept for it.
void BM_PowerOfAnotherPlayersSquad(benchmark::State& state) {
    useDataSet();
    ReturnBaseData* record = ReturnBaseData::instance();
    int now = record->getCurrentServerTime();
    record->baseDataJson = fullRecord(1, now);
    record->setCurrentSquad(1);
    const Json::Value other = fullRecord(1, now);
    ReturnBaseData::setViewedSquadSource([&other] { return ReturnBaseData::ViewedSquad{&other, 1}; });
    std::vector<KTHero> heroes;
    std::vector<KTHero> team;
    kt::bench::compareWithBaseline(
        state, 0,
        [&] {
            heroes.clear();
            int attack = 0, defense = 0;
            record->calculateAttackAndDefense(other, heroes, attack, defense, "card_pos1", "props_pos1", true, &team);
            benchmark::DoNotOptimize(attack);
        },
        [&] { record->calculateAttackAndDefense(); });
    ReturnBaseData::setViewedSquadSource(nullptr);
    record->setCurrentSquad(0);
    state.counters["heroes"] = static_cast<double>(heroes.size());
}
BENCHMARK(BM_PowerOfAnotherPlayersSquad)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
