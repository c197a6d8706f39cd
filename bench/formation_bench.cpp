// The formation screen and another player's squad against the work they consist of, in the
// same run:
// - the squads tab with its four group totals (20 owned cards, five on each squad), against
//   four power calculations of those groups (goal: at most 1.5 times);
// - a "ct" reply of 150 cards, 300 items, 60 gems and 30 pets read and powered (two
//   players' replies in turn), against the player record's card, item, gem and pet readers
//   on the same entries plus one power calculation (goal: at most 1.3 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Squads/ReturnChoiceSquadData.h"
#include "Classes/UI/ScreenUI/Squads/SetSquadLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/NodeRecipe.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "host/services/LoginRecord.h"

namespace {

namespace login = kt::services::login;
constexpr int kHeroes = 20;
constexpr int kGroups[4] = {0, 1, 4, 5};
constexpr size_t kPlayers = 3;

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

// Player `variant`'s squad: 150 cards, 300 items, 60 gems and 30 pets. The players' entries
// differ where the model reads one reply over another: their ids, magic lists, stacks where
// another has equipment, their pets' pieces.
login::ViewedSquad bigSquad(int variant) {
    login::ViewedSquad v;
    v.id = 77 + variant;
    v.name = "Rival " + std::to_string(variant);
    for (int i = 0; i < 150; ++i) {
        login::Card c;
        c.id = 1000 + i + 200 * variant;
        c.head[0] = 10100 + (i + variant) % kHeroes;
        c.head[2] = 10;
        c.head[12] = i < 5 ? i + 1 : (i < 17 ? 101 + i - 5 : 0);
        if (i % 3 == variant) c.magic = {1, 2};
        v.lists.cards.push_back(c);
    }
    for (int i = 0; i < 300; ++i) {
        login::Item it;
        it.id = 3000 + i + 400 * variant;
        it.index = 40101;
        it.type = i < 5 || i % 3 == variant ? 0 : 4;
        if (i < 5) it.equip[1] = i + 1;
        if (it.type == 0 && i % 4 == 0) it.slots = {1};
        v.lists.items.push_back(it);
    }
    for (int i = 0; i < 60; ++i) {
        const int id = 5000 + i + 100 * variant;
        v.lists.gems.push_back({id, i < 5 ? 3000 + i + 400 * variant : -1, i < 5 ? 0 : -1, 43101});
    }
    for (int i = 0; i < 30; ++i) {
        login::Pet p;
        p.id = 6000 + i + 100 * variant;
        p.index = 901;
        p.pos[0] = i < 3 ? i + 1 : 0;
        if (i % 3 == variant) p.splits = {1, 2};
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
    // The four cells as the tab draws them, made again by bare engine calls in the baseline
    // beside the four totals they show.
    screen->_drawTab();
    std::vector<kt::bench::NodeRecipe> cells;
    for (const engine::RefPtr<engine::Node>& c : screen->squadCells) cells.emplace_back(c.get());
    if (cells.size() != 4) {
        state.SkipWithError("the squads tab did not draw four cells");
        return;
    }
    engine::RefPtr<engine::Node> list = engine::Node::create();
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            screen->_drawTab();
            engine::AutoreleasePool::drain();
        },
        [&] {
            list->removeAllChildrenWithCleanup(true);
            for (const kt::bench::NodeRecipe& c : cells) c.makeUnder(list.get());
            engine::AutoreleasePool::drain();
            for (int g : kGroups) {
                std::vector<KTHero> heroes;
                int attack = 0, defense = 0;
                record->calculateAttackAndDefense(record->baseDataJson.read(), heroes, attack, defense,
                                                  "card_pos" + std::to_string(g), "props_pos" + std::to_string(g),
                                                  false);
                benchmark::DoNotOptimize(attack);
            }
        });
}
BENCHMARK(BM_SquadsTabFourTotals)->UseManualTime();

// Three players' replies in turn, as when one squad is viewed after another: the model reads
// each over what another player's reply left. Both sides read the same reply in an
// iteration.
void BM_OtherSquadReply(benchmark::State& state) {
    useDataSet();
    std::vector<kt::services::Bytes> replies;
    // The same cards, items, gems and pets as the player record's own lists carry them.
    std::vector<kt::services::Bytes> lists;
    for (int variant = 0; variant < static_cast<int>(kPlayers); ++variant) {
        const login::ViewedSquad squad = bigSquad(variant);
        replies.push_back(squad.bytes());
        kt::services::Wire w;
        squad.lists.writeLists(w);
        lists.push_back(w.bytes);
    }
    ReturnChoiceSquadData* model = ReturnChoiceSquadData::shared();
    ReturnBaseData* record = ReturnBaseData::instance();
    size_t replyTurn = 0;
    size_t baselineTurn = 0;
    int replyAttack[kPlayers] = {};
    int baselineAttack[kPlayers] = {};
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            const size_t r = replyTurn++ % kPlayers;
            auto s = streamOf(replies[r]);
            benchmark::DoNotOptimize(model->readReply(s.get()));
            replyAttack[r] = model->totalAttack;
            s.reset();
            engine::AutoreleasePool::drain();
        },
        [&] {
            const size_t r = baselineTurn++ % kPlayers;
            Json::Value doc(Json::objectValue);
            auto s = streamOf(lists[r]);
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
            baselineAttack[r] = attack;
            benchmark::DoNotOptimize(attack);
            s.reset();
            engine::AutoreleasePool::drain();
        });
    if (!std::equal(replyAttack, replyAttack + kPlayers, baselineAttack))
        state.SkipWithError("the reply's power differs from the calculation on the same entries");
}
BENCHMARK(BM_OtherSquadReply)->UseManualTime();

}  // namespace
