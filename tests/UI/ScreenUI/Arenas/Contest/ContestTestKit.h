// The contest tests' fixture: the contest fixture set, the root layer in the main game,
// a fresh contest controller, the server clock at a known second, the time zone pinned
// (and restored), and reply builders for the contest's readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsActivityView.h"
#include "Classes/UI/ScreenUI/Arenas/Contest/KTCsQuarterfinalView.h"
#include "Classes/UI/ScreenUI/Arenas/KTCsController.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "tests/UI/ScreenUI/Campaigns/BossSceneTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/Wire.h"

namespace kt::test {

// The time zone for one scope; the one before comes back after it.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may no
    // longer be valid afterwards. hadOld_ keeps a variable that was unset apart from one that was
    // empty.
    explicit ScopedTimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; without it the local time functions could go on using
        // the old zone.
        tzset();
    }
    ~ScopedTimeZone() {
        if (hadOld_) setenv("TZ", old_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

struct Row {
    std::string id, name, server;
    int rank = 0;
    std::vector<int> heroes;
};

// Writes the row count, then for each row a 9, id, name, server, rank and a hero count followed by
// the hero ids. Both counts come from the vectors, so they match what follows.
inline Bytes rowsReply(const std::vector<Row>& rows) {
    Wire w;
    w.i32(static_cast<int32_t>(rows.size()));
    for (const Row& r : rows) {
        w.i32(9).str(r.id).str(r.name).str(r.server).i32(r.rank).i32(static_cast<int32_t>(r.heroes.size()));
        for (int h : r.heroes) w.i32(h);
    }
    return w.bytes;
}

inline Bytes initReply(int season, int state, int entrant, int rank, int seconds) {
    return Wire().i32(season).i32(state).i32(entrant).i32(rank).i32(seconds).bytes;
}

struct Entry {
    std::string id, name, server;
    int side = 0;
    std::vector<int> heroes;
};

// Rounds of entries, then the state and the seconds left.
inline Bytes arenaReply(const std::vector<std::vector<Entry>>& rounds, int state, int seconds) {
    // Each round is written with its own entry count, so an empty round still takes its place as a
    // single 0 and the later rounds keep their index.
    Wire w;
    w.i32(static_cast<int32_t>(rounds.size()));
    for (const auto& round : rounds) {
        w.i32(static_cast<int32_t>(round.size()));
        for (const Entry& e : round) {
            w.i32(1).str(e.id).str(e.name).str(e.server).i32(0).i32(e.side).i32(static_cast<int32_t>(e.heroes.size()));
            for (int h : e.heroes) w.i32(h);
        }
    }
    return w.i32(state).i32(seconds).bytes;
}

class ContestTest : public BossSceneTest {
protected:
    static constexpr int kNow = 1772000000;
    const char* fixtureSet() const override { return "contest"; }
    // The base set-up comes first because the hub and root are used right after it. The request
    // log is cleared last, so a test starts without frames sent during the set-up.
    void SetUp() override {
        BossSceneTest::SetUp();
        hub->closeScreenChildrens();
        hub->removeAllGameLayerChildren();
        WaitForNetwork::closeAllNetwork();
        // This id returns in the tests as the player's own entry "s1_4242" and as the first int of
        // request payloads.
        root->setUserID(4242);
        setServerNow(kNow);
        rec()->setRank(77);
        rec()->setGold(1000);
        rec()->setStamina(5);
        rec()->setLevel(40);
        cs()->resetForTests();
        sent.clear();
    }
    // The shared controller is reset and the screens are removed while the base fixture still
    // exists, so the next test inherits neither.
    void TearDown() override {
        cs()->resetForTests();
        hub->removeAllGameLayerChildren();
        hub->closeScreenChildrens();
        WaitForNetwork::closeAllNetwork();
        BossSceneTest::TearDown();
    }
    static KTCsController* cs() { return KTCsController::shared(); }
    static KTCsModel& model() { return *cs()->getModel(); }
    // Collects the notices in the order of root's children; closed or covered ones are not
    // filtered out.
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (engine::Node* c : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(c)) out.push_back(n->getTextLabel()->getString());
        return out;
    }
    std::string tip(int id) const { return KTStatic::shared()->getTipByID(id); }

    // As a member it is built before SetUp and destroyed after TearDown, so the whole test runs in
    // UTC.
    ScopedTimeZone zone{"UTC"};
    SentFrames sent;
};

}  // namespace kt::test
