// The forge's list rebuilt on message 66 over 1,000 owned pieces (the piece shown, its
// star-total groups and the first page of every group), against the work it consists of
// in the same run: sorting the pieces on the same keys, read once a piece, and making the
// faces of the first pages (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenTraining/EquipEvolutionLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "bench/support/KeyedSort.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMMessageManager.h"

namespace {

constexpr int kItems = 20;
constexpr int kPieces = 1000;

// Weapons, armour and cowries of stars 2 to 6, each forging into the next; 1,000 pieces
// of them at star steps 0 to 2.
void useDataSet() {
    static const kt::bench::DataSet set = [] {
        kt::bench::DataSet data("forge");
        Json::Value items(Json::objectValue);
        for (int i = 0; i < kItems; ++i) {
            Json::Value& it = items[std::to_string(40100 + i)];
            it["name"] = "Piece " + std::to_string(i);
            it["type"] = i % 3 == 2 ? 33 : i % 3;
            it["star"] = 2 + i % 5;
            it["para1"] = 10 + i;
            it["updateId"] = i + 1 < kItems ? std::to_string(40101 + i) : "0";
            Json::Value cost(Json::arrayValue);
            cost.append(300);
            cost.append(0);
            Json::Value material(Json::arrayValue);
            material.append(47199);
            material.append(2);
            cost.append(material);
            it["updateItems"] = cost;
        }
        items["47199"]["name"] = "Forge Gem";
        items["47199"]["type"] = 4;
        data.writeJson("static/item.json", items);
        data.write("static/config.json", R"({"itemStep": {"starlimit": 3, "openlevel": 1}})");
        return data;
    }();
    kt::bench::useStaticData(set);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    for (int i = 0; i < kPieces; ++i) {
        Json::Value p;
        p["props_id"] = 1 + i;
        p["props_index"] = 40100 + i % kItems;
        p["props_type"] = (i % kItems) % 3 == 2 ? 33 : (i % kItems) % 3;
        p["props_level"] = 10;
        p["starStep"] = i % 3;
        for (int g = 0; g <= 5; ++g) p["props_pos" + std::to_string(g)] = 0;
        d["propsListJson"][std::to_string(1 + i)] = p;
    }
}

void BM_ForgeListOver1000Pieces(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const Json::Value& pieces = ReturnBaseData::instance()->readBaseDataJson()["propsListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& p : pieces) all.push_back(&p);
    engine::RefPtr<EquipEvolutionLayer> forge(EquipEvolutionLayer::createWithEquipId(1));
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    const int perPage = EquipEvolutionCell::style().facesPerPage;
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            forge->updateLayer();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The list's order: star total high to low, then index high to low, then id.
            // Each piece's keys read once; the last star step is not listed, nor three stars
            // or fewer in all.
            std::vector<const Json::Value*> listed;
            std::vector<std::tuple<int, int, int>> keys;
            listed.reserve(all.size());
            keys.reserve(all.size());
            for (const Json::Value* p : all) {
                const int index = (*p)["props_index"].asInt();
                const int step = (*p)["starStep"].asInt();
                const int total = KTStatic::shared()->getCardJsonByInt(0, index, "star") + step;
                if (step == 3 || total <= 3) continue;
                listed.push_back(p);
                keys.emplace_back(-total, -index, (*p)["props_id"].asInt());
            }
            const auto order = kt::bench::sortedOnKeys(listed.size(), [&](size_t i) { return keys[i]; });
            // A page of faces for every group, and the piece shown.
            int total = 1 << 30, onPage = 0;
            for (const auto& [key, i] : order) {
                if (const int t = std::get<0>(key); t != total) {
                    total = t;
                    onPage = 0;
                }
                if (onPage++ < perPage)
                    scratch->addChild(PageOfCard::create(0, 2, *listed[i], false, 0, false, 0, -2, true, false, -1, 0));
            }
            scratch->addChild(PageOfCard::create(4, 2, Json::Value(), false, 47199, false, 0, -2, false, false, -1, 0));
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
    forge = nullptr;
    engine::AutoreleasePool::drain();
}
BENCHMARK(BM_ForgeListOver1000Pieces)->UseManualTime();

}  // namespace
