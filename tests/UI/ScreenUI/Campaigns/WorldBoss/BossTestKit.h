// The world boss tests' fixture: the boss fixture set (configuration "worldBoss", the
// exchange and reward tables, the tips), the root layer in the main game with its hub, a
// player of level 20 at a known server time, and a controller with a fresh model.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossModel.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

constexpr int kNow = 100000;

// A leaderboard list: n (strings and ints together), then the entries.
inline Wire& board(Wire& w, const std::vector<std::pair<std::string, int>>& rows) {
    w.i32(static_cast<int32_t>(rows.size() * 2));
    for (const auto& [name, damage] : rows) w.str(name).i32(damage);
    return w;
}

struct AiReply {
    int credit = 120, heroId = 10101, type = 1, bonus = 0, start = kNow - 10, end = kNow + 600;
    int hp = 5000000, damage = 40, death = 0, buff = 10, buffTimes = 1;
    std::vector<std::pair<std::string, int>> rows = {{"Ann", 900}, {"Bo", 500}};
    int result = 0;
    Bytes bytes() const {
        Wire w;
        w.ints({credit, heroId, type, bonus, start, end, hp, damage, death, buff, buffTimes});
        board(w, rows).i32(result);
        return w.bytes;
    }
};

class BossTest : public BossSceneTest {
protected:
    void SetUp() override {
        BossSceneTest::SetUp();
        rec()->setLevel(20);
        setServerNow(kNow);
        boss = KTBossController::shared();
        boss->releasePopupWindow();
        boss->releaseBossWindow();
        boss->init();
        boss->windowState = 0;
    }
    void TearDown() override {
        boss->releasePopupWindow();
        boss->releaseBossWindow();
        BossSceneTest::TearDown();
    }

    KTBossModel* model() { return boss->model(); }

    KTBossController* boss = nullptr;
};

}  // namespace kt::test
