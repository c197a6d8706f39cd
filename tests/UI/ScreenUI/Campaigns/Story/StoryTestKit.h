// The story campaign's fixture: a phase table of two chapters (chapter 1: phases 101 with
// two missions and 102 with one; chapter 2: phase 201), a hero table, the task and card
// configuration, the root layer in the main game with its hub, and a player of level 10
// whose progress stands at phase 101.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/Story/ReturnTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "framework/TMMessageManager.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"
#include "tests/support/TouchHelpers.h"
#include "tests/support/Wire.h"
#include "tests/widgets/KitTest.h"

namespace kt::test {

// A phase record: missions as (required completions, energy), the boss's energy cost.
inline Json::Value phaseRecord(int chapter, const std::vector<std::pair<int, int>>& missions, int bossEnergy = 5,
                               int type = 0) {
    // The base array is flat with four slots a mission: completions, energy, name, reward. Mission
    // i therefore starts at index 4 * i; with {{2, 3}, {1, 4}} the second mission's energy of 4
    // sits at index 5. Adding a slot here shifts every later mission.
    Json::Value p(Json::objectValue);
    p["chapterId"] = chapter;
    p["phaseName"] = "Phase";
    p["type"] = type;
    Json::Value base(Json::arrayValue);
    for (auto [times, energy] : missions) {
        base.append(times);
        base.append(energy);
        base.append("Mission");
        Json::Value reward(Json::arrayValue);
        reward.append(0);
        reward.append(7);   // exp
        reward.append(11);  // silver
        base.append(reward);
    }
    p["base"] = base;
    // Boss values are found by position too: energy at 0, name at 1, reward at 2, zeros at 3 to 5,
    // the thing array at 6, a zero at 7 and 900 at 8. The filler loop starts at 3 because three
    // values are already in.
    Json::Value boss(Json::arrayValue);
    boss.append(bossEnergy);
    boss.append("Boss");
    Json::Value reward(Json::arrayValue);
    reward.append(0);
    reward.append(20);
    reward.append(30);
    boss.append(reward);
    for (int i = 3; i < 6; ++i) boss.append(0);
    Json::Value thing(Json::arrayValue);
    thing.append(0);
    thing.append(10101);
    boss.append(thing);
    boss.append(0);
    boss.append(900);
    p["boss"] = boss;
    return p;
}

// Mission 0 of phase 101 is the one mission here that needs two completions, which lets tests see
// a half-done mission (1/2). Every other mission is full after one.
inline Json::Value storyTasks() {
    Json::Value t(Json::objectValue);
    t["101"] = phaseRecord(1, {{2, 3}, {1, 4}});
    t["102"] = phaseRecord(1, {{1, 3}});
    t["201"] = phaseRecord(2, {{1, 3}});
    return t;
}

inline Json::Value storyHeroes() {
    Json::Value h(Json::objectValue);
    // Captures the table by reference, so each call adds one record under the id written as text.
    auto hero = [&h](int id, int star) {
        Json::Value r(Json::objectValue);
        r["name"] = "Hero" + std::to_string(id);
        r["star"] = star;
        r["pid"] = "0";
        r["isColl"] = 1;
        r["style"] = 1;
        h[std::to_string(id)] = r;
    };
    for (int id : {10101, 10102}) hero(id, 2);
    for (int id : {10301, 10302, 10303}) hero(id, 3);
    for (int id : {10401, 10402, 10215}) hero(id, 4);
    for (int id : {10501, 10502, 10236, 10237}) hero(id, 5);
    return h;
}

inline Json::Value storyConfig() {
    Json::Value c(Json::objectValue);
    // Indexing a missing key creates it, so these nested writes need no object made beforehand.
    c["task"]["challengeTimes"] = 3;
    c["task"]["challengeCost"] = 20;
    c["task"]["challengeCost2"] = 40;
    c["cardMax"]["cardMaxNumber"] = 500;
    Json::Value silver(Json::arrayValue);
    for (int v : {100, 200, 300, 400}) silver.append(v);
    c["HR"]["silver"] = silver;
    Json::Value gold(Json::arrayValue);
    for (int v : {0, 0, 0, 0, 50}) gold.append(v);
    c["HR"]["gold"] = gold;
    c["HR"]["continuous"] = 1000000;
    c["HR"]["continuoustentimes"] = 10000000;
    // The hub tests probe one level below and exactly at these three values (14 and 15, 19 and 20,
    // 24 and 25), so a change here must be matched in their case table.
    c["magicRaid"]["openlevel"] = 15;
    c["worldwar"]["openlevel"] = 20;
    c["bloodBattle"]["bloodBattleRank"] = 25;
    return c;
}

// The two kinds of item matter to the drop tests: 40001 adds to a count already owned, while 41001
// arrives with slot values of its own.
inline Json::Value storyItems() {
    Json::Value items(Json::objectValue);
    items["49116"]["name"] = "Shard";
    items["49116"]["star"] = 3;
    items["49116"]["type"] = 4;
    items["40001"]["name"] = "Potion";
    items["40001"]["type"] = 4;
    items["41001"]["name"] = "Sword";
    items["41001"]["type"] = 0;
    return items;
}

class StoryTest : public KitTest {
protected:
    // Order matters: the tables are installed before the record is filled and before a screen can
    // read them, and the sent frames are cleared last so that traffic of the setup does not show
    // up in a test's checks.
    void SetUp() override {
        KitTest::SetUp();
        installStatic({{"task", storyTasks()},
                       {"hightask", storyTasks()},
                       {"hero", storyHeroes()},
                       {"item", storyItems()},
                       {"config", storyConfig()}});
        // The record and the message manager are singletons that outlive a test. Draining the
        // delayed messages here keeps one held by an earlier test from landing in this test's log.
        ReturnBaseData::resetForTests();
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        engine::Director* director = engine::Director::shared();
        // The scene is started once; later tests find it running and reuse it.
        if (!director->getRunningScene()) director->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        // The root layer is moved, not rebuilt: if it hangs under another parent it is detached
        // first, without cleanup, because a node can have only one parent.
        if (root->getParent() != director->getRunningScene()) {
            if (root->getParent()) root->removeFromParentAndCleanup(false);
            director->getRunningScene()->addChild(root);
        }
        root->setGameState(GameLayer::kStateMainGame);
        // Fetched after the switch to the main game. TearDown allows for a null hub, but onPopups
        // and most tests use it unchecked.
        hub = ScreenUI::existing();
        TutorialManager::shared()->setTutStateForTests(100000);
        WaitForNetwork::closeAllNetwork();
        // These are the starting values the tests measure against: a mission reply that leaves 47
        // energy and 5025 silver is a cost of 3 and a gain of 25.
        ReturnBaseData* r = rec();
        r->setLevel(10);
        r->setEnergy(50);
        r->setGold(500);
        r->setSilver(5000);
        r->setTaskProgress(101);
        r->heroTaskMode = 0;
        // -1 means that no particular phase has been asked for.
        r->taskPhaseToShow = -1;
        // The reset above covers the player record only, so the campaign model's fields are put
        // back one by one. A new field in the model that tests depend on needs a line here as
        // well.
        ReturnTaskData* t = task();
        t->phaseList = Json::Value(Json::arrayValue);
        t->missionReward = Json::Value(Json::objectValue);
        t->currentChapter = 1;
        t->currentPhase = 101;
        t->bossRetry = 0;
        t->phaseWasCompleted = false;
        sent.clear();
    }
    // Layers go first, because a reward layer being removed can still post a level-up it holds;
    // the flush then drains what is still delayed. The login state makes the next SetUp's switch
    // to the main game a real change.
    void TearDown() override {
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        while (TMMessageManager::shared()->delayedCount() > 0) TMMessageManager::shared()->flushDelayedMessage();
        root->setGameState(GameLayer::kStateLogin);
        WaitForNetwork::closeAllNetwork();
        ReturnBaseData::resetForTests();
        KitTest::TearDown();
    }

