// A frame of the village map while it slides (every frame moves the parallax node by a
// slide step and runs the wrap check) against a frame of the same tree at rest, in the same
// run. The map carries its landscape and thirteen buildings with looping skeletons. The
// counter "ratio" is sliding frame time / resting frame time (goal: at most 1.5).
#include <benchmark/benchmark.h>
#include <json/json.h>

#include "Classes/UI/ScreenUI/ScreenVillage/VillageMap.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/ReturnBaseData.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"

namespace {

constexpr float kDt = 1.f / 60;
constexpr float kSlideStep = 33;  // a slide at 2 points per millisecond

void villageRecord() {
    const int types[] = {92000, 92010, 92020, 92100, 92101, 92102, 92200, 92201, 92202, 92300, 92301, 92302, 92303};
    Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
    Json::Value list(Json::arrayValue);
    for (int p = 0; p < 13; ++p) {
        Json::Value b(Json::objectValue);
        b["build_id"] = p + 1;
        b["build_index"] = types[p];
        b["build_level"] = 5;
        b["build_pos"] = p;
        list.append(b);
    }
    record["buildListJson"] = list;
    record["buildListNum"] = 13;
}

void BM_SlidingVillageFrameAgainstResting(benchmark::State& state) {
    auto* director = engine::Director::shared();
    GameLayer::instance();  // the window size the map lays itself out by
    villageRecord();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    engine::RefPtr<VillageMap> map(VillageMap::create());
    scene->addChild(map);
    director->runFrame(kDt);
    map->getParallaxNode()->setPositionX(-3000);
    float direction = -1;
    kt::bench::compareWithBaseline(
        state, 1.5,
        [&] {
            const float before = map->getParallaxNode()->getPositionX();
            map->moveParallaxNodeByDeltaX(direction * kSlideStep);
            if (map->getParallaxNode()->getPositionX() == before || before < -4000 || before > -2000)
                direction = -direction;
            director->runFrame(kDt);
        },
        [&] { director->runFrame(kDt); });
    benchmark::DoNotOptimize(map->getParallaxNode()->getPositionX());
    map->removeFromParent();
}
BENCHMARK(BM_SlidingVillageFrameAgainstResting)->UseManualTime();

}  // namespace
