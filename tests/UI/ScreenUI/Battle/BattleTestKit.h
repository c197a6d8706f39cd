// The battle tests' fixtures: the battle fixture set as resource root (skills, heroes, pet
// seats, boss pets, the skeletons the playback waits for), a store emptied between tests,
// records as nested arrays, and a JSON path reader for the trees the reader builds.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>

#include "Classes/UI/ScreenUI/Battle/KeltoWarsProcessLayer.h"
#include "Classes/UI/ScreenUI/Battle/KeltoWarsResultLayer.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/ReturnHardTrainingData.h"
#include "Classes/UI/ScreenUI/Campaigns/WorldBoss/KTBossController.h"
#include "Classes/UI/ScreenUI/Raids/ReturnKeltoFightData.h"
#include "Classes/UI/ScreenUI/ScreenRecruiting/ReturnUpdateSplitsData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "engine/Armature.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"
#include "tests/data/DataTestKit.h"
#include "tests/support/BattleRecord.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PictureSizeTable.h"
#include "tests/support/TouchHelpers.h"

namespace kt::test {

// The value at a '/'-separated path ("process/0/heros_skill/1"); null where it ends.
inline Json::Value at(const Json::Value& root, const std::string& path) {
    const Json::Value* v = &root;
    std::stringstream parts(path);
    std::string part;
    static const Json::Value none;
    while (std::getline(parts, part, '/')) {
        if (v->isArray() && !part.empty() && std::isdigit(static_cast<unsigned char>(part[0]))) {
            const auto i = static_cast<Json::ArrayIndex>(std::stoul(part));
            if (i >= v->size()) return none;
            v = &(*v)[i];
        } else if (v->isObject() && v->isMember(part)) {
            v = &(*v)[part];
        } else {
            return none;
        }
    }
    return *v;
}

inline bool present(const Json::Value& root, const std::string& path) {
    const auto slash = path.rfind('/');
    const Json::Value parent = slash == std::string::npos ? root : at(root, path.substr(0, slash));
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (parent.isObject()) return parent.isMember(last);
    if (parent.isArray() && !last.empty() && std::isdigit(static_cast<unsigned char>(last[0])))
        return std::stoul(last) < parent.size();
    return false;
}

inline Json::Value json(const std::string& text) {
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    Json::Value v;
    std::string err;
    r->parse(text.data(), text.data() + text.size(), &v, &err);
    return v;
}

// The models a battle reply writes besides the store and the player record.
inline void resetBattleModels() {
    ReturnHardTrainingData* tower = ReturnHardTrainingData::shared();
    tower->init();
    tower->skipPlayback = tower->threeBattle = false;
    tower->hardTrainingMode = tower->hardTrainingMyRank = tower->hardTrainingType = 0;
    tower->hardTraining = Json::Value();
    tower->threeBattleStars = Json::Value();
    tower->currentMode = 0;
    KTBossController* boss = KTBossController::shared();
    boss->windowState = 0;
    boss->model()->myDamage = boss->model()->reviveTime = boss->model()->bossType = 0;
    ReturnKeltoFightData::shared()->keltoFightJson = Json::Value(Json::objectValue);
    ReturnUpdateSplitsData::shared()->set_lastRecoveryTime(0);
}

inline void resetStore() {
    ReturnWarsProcessData* s = ReturnWarsProcessData::shared();
    s->playerUpdateJson = Json::Value();
    s->battleJson = Json::Value(Json::objectValue);
    s->warsReplayMeta = Json::Value();
    s->deadUserJson = Json::Value(Json::objectValue);
    s->isReplay = false;
    s->teamBattles = Json::Value(Json::arrayValue);
    s->teamBattleCount = s->teamPlayableCount = s->teamBattleIndex = 0;
}

// Static data from the battle fixture set, a fresh player record and an empty store.
class BattleDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("battle"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        KTReadFile::shared()->useSavedLanguageNumber();
        auto* s = new KTStatic();
        KTStatic::replaceShared(s);
        s->release();
        s->init();
        engine::ArmatureDataManager::shared()->purge();
        engine::Random::seed(7);
        ReturnBaseData::resetForTests();
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        resetStore();
        resetBattleModels();
        store = ReturnWarsProcessData::shared();
    }
    void TearDown() override {
        resetStore();
        KTStatic::replaceShared(nullptr);
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }

