// The achievements' and the quiz's fixture: the achievements fixture set
// (tests/fixtures/achievements/README.md), the main game entered at level 30, and both
// models fresh; helpers that build the replies as the server sends them.
#pragma once

#include <gtest/gtest.h>
#include <json/json.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/DailyRewards/Achievements/ReturnAchievementData.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/widgets/MyAlertView.h"
#include "tests/UI/ScreenUI/Hub/HubTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {

// One record of a task list as "wa" carries it (the unused field first).
struct Task {
    int type = 0;  // growth lists only
    int id = 0;
    int progress = 0;
    int receive = 0;
};

// A reward bundle: nothing but the silver and gold totals.
inline Wire& bundle(Wire& w, int silverGained, int silver, int goldGained, int gold) {
    // Eight ints in a fixed order: a zero, silver gained, silver total, gold gained, gold total,
    // three zeros. bundle(w, 0, 0, 50, 60) writes 0 0 0 50 60 0 0 0, and gold then reads 60. It
    // returns the same Wire, so more can be chained onto it.
    return w.ints({0, silverGained, silver, goldGained, gold, 0, 0, 0});
}

// Every count goes ahead of what it counts, since the reader has nothing else to find the end by.
// One task, score 40 and two closed boxes come out as 1, 0 12 3 0, 40, 2, 0 0. A Task's type is
// not written here.
inline Bytes waReply(const std::vector<Task>& tasks, int score, const std::vector<int>& boxes) {
    Wire w;
    w.i32(static_cast<int32_t>(tasks.size()));
    for (const Task& t : tasks) w.ints({0, t.id, t.progress, t.receive});
    w.i32(score).i32(static_cast<int32_t>(boxes.size()));
    for (int b : boxes) w.i32(b);
    return w.bytes;
}

// Five ints a record instead of four: the type sits between the leading zero and the id. No score
// or boxes follow the list.
inline Bytes wcReply(const std::vector<Task>& tasks) {
    Wire w;
    w.i32(static_cast<int32_t>(tasks.size()));
    for (const Task& t : tasks) w.ints({0, t.type, t.id, t.progress, t.receive});
    return w.bytes;
}

// A companion task's progress is the ids collected so far, not a number.
struct Companion {
    int id = 0;
    std::vector<int> collected;
    int receive = 0;
};

// Records differ in length: the id count comes before the ids, and receive comes after them. {1,
// {10102}, 0} is written as 0 1 1 10102 0.
inline Bytes weReply(const std::vector<Companion>& tasks) {
    Wire w;
    w.i32(static_cast<int32_t>(tasks.size()));
    for (const Companion& t : tasks) {
        w.ints({0, t.id, static_cast<int32_t>(t.collected.size())});
        for (int c : t.collected) w.i32(c);
        w.i32(t.receive);
    }
    return w.bytes;
}

class AchievementsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        engine::FileUtils::shared()->setResourceRoot(fixturePath("achievements"));
        for (const char* name :
             {"config", "tip", "g_task_1", "g_task_2", "g_task_3", "task", "hightask", "exam", "hero", "item", "user"})
            tables[name] = fixture(name);
        installStatic(tables);
        resetModels();
        hub = enterMainGame();
        // Entering the game may send frames of its own; dropping them lets a test compare
        // sent.codes() with exactly what it caused.
        sent.clear();
    }
    void TearDown() override {
        // hub is still null if SetUp stopped before the main game was entered.
        if (hub) {
            hub->removeAllGameLayerChildren();
            hub->closeScreenChildrens();
        }
        resetModels();
        HubTest::TearDown();
    }
    // The models are shared objects that outlive a test, so they are reset on both sides of it; a
    // list left behind would show up in the next one.
    static void resetModels() {
        ReturnAchievementData* a = ReturnAchievementData::shared();
        a->dailyTasks = a->growthTasks = a->companionTasks = a->boxStates = Json::Value();
        a->growthGroups.clear();
        a->selectedTaskId = 0;
        a->dayScore = 0;
        ReturnAnswerData::shared()->init();
    }
    static Json::Value fixture(const std::string& name) {
        std::ifstream in(fixturePath("achievements") + "/localization_EN/static/" + name + ".json");
        // The extra parentheses keep this from being parsed as a function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value v;
        Json::Reader().parse(text, v);
        return v;
    }
    static std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
    static void online(const std::string& key, const std::string& value) {
        Json::Value config = KTReadFile::shared()->getOnlineConfig();
        // A config that is not an object yet cannot take a key, so it starts as an empty one.
        // Otherwise the keys already there are kept.
        if (!config.isObject()) config = Json::Value(Json::objectValue);
        config[key] = value;
        KTReadFile::shared()->setOnlineConfig(config);
    }
    MyAlertView* openAlert() const {
        for (MyAlertView* a : findAll<MyAlertView>(root))
            if (!a->isClosed()) return a;
        return nullptr;
    }
    // The ints after the user id of the last frame of that code.
    std::vector<int32_t> argsOf(const std::string& code) const { return sent.lastInts(code); }
    // Searches the stack from index 0 and returns the first popup of type T. Null means none is
    // there, which is also how tests check that one has closed.
    template <class T>
    T* popup() const {
        engine::Array* s = hub->getPopupStack();
        for (unsigned i = 0; i < s->count(); ++i)
            if (auto* p = dynamic_cast<T*>(s->objectAtIndex(i))) return p;
        return nullptr;
    }

    // Kept as a member so that a test can change a row and install the set again.
    std::map<std::string, Json::Value> tables;
    ScreenUI* hub = nullptr;
    SentFrames sent;
};

}  // namespace kt::test
