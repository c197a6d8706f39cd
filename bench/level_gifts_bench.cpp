// The level gifts' pack strip: one frame of the scheduler over a strip of 30 pack icons,
// each rescaling itself by its distance from the screen's middle, against the same 30
// sprites scaled by a plain loop with the same formula, in the same run (goal: at most
// 1.3). The strip moves a little each frame, as a dragged list does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTLevelupRewardLayer.h"
#include "bench/BenchRatio.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"

namespace {

constexpr int kPacks = 30;
constexpr float kExtent = 66;

void BM_LevelGiftStripFrameAgainstDirectScaling(benchmark::State& state) {
    engine::Director* director = engine::Director::shared();
    if (!director->getRunningScene()) director->runWithScene(engine::Scene::create());
    engine::Scene* scene = director->getRunningScene();
    const float W = director->getWinSize().width;

    engine::RefPtr<engine::Node> strip(engine::Node::create());
    engine::RefPtr<engine::Node> plain(engine::Node::create());
    std::vector<engine::Sprite*> sprites;
    KTLevelupRewardUpperCell* first = nullptr;
    for (int i = 0; i < kPacks; ++i) {
        KTLevelupRewardUpperCell* icon = KTLevelupRewardUpperCell::create("xslb_weikaiqilibao.png");
        icon->setPosition(28 + kExtent * static_cast<float>(i + 2), 20);
        strip->addChild(icon);
        if (!first) first = icon;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("xslb_weikaiqilibao.png");
        sprite->setPosition(icon->getPosition());
        plain->addChild(sprite);
        sprites.push_back(sprite);
    }
    scene->addChild(strip.get());
    scene->addChild(plain.get());
    engine::Scheduler* scheduler = director->getScheduler();
    int frame = 0;
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            strip->setPositionX(-static_cast<float>(frame % 200));
            scheduler->update(1.f / 60);
        },
        [&] {
            plain->setPositionX(-static_cast<float>(frame % 200));
            const float half = W / 2;
            for (engine::Sprite* s : sprites) {
                const float x = std::clamp(plain->convertToWorldSpace(s->getPosition()).x, 0.f, W);
                const float width = s->getContentSize().width;
                s->setScale(std::max(0.7f, 0.7f + 0.5f * (1 - std::fabs(x + width / 2 - half) / half)));
            }
            ++frame;
        },
        16);
    benchmark::DoNotOptimize(first->getScale());
    strip->removeFromParentAndCleanup(true);
    plain->removeFromParentAndCleanup(true);
}
BENCHMARK(BM_LevelGiftStripFrameAgainstDirectScaling)->UseManualTime();

}  // namespace