    // Reads a record given by fields into an emptied store.
    bool read(const BattleRecordSpec& spec) { return readBytes(recordBytes(spec)); }
    bool readBytes(const Bytes& bytes) {
        store->battleJson = Json::Value(Json::objectValue);
        engine::RefPtr<TMInputStream> s(streamOf(bytes));
        const bool whole = store->readRecord(s.get());
        lastSafe = s->checkIsSafeRead();
        return whole;
    }
    const Json::Value& tree() const { return store->battleJson; }

    ReturnWarsProcessData* store = nullptr;
    bool lastSafe = false;
    ScopedPictureSizes pictures;
};

// A trial-tower base block as "cx" reads it (with the ranking) and a current block of an
// attack climb on stage `step`.
inline void writeTowerBlocks(Wire& w, int step) {
    w.ints({0, 0, 2, 5, 4, 0, 0, 3, 12});
    w.ints({0, 0, step, 5, 1, 0, 92001, 3});               // mode, stage, limit, one group
    w.ints({0, 1, 0, 2, 6, 0});                            // kills, buff due, bought, stars
    w.ints({6, 100, 0, 0, 0, 0, 0, 5, 0, 1, 0, 0, 0, 4});  // six bonuses, five offers, best
}

// "cx" and "cy": win, stars, the record, the stage marker, the items, the extra int of
// markers above 6, then the tower's blocks.
inline Bytes towerReply(const BattleRecordSpec& record, int marker, int win = 1, int step = 3) {
    Wire w;
    w.ints({win, 2, 0}).raw(recordBytes(record)).i32(marker);
    w.ints({300, 1300, 20, 220});
    w.ints({1, 0, 5, 10101, 12});
    w.ints({1, 0, 6, 47001, 2, 1, 2, 43101, 43201});
    if (marker > 6) w.i32(77);
    writeTowerBlocks(w, step);
    return w.bytes;
}

// The battle fixture set with the root layer running in the main game: the hub and its
// popup stack are there for the player and the result screen.
class BattleScreenTest : public BattleDataTest {
protected:
    void SetUp() override {
        BattleDataTest::SetUp();
        // The root layer in the running scene, where its actions and timers run (a scene
        // made after the first test's would never run).
        engine::Director* director = engine::Director::shared();
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        if (root->getParent() != director->getRunningScene()) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            director->getRunningScene()->addChild(root);
        }
        root->setGameState(GameLayer::kStateMainGame);
        hub = ScreenUI::existing();
        // Without the home screen: its village map would put its ground back on message 58.
        if (hub) hub->closeCurrentScreen();
        root->battleMode = 1;
    }
    void TearDown() override {
        // The root layer outlives the test: it goes back to the login state it started
        // in, which takes the hub, the popups and the toasts with it.
        root->setGameState(GameLayer::kStateLogin);
        engine::Director::shared()->getScheduler()->setTimeScale(1.0f);
        BattleDataTest::TearDown();
    }

    KeltoWarsProcessLayer* player() const { return KeltoWarsProcessLayer::existing(); }
    bool playing() const { return player() && player()->getParent(); }
    KeltoWarsResultLayer* result() const { return KeltoWarsResultLayer::existing(); }
    bool resultShown() const { return result() && result()->getParent(); }
    float timeScale() const { return engine::Director::shared()->getScheduler()->getTimeScale(); }
    bool toastShown(const std::string& text) const { return findByText(root, text) != nullptr; }

    GameLayer* root = nullptr;
    ScreenUI* hub = nullptr;
};

}  // namespace kt::test
