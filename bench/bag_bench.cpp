// The bag against the work it consists of, in the same run: an "ie" reply (messages 57
// and 35, nothing gained) with the bag open on the hero tab over 500 cards, and the frame
// after it, against finding out directly that the tab shows the same: the cards grouped by
// star total where they stand in the record, each group in display order, compared with the
// groups drawn (goal: at most 1.5 times). The counter "full_draw_us" is drawing that tab whole, once, as every such
// reply did before.
#include <benchmark/benchmark.h>
#include <json/json.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "bench/BenchRatio.h"
#include "bench/support/BenchDataSet.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

constexpr int kCards = 500;
constexpr int kItem = 50;
const int kHeroes[] = {10101, 10102, 10104, 10105, 19990};

std::vector<unsigned char> useReply() {
    std::vector<unsigned char> out;
    auto put = [&out](int v) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(static_cast<unsigned>(v) >> s));
    };
    put(0);  // the status
    for (int v : {kItem, 99, 30, 12, 1, 0, 9000, 500, 0, 0, 0, 0, 0, 0}) put(v);
    return out;
}

void BM_UseItemReplyOnTheBagOver500Cards(benchmark::State& state) {
    kt::bench::useStaticData(kt::bench::DataSet::fixture("shop"));
    auto* director = engine::Director::shared();
    GameLayer* root = GameLayer::instance();
    if (!root->getParent()) director->getRunningScene()->addChild(root);
    root->winSize = engine::Size(320, 480);
    root->setGameState(GameLayer::kStateMainGame);
    ReturnBaseData::resetForTests();
    Json::Value& d = ReturnBaseData::instance()->baseDataJson.edit();
    d["level"] = 30;
    for (int i = 1; i <= kCards; ++i) {
        Json::Value c;
        c["card_id"] = i;
        c["card_index"] = kHeroes[i % 5];
        c["card_level"] = 1;
        c["starStep"] = i % 3;
        for (int g = 0; g < 6; ++g) c["card_pos" + std::to_string(g)] = 0;
        d["cardListJson"][std::to_string(i)] = c;
    }
    Json::Value item;
    item["props_id"] = kItem;
    item["props_index"] = 47001;
    item["props_type"] = 4;
    item["props_count"] = 100;
    d["propsListJson"][std::to_string(kItem)] = item;
    TutorialManager::shared()->setTutStateForTests(200);
    ReturnCommandData::installRoutes();
    BagLayer* bag = BagLayer::open();
    for (int i = 0; i < 3; ++i) director->getScheduler()->update(1.f / 60);
    bag->showKtTab();
    const std::vector<unsigned char> reply = useReply();
    const Json::Value& cards = ReturnBaseData::instance()->readBaseDataJson()["cardListJson"];
    bool same = true;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            engine::RefPtr<TMInputStream> in(
                TMInputStream::createWithData(reply.data(), static_cast<unsigned>(reply.size())));
            ReturnCommandData::returnCommandData(in.get(), "ie");
            director->getScheduler()->update(1.f / 60);
            engine::AutoreleasePool::drain();
        },
        [&] {
            std::map<int, std::vector<const Json::Value*>, std::greater<int>> byTotal;
            for (const Json::Value& c : cards) {
                const int total =
                    KTStatic::shared()->getCardJsonByInt(2, c["card_index"].asInt(), "star") + c["starStep"].asInt();
                if (total >= 1) byTotal[total].push_back(&c);
            }
            const kt::grid::RecordGroups& drawn = bag->keltoGroups;
            size_t g = 0;
            for (auto& [total, group] : byTotal) {
                ReturnBaseData::sortByIndex(2, group);
                const GroupRecords shown = drawn[g++];
                same = same && group.size() == shown.size();
                for (Json::ArrayIndex i = 0; same && i < shown.size(); ++i) same = *group[i] == shown[i];
            }
            same = same && g == drawn.size();
        });
    if (!same) state.SkipWithError("the groups drawn differ from the record's");
    const auto t0 = std::chrono::steady_clock::now();
    bag->_drawTab(BagLayer::kTabHeroes);
    engine::AutoreleasePool::drain();
    state.counters["full_draw_us"] =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    state.counters["draws"] = bag->drawCount;
}
BENCHMARK(BM_UseItemReplyOnTheBagOver500Cards)->UseManualTime();

}  // namespace
