// The trial-tower tests' fixture: the climbing fixture set (tower configuration, VIP
// switches, stage tables, leaders, tips), the root layer in the main game with its hub,
// a fresh tower model, and the tower's blocks as the server writes them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ScreenHardTraining.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"

namespace kt::test {

// A base block: today's standing; rank fields for every form but "cf".
struct TowerBase {
    int mode = -1, challenged = 0, bestAtk = 4, bestDef = 6, sweepAtk = 0, sweepDef = 0;
    int group = 2, rank = 17;
    Wire& write(Wire& w, bool withRank = true) const {
        w.ints({0, mode, challenged, bestAtk, bestDef, sweepAtk, sweepDef});
        if (withRank) w.ints({group, rank});
        return w;
    }
};

// A current block of a running climb (mode not -1).
struct TowerClimb {
    int mode = 0, step = 0, heroLimit = 5;
    std::vector<std::pair<int, int>> groups{{7, 3}, {8, 4}, {9, 5}};
    int leaders = 0, needBuff = 0, bought = 0, used = 0, total = 0, allStars = 0;
    std::vector<int> got{100, 0, 0, 0, 0, 0};
    std::vector<int> sale{0, 0, 0, 0, 0};
    int lastDayBest = 0;
    Wire& write(Wire& w) const {
        w.ints({0, mode, step, heroLimit, static_cast<int32_t>(groups.size())});
        for (auto [index, count] : groups) w.ints({0, index, count});
        w.ints({leaders, needBuff, bought, used, total, allStars});
        w.i32(6);
        for (int v : got) w.i32(v);
        w.i32(5);
        for (int v : sale) w.i32(v);
        w.i32(lastDayBest);
        return w;
    }
};

inline Bytes towerReply(const TowerBase& base, const TowerClimb* climb, bool withRank = true) {
    Wire w;
    base.write(w, withRank);
    if (climb) {
        climb->write(w);
    } else {
        w.i32(0);
    }
    return w.bytes;
}

class TowerTest : public BossSceneTest {
protected:
    const char* fixtureSet() const override { return "pve"; }
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        ReturnHardTrainingData* t = tower();
        t->init();
        t->hardTraining = Json::Value();
        t->rankData.clear();
        t->threeBattleStars = Json::Value();
        t->currentMode = 0;
        t->bloodFightStatus = 0;
        rec()->setLevel(30);
        rec()->baseDataJson["nickName"] = "Climber";
        // As at start-up: the stage tables read the tower's live document.
        ReturnHardTrainingData::installTowerSource();
    }
    void TearDown() override {
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        ReturnHardTrainingData::installTowerSource();  // as the game left it
        BossSceneTest::TearDown();
    }
    static ReturnHardTrainingData* tower() { return ReturnHardTrainingData::shared(); }
    static Json::Value doc(const char* path) {
        const Json::Value* v = &tower()->hardTraining;
        std::string p = path;
        size_t at = 0;
        while (at <= p.size()) {
            const size_t slash = p.find('/', at);
            const std::string key = p.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
            v = &kt::json::member(*v, key);
            if (slash == std::string::npos) break;
            at = slash + 1;
        }
        return *v;
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    bool toastShown(const std::string& text) const { return findByText(root, text) != nullptr; }
    // Takes the toasts and the wait overlay away before the next press.
    void settle() {
        WaitForNetwork::closeAllNetwork();
        std::vector<engine::Node*> toasts;
        for (engine::Node* c : root->getChildren())
            if (dynamic_cast<MyMessageNotice*>(c)) toasts.push_back(c);
        for (engine::Node* t : toasts) t->removeFromParentAndCleanup(true);
        sent.clear();
    }
    // The screen on top of the hub's stack, if it is the tower's.
    ScreenHardTraining* shown() const {
        engine::Array* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<ScreenHardTraining*>(stack->lastObject()) : nullptr;
    }
    // Opens the screen through a "cp" reply as an opener would.
    ScreenHardTraining* openWith(const TowerBase& base, const TowerClimb* climb = nullptr) {
        tower()->openOnReply = true;
        dispatchReply("cp", 0, towerReply(base, climb));
        return shown();
    }
    // The ints of the frames sent, after the user id, code by code.
    std::vector<int32_t> argsOf(const std::string& code) const { return sent.lastInts(code); }
    std::vector<std::string> codes() const { return sent.codes(); }

    SentFrames sent;
    ScopedPictureSizes pictures;
};

}  // namespace kt::test
