// The rankings' fame tab of 100 rows redrawn on message 10, against building the same 100
// rows (row picture, place, name, level icon and number, visit buttons for the top ten)
// directly into a node, in the same run (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <string>

#include "Classes/UI/ScreenUI/Arenas/Rankings/KeltoLeaderboardLayer.h"
#include "Classes/UI/ScreenUI/Arenas/Rankings/ReturnKeltoLeaderboardData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/BoFont.h"
#include "bench/BenchRatio.h"
#include "engine/Engine.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

// Sets both the rows given to the screen and the baseline's loop, so the two sides draw the same
// number.
constexpr int kRows = 100;

Json::Value fameRows() {
    Json::Value rows(Json::arrayValue);
    for (int i = 0; i < kRows; ++i) {
        Json::Value r(Json::objectValue);
        r["user_id"] = 9000 + i;
        r["user_name"] = "Player " + std::to_string(i);
        r["vip_level"] = 0;
        // Levels run from 20 to 49 and then repeat: row 29 has 49, row 30 has 20 again.
        r["user_level"] = 20 + i % 30;
        rows.append(r);
    }
    return rows;
}

void BM_FameTabOfAHundredRowsAgainstDirectRows(benchmark::State& state) {
    GameLayer::instance();
    ReturnKeltoLeaderboardData* board = ReturnKeltoLeaderboardData::shared();
    // Filled before the screen is created; the baseline reads its names and levels from this same
    // shared value.
    board->playerRankingJson = fameRows();
    // The reference held here keeps the screen alive while the timed code drains the autorelease
    // pool.
    engine::RefPtr<KeltoLeaderboardLayer> screen(KeltoLeaderboardLayer::create());
    // Called by hand because the screen is not added to a scene here; onExit at the end pairs with
    // it.
    screen->onEnter();
    // On the stage like the screen: buttons added to either register their touches.
    engine::RefPtr<engine::Node> direct(engine::Node::create());
    direct->onEnter();
    const engine::Color3B brown(47, 17, 3);
    kt::bench::compareWithBaseline(
        state, 1.3,
        [&] {
            TMMessageManager::shared()->postMessage(kt::msg::kLeaderboardRead);
            // Drained inside the timed work on both sides, so each pass pays for releasing its own
            // temporary objects.
            engine::AutoreleasePool::drain();
        },
        [&] {
            // Without this, every pass would pile another 100 rows onto the node and the baseline
            // would slow down as it ran.
            direct->removeAllChildrenWithCleanup(true);
            const Json::Value& rows = board->playerRankingJson;
            for (int i = 0; i < kRows; ++i) {
                const Json::Value& r = rows[i];
                engine::Sprite* row = engine::Sprite::createWithSpriteFrameName("MW_cellbg.png");
                row->setPosition(0, 65.f * static_cast<float>(i));
                direct->addChild(row);
                // Places 1 to 5 are pictures, MW_1ming.png to MW_5ming.png; from i = 5 on the
                // place is a text label, starting at "6".
                if (i < 5) {
                    row->addChild(engine::Sprite::createWithSpriteFrameName(TMFormat("MW_%iming.png", i + 1)));
                } else {
                    row->addChild(
                        BoFont::create(std::to_string(i + 1).c_str(), "FZYHJW.ttf", 14.4f, engine::Color3B(255, 0, 0)));
                }
                row->addChild(BoFont::create(r["user_name"].asCString(), "FZYHJW.ttf", 14.4f, brown));
                row->addChild(engine::Sprite::createWithSpriteFrameName("common_icon_lv.png"));
                row->addChild(BoFont::create(std::to_string(r["user_level"].asInt()).c_str(), "FZYHJW.ttf", 10, brown));
                // Rows 0 to 9 only, so ten buttons are made for the hundred rows.
                if (i < 10)
                    row->addChild(TMButton::buttonWithSpriteFrameName("MW_btn_baifang.png", 0, nullptr, nullptr, 0.9f));
            }
            engine::AutoreleasePool::drain();
        });
    // Both nodes leave the stage while their references are still held, before the end of the
    // function releases them.
    screen->onExit();
    direct->onExit();
    benchmark::DoNotOptimize(screen->listView);
}
BENCHMARK(BM_FameTabOfAHundredRowsAgainstDirectRows)->UseManualTime();

}  // namespace
