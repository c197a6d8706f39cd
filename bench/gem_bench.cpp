// The gem picker against the work it consists of, in the same run: its updateUI over 300
// owned gems (the list, the star groups, their sort and the cells with the faces of their
// first pages), against sorting an index vector by the same keys and making the faces of
// the first pages directly (goal: at most 2 times).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "Classes/UI/Login/GameLayer.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemCell.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemSelect.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/PageOfCard.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

constexpr int kGems = 300;

class GemDataSet {
public:
    static const std::string& root() {
        static GemDataSet set;
        return set.root_;
    }

private:
    GemDataSet() {
        char tmpl[] = "/tmp/kt-gem-bench-XXXXXX";
        root_ = mkdtemp(tmpl);
        const std::string dir = root_ + "/localization_EN/static/";
        std::filesystem::create_directories(dir);
        Json::Value gems(Json::objectValue);
        for (int colour = 0; colour < 7; ++colour) {
            for (int level = 1; level <= 6; ++level) {
                Json::Value g;
                g["name"] = "Gem " + std::to_string(colour) + "-" + std::to_string(level);
                g["imgpath"] = std::to_string(43100 + 100 * colour + level);
                g["star"] = level;
                g["level"] = level;
                gems[std::to_string(43100 + 100 * colour + level)] = g;
            }
        }
        Json::StreamWriterBuilder w;
        std::ofstream(dir + "gem.json") << Json::writeString(w, gems);
        std::ofstream(dir + "config.json") << R"({"gem": {"gemLevelMax": 9, "levelLimit": 1}})";
    }
    std::string root_;
};

int gemIndexOf(int i) { return 43100 + 100 * (i % 7) + 1 + (i / 7) % 6; }

void useDataSet() {
    engine::setLogToStderr(false);
    engine::FileUtils::shared()->setResourceRoot(GemDataSet::root());
    engine::FileUtils::shared()->setSearchPaths({});
    auto* s = new KTStatic();
    KTStatic::replaceShared(s);
    s->release();
    s->init();
    auto* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 20;
    for (int i = 0; i < kGems; ++i) {
        Json::Value g;
        g["gem_id"] = 1 + i;
        g["gem_index"] = gemIndexOf(i);
        g["gem_level"] = 1;
        g["gem_itemid"] = -1;
        g["gem_pos"] = -1;
        d["gemListJson"][std::to_string(1 + i)] = g;
    }
}

void BM_GemPickerOver300Gems(benchmark::State& state) {
    useDataSet();
    GameLayer::instance()->winSize = engine::Size(320, 480);
    const Json::Value& list = ReturnBaseData::instance()->getBaseDataJson()["gemListJson"];
    std::vector<const Json::Value*> all;
    for (const Json::Value& g : list) all.push_back(&g);
    engine::RefPtr<KTGemSelect> picker = engine::adopt(new KTGemSelect());
    picker->init(nullptr, KTGemSelect::kGemKind, 0, 0);
    engine::RefPtr<engine::Node> scratch(engine::Node::create());
    kt::bench::compareWithBaseline(
        state, 2.0,
        [&] {
            picker->updateUI();
            engine::AutoreleasePool::drain();
        },
        [&] {
            // The same order: star high to low, then level high to low, then static id.
            KTStatic* statics = KTStatic::shared();
            std::vector<int> order(all.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
            auto key = [&](int i) {
                const int index = (*all[static_cast<size_t>(i)])["gem_index"].asInt();
                return std::make_tuple(-statics->getCardJsonByInt(9, index, "star"),
                                       -statics->getCardJsonByInt(9, index, "level"), index);
            };
            std::sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
            int star = 1 << 30, onPage = 0;
            for (int i : order) {
                const int s = std::get<0>(key(i));
                if (s != star) {
                    star = s;
                    onPage = 0;
                }
                if (onPage++ < KTGemCell::kPerPage)
                    scratch->addChild(PageOfCard::create(9, 2, *all[static_cast<size_t>(i)], false, 0, false, 0, -2,
                                                         true, false, -1, 0));
            }
            scratch->removeAllChildrenWithCleanup(true);
            engine::AutoreleasePool::drain();
        });
}
BENCHMARK(BM_GemPickerOver300Gems)->UseManualTime();

}  // namespace