    static ReturnBaseData* rec() { return ReturnBaseData::instance(); }
    static ReturnTaskData* task() { return ReturnTaskData::shared(); }
    // phaseList of (phase, completed, step, times, free challenges).
    static void setPhases(const std::vector<std::vector<int>>& rows) {
        // Replaces the whole list. A row needs all five values, since they are read by index
        // without a check; {101, 0, 1, 0, 1} is phase 101 at step 1 with one free fight.
        Json::Value list(Json::arrayValue);
        for (const auto& r : rows) {
            Json::Value e(Json::objectValue);
            e["phase_id"] = r[0];
            e["is_completed"] = r[1];
            e["step"] = r[2];
            e["times"] = r[3];
            e["free_challenges"] = r[4];
            list.append(e);
        }
        task()->phaseList = list;
    }
    // Returns a copy, so a value taken before a reply does not follow it. An unknown phase gives a
    // null value, whose fields read as 0 through asInt.
    static Json::Value entry(int phase) {
        for (const Json::Value& e : task()->phaseList) {
            if (e["phase_id"].asInt() == phase) return e;
        }
        return Json::Value();
    }
    // "tt" payload of the rows above.
    static Bytes chapterReply(const std::vector<std::vector<int>>& rows) {
        // The count comes first, then for each row a leading 0 and its five values. One row makes
        // 7 ints, or 28 bytes.
        Wire w;
        w.i32(static_cast<int32_t>(rows.size()));
        for (const auto& r : rows) {
            w.i32(0);
            for (int v : r) w.i32(v);
        }
        return w.bytes;
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }
    bool toastShown(const std::string& text) const { return findByText(root, text) != nullptr; }
    std::vector<std::string> sentCodes() const {
        std::vector<std::string> codes;
        for (const auto& f : sent.frames()) codes.push_back(f.code);
        return codes;
    }
    // The ints of the last frame of that code, after the user id.
    std::vector<int32_t> lastArgs(const std::string& code) const {
        // Cleared at each match, so the last frame of the code wins. No such frame and a frame
        // holding just the user id both give an empty list.
        std::vector<int32_t> out;
        for (const auto& f : sent.frames()) {
            if (f.code != code) continue;
            out.clear();
            kt::services::WireReader in(f.payload);
            in.i32();
            while (true) {
                // The end of the payload is found by reading past it: the value is kept only if
                // the reader is still good after the read.
                const int32_t v = in.i32();
                if (!in.ok()) break;
                out.push_back(v);
            }
        }
        return out;
    }
    // Gives the first popup of that type in stack order, or null. The pointer is borrowed, so it
    // must not be used after the popup closes.
    template <class T>
    T* onPopups() const {
        for (engine::Object* o : *hub->getPopupStack()) {
            if (auto* t = dynamic_cast<T*>(o)) return t;
        }
        return nullptr;
    }

    GameLayer* root = nullptr;
    ScreenUI* hub = nullptr;
    SentFrames sent;
};

}  // namespace kt::test
