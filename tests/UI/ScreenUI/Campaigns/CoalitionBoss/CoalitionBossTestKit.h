// The coalition boss tests' fixture: the boss fixture set ("unionBoss" of the
// configuration, the boss's hero record, the tips), the root layer in the main game with
// its hub, a player at a known server time, and a fresh model; the replies "vb" and "va"
// as the server writes them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossLayerActive.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/KTCoalitionBossRankLayer.h"
#include "Classes/UI/ScreenUI/Campaigns/CoalitionBoss/ReturnCoalitionBossData.h"
#include "Classes/UI/ScreenUI/Coalition/KTCoalitionMainInterfaceLayer.h"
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

// Lets gtest print a ranking row readably when a comparison fails. It is found through the
// argument's type, so it has to stay outside kt::test, in the namespace of CoalitionBossRank.
inline void PrintTo(const CoalitionBossRank& r, std::ostream* os) {
    *os << "{" << r.server << ", " << r.coalition << ", " << r.hurt << "}";
}

namespace kt::test {

// The server time at the start of each test. The replies give their times relative to it, so kNow
// + 600 is an event with ten minutes left.
constexpr int kNow = 200000;

struct Coalition {
    std::string server, name;
    int damage = 0;
};

// Writes the rows only, without a count. A caller whose list has a variable length writes the
// count first.
inline Wire& coalitions(Wire& w, const std::vector<Coalition>& rows) {
    for (const Coalition& c : rows) w.i32(7).str(c.server).str(c.name).i32(c.damage);
    return w;
}

// By default the event is running: begun 100 s ago, 600 s to go, no revive cooldown and three
// inspires left. A test changes just the fields it is about.
struct VbReply {
    int index = 20001, type = 1, begin = kNow - 100, end = kNow + 600, value = 5000000, mine = 40, revive = 0;
    int inspiresLeft = 3, inspireValue = 10;
    std::vector<Coalition> live = {{"S1", "Red", 900}, {"S2", "Blue", 500}};
    Bytes bytes() const {
        Wire w;
        // The order is that of the message, not a free choice: the reader takes the integers by
        // position.
        w.ints({index, type, begin, end, value, mine, revive, inspiresLeft, inspireValue});
        w.i32(static_cast<int32_t>(live.size()));
        return coalitions(w, live).bytes;
    }
};

// The ranking goes with its count. The last hit is a single row without one, followed by a zero,
// and the reward texts also go without a count.
struct VaReply {
    std::vector<Coalition> ranked = {{"S1", "Red", 900}, {"S2", "Blue", 500}, {"S3", "Green", 100}};
    Coalition lastHit = {"S2", "Blue", 0};
    std::vector<std::string> rewards = {"r1", "r2", "r3", "all", "last"};
    int end = kNow + 60;
    Bytes bytes() const {
        Wire w;
        w.i32(static_cast<int32_t>(ranked.size()));
        coalitions(w, ranked);
        coalitions(w, {lastHit}).i32(0);
        for (const std::string& r : rewards) w.str(r);
        return w.i32(end).bytes;
    }
};

// Adds a known purse, a known clock and an emptied model to the boss scene. Most tests call
// openFight(), which goes the same way as the game: hall, request, reply, fight screen.
class CoalitionBossTest : public BossSceneTest {
protected:
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        rec()->setGold(1000);
        rec()->setSilver(100000);
        setServerNow(kNow);
        m = ReturnCoalitionBossData::shared();
        // The model is a shared object that outlives a test, so its contents are emptied by hand
        // before init() and the request fields are put back after it.
        for (Json::Value* v : {&m->bossState, &m->finalRanking, &m->rewardTexts}) *v = Json::Value();
        m->liveRanking.clear();
        m->init();
        m->requestOrigin = ReturnCoalitionBossData::kOriginHall;
        m->bossValueChanged = false;
        m->rankingEndTime = 0;
    }
    // The screens go while the model and the tables are still there, and no request is left
    // waiting for the next test.
    void TearDown() override {
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        BossSceneTest::TearDown();
    }

    int state(const char* key) const { return m->bossState[key].asInt(); }
    template <class T>
    T* top() const {
        // Gives null both for an empty stack and for a top screen of another type, so a test can
        // also use it to show that a screen did not open.
        auto* stack = hub->getScreenStack();
        return stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    }

    // The hall shown and its "vb" answered: the fight screen on top.
    KTCoalitionBossLayerActive* openFight(const VbReply& vb = {}) {
        // The reply is accepted only as the answer to the hall's request, so the button comes
        // before it. On opening, the fight screen sends a "vb" of its own; a recorder created
        // after this call no longer sees that one.
        hall = KTCoalitionMainInterfaceLayer::create();
        hub->showScreen(hall);
        stepFrames(1);
        hall->bossButtonDown();
        reply("vb", 0, vb.bytes());
        stepFrames(1);
        return top<KTCoalitionBossLayerActive>();
    }

    ReturnCoalitionBossData* m = nullptr;
    KTCoalitionMainInterfaceLayer* hall = nullptr;
};

}  // namespace kt::test
