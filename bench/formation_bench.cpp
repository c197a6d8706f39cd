// The formation screen and another player's squad against the work they consist of, in the
// same run:
// - the squads tab with its four group totals (20 owned cards, five on each squad), against
//   four power calculations of those groups (goal: at most 1.5 times);
// - a "ct" reply of 150 cards, 300 items, 60 gems and 30 pets read and powered, against the
//   player record's card, item, gem and pet readers on the same entries plus one power
//   calculation (goal: at most 1.3 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "host/services/LoginRecord.h"

namespace {

namespace login = kt::services::login;
constexpr int kHeroes = 20;
constexpr int kGroups[4] = {0, 1, 4, 5};

const kt::bench::DataSet& formationData() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet s("formation");
        s.writeJson("static/hero.json", kt::bench::bondedHeroes(kHeroes));
        s.write("static/item.json", R"({"40101": {"name": "Spear", "type": 0, "star": 3}})");
        s.write("static/user.json", R"([{"heroSlots": 5}, {"heroSlots": 5}])");
        s.write("static/config.json",
                R"({"skill": {"levelLimit": [1, 20]}, "secondCards": {"secondCardsLevel": [1, 1, 1]}})");
        return s;
    }();
    return set;
}

void useDataSet() {
    kt::bench::useStaticData(formationData());
    GameLayer::instance()->winSize = engine::Size(320, 480);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 2;
    d["current_hero_group"] = 0;
    for (int i = 0; i < kHeroes; ++i) {
        Json::Value c;
        c["card_id"] = 1 + i;
        c["card_index"] = 10100 + i;
        c["card_level"] = 10;
        for (int g = 0; g <= 5; ++g) c["card_pos" + std::to_string(g)] = 0;
        c["card_pos" + std::to_string(kGroups[i / 5])] = i % 5 + 1;
        d["cardListJson"][std::to_string(1 + i)] = c;
    }
}

login::ViewedSquad bigSquad() {
    login::ViewedSquad v;
    v.id = 77;
    v.name = "Rival";
    for (int i = 0; i < 150; ++i) {
        login::Card c;
        c.id = 1000 + i;
        c.head[0] = 10100 + i % kHeroes;
        c.head[2] = 10;
        c.head[12] = i < 5 ? i + 1 : (i < 17 ? 101 + i - 5 : 0);
        v.lists.cards.push_back(c);
    }
    for (int i = 0; i < 300; ++i) {
        login::Item it;
        it.id = 3000 + i;
        it.type = 0;
        it.index = 40101;
        if (i < 5) it.equip[1] = i + 1;
        v.lists.items.push_back(it);
    }
    for (int i = 0; i < 60; ++i) v.lists.gems.push_back({5000 + i, i < 5 ? 3000 + i : -1, i < 5 ? 0 : -1, 43101});
    for (int i = 0; i < 30; ++i) {
        login::Pet p;
        p.id = 6000 + i;
        p.index = 901;
        p.pos[0] = i < 3 ? i + 1 : 0;
        v.lists.pets.push_back(p);
    }
    return v;
}

engine::RefPtr<TMInputStream> streamOf(const kt::services::Bytes& b) {
    return engine::RefPtr<TMInputStream>(TMInputStream::createWithData(b.data(), static_cast<unsigned>(b.size())));
}

void BM_SquadsTabFourTotals(benchmark::State& state) {
    useDataSet();
    SetSquadLayer::selectTab = 1;
    engine::RefPtr<SetSquadLayer> screen(SetSquadLayer::create());
    ReturnBaseData* record = ReturnBaseData::instance();
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            screen->_drawTab();
            engine::AutoreleasePool::drain();
        },
        [&] {
            for (int g : kGroups) {
                std::vector<KTHero> heroes;
                int attack = 0, defense = 0;
                record->calculateAttackAndDefense(record->getBaseDataJson(), heroes, attack, defense,
                                                  "card_pos" + std::to_string(g), "props_pos" + std::to_string(g),
                                                  false);
                benchmark::DoNotOptimize(attack);
            }
        });
}
BENCHMARK(BM_SquadsTabFourTotals)->UseManualTime();

void BM_OtherSquadReply(benchmark::State& state) {
    useDataSet();
    const login::ViewedSquad squad = bigSquad();
    const kt::services::Bytes reply = squad.bytes();
    // The same cards, items, gems and pets as the player record's own lists carry them.
    kt::services::Wire lists;
    squad.lists.writeLists(lists);
    ReturnChoiceSquadData* model = ReturnChoiceSquadData::shared();
    ReturnBaseData* record = ReturnBaseData::instance();
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            auto s = streamOf(reply);
            benchmark::DoNotOptimize(model->readReply(s.get()));
            s.reset();
            engine::AutoreleasePool::drain();
        },
        [&] {
            Json::Value doc(Json::objectValue);
            auto s = streamOf(lists.bytes);
            const int n = s->readInt();
            for (int i = 0; i < n; ++i) {
                s->readInt();
                Json::Value& card = doc["cardListJson"][i];
                card["card_id"] = s->readInt();
                ReturnBaseData::updateCard(card, s.get());
            }
            const int m = s->readInt();
            for (int i = 0; i < m; ++i) {
                s->readInt();
                Json::Value& item = doc["propsListJson"][i];
                item["props_id"] = s->readInt();
                ReturnBaseData::updateItem(item, s.get());
            }
            // Gems as the login answer keeps them, by id.
            const int g = s->readInt();
            Json::Value& gems = doc["gemListJson"] = Json::Value(Json::objectValue);
            for (int i = 0; i < g; ++i) {
                s->readInt();
                const int id = s->readInt();
                Json::Value& gem = gems[std::to_string(id)];
                gem["gem_id"] = id;
                gem["gem_itemid"] = s->readInt();
                gem["gem_pos"] = s->readInt();
                gem["gem_index"] = s->readInt();
            }
            ReturnBaseData::parseBuildingsData(doc, s.get());
            const int p = s->readInt();
            for (int i = 0; i < p; ++i) ReturnBaseData::readPetRecord(s.get(), doc["monsterListJson"][i]);
            std::vector<KTHero> heroes;
            int attack = 0, defense = 0;
            record->calculateAttackAndDefense(doc, heroes, attack, defense, "card_pos0", "props_pos0", true);
            benchmark::DoNotOptimize(attack);
            s.reset();
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_OtherSquadReply)->UseManualTime();

}  // namespace
