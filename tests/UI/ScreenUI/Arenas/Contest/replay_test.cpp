// Contest replays end to end: the file's name from the match's sides, a file served over
// loopback HTTP played as mode 15 from the selected entry's side, and the failures (a 404,
// a time-out, a cut or foreign file, an unsafe id) that toast and close the wait.
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "framework/TMHttp.h"
#include "host/ClientSettings.h"
#include "tests/UI/ScreenUI/Arenas/Contest/ContestTestKit.h"
#include "tests/support/BattleRecord.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

// Adds a local web server to the contest fixture and points the replay address at it. A test sets
// status and body, then calls watch(); the answer is built from those fields when the request
// comes in, so they can change between two fetches.
class ContestReplayTest : public ContestTest {
protected:
    void SetUp() override {
        // The base comes first because model() is used below. The server must be started before
        // its address is asked for, as the address has to name the port it listens on.
        ContestTest::SetUp();
        ASSERT_GT(http.start(), 0);
        host::clientSettings().contestReplayBase = http.url("/replay/");
        if (!TMHttp::shared()->getIsRunning()) TMHttp::shared()->start();
        model().selectedPlayer["player_id"] = "s1_10";
        model().selectedOpponent["player_id"] = "s2_20";
        http.handlePrefix("/replay/", [this](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{status, body, "application/json"};
        });
    }
    // The server stops before the fixture's members go away, since its handler reads status and
    // body through this. The replay address is cleared because the client settings outlive the
    // fixture, and the base is torn down last.
    void TearDown() override {
        http.stop();
        TMHttp::shared()->stop();
        host::clientSettings().contestReplayBase.clear();
        ContestTest::TearDown();
    }
    // The popup's replay button: the wait, then the fetch; true once the wait is gone.
    bool watch(int n) {
        // Frames are stepped while waiting so that the finished request can be delivered. A true
        // result only says that the wait has closed, which happens after failures too, so callers
        // must also look at the toasts or the battle mode.
        WaitForNetwork::addWaitForNetWork(0.2f, KTCsController::kReplayWait);
        cs()->sendRequestFight(n);
        return pumpUntil([] { return !pending(KTCsController::kReplayWait); }, std::chrono::seconds(10),
                         [this] { stepFrames(1); });
    }
    // Builds a replay file as an array of five: three numbers, the result, then the battle record.
    // file(1) starts with 7, 31, 32, 1.
    static std::string file(int win) {
        Json::Value root(Json::arrayValue);
        for (int v : {7, 31, 32, win}) root.append(v);
        root.append(nestedRecord(quietBattle(1)));
        return Json::FastWriter().write(root);
    }
    ReturnWarsProcessData* store() { return ReturnWarsProcessData::shared(); }

    LoopbackHttpServer http;
    int status = 200;
    std::string body;
};

TEST_F(ContestReplayTest, TheFileNamePutsTheAttackerFirst) {
    body = file(1);
    const struct {
        int side;
        const char* path;
    } cases[] = {{0, "/replay/2___s2_20___s1_10.json"}, {1, "/replay/2___s1_10___s2_20.json"}};
    for (const auto& c : cases) {
        model().selectedPlayer["player_state"] = c.side;
        const size_t before = http.requestCount();
        ASSERT_TRUE(watch(2));
        ASSERT_EQ(http.requestCount(), before + 1);
        EXPECT_EQ(http.requests().back().path, c.path);
    }
}

TEST_F(ContestReplayTest, AFilePlaysAsModeFifteenSeenFromTheSelectedSide) {
    // The file's result is written from the first side's point of view. Side 1 shows it unchanged;
    // side 0 turns it round, so a stored 1 is shown as 0 and a stored 0 as 1.
    const struct { int side, fileWin, shownWin; } cases[] = {{1, 1, 1}, {0, 1, 0}, {0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " win " << c.fileWin);
        model().selectedPlayer["player_state"] = c.side;
        body = file(c.fileWin);
        rec()->setStamina(5);
        ASSERT_TRUE(watch(1));
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(root->battleMode, 15);
        EXPECT_EQ(store()->battleJson["user_is_win"].asInt(), c.shownWin);
        EXPECT_EQ(rec()->getStamina(), 5) << "an old fight's stamina is not the player's";
        // Reset so that the 15 expected in the next row can only come from that row's own replay.
        root->battleMode = 0;
    }
}

TEST_F(ContestReplayTest, FailuresToastAndCloseTheWait) {
    const struct {
        const char* name;
        int status;
        std::string body;
    } cases[] = {
        {"404", 404, "missing"},
        {"empty", 200, ""},
        {"not json", 200, "<html>"},
        {"cut file", 200, file(1).substr(0, file(1).size() / 2)},
        {"fraction", 200, "[7, 31, 32, 1.5, []]"},
        {"too deep", 200, std::string(200, '[') + std::string(200, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root->battleMode = 0;
        status = c.status;
        body = c.body;
        ASSERT_TRUE(watch(1));
        EXPECT_EQ(toasts().back(), KTCsController::kReplayFailedText);
        EXPECT_EQ(root->battleMode, 0);
        // Old notices are removed so that the last toast in the next row is its own. The
        // conditional yields a copy of the child list, so removing children inside the loop does
        // not disturb the iteration.
        for (engine::Node* n : toasts().empty() ? std::vector<engine::Node*>{} : root->getChildren())
            if (dynamic_cast<MyMessageNotice*>(n)) n->removeFromParentAndCleanup(true);
    }
}

TEST_F(ContestReplayTest, ARecordCutShortIsNotPlayed) {
    model().selectedPlayer["player_state"] = 1;
    // The outer array is valid JSON with all five parts, so the file passes the first checks; it
    // is the record inside that ends early. That has its own message, different from the one for a
    // failed fetch.
    body = "[7, 31, 32, 1, [\"A\", 3]]";
    ASSERT_TRUE(watch(1));
    EXPECT_EQ(toasts().back(), ReturnWarsProcessData::kCutRecordText);
    EXPECT_EQ(root->battleMode, 0);
}

TEST_F(ContestReplayTest, ASlowHostTimesOutBeforeTheWaitAndUnsafeIdsAskNothing) {
    // An id with slashes and dots could change the path of the request. It is refused before
    // anything is sent, yet the wait still has to close and the player still gets the message.
    model().selectedPlayer["player_id"] = "s1_10/../x";
    ASSERT_TRUE(watch(1));
    EXPECT_EQ(http.requestCount(), 0u);
    EXPECT_EQ(toasts().back(), KTCsController::kReplayFailedText);
    EXPECT_LT(KTCsController::kReplayTimeoutSeconds, static_cast<unsigned>(WaitForNetwork::kTimeOutTicks));
    // An overlong id is refused as well, with an empty address as the result.
    EXPECT_TRUE(KTCsController::replayUrl("http://h/", 1, "a", std::string(300, 'b')).empty());
}

TEST_F(ContestReplayTest, AFileArrivingAfterTheWaitTimedOutIsNotPlayed) {
    model().selectedPlayer["player_state"] = 1;
    body = file(1);
    http.handlePrefix("/replay/", [this](const LoopbackHttpServer::Request&) {
        // The delay holds the answer back long enough for the wait to be closed first.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return LoopbackHttpServer::Reply{200, body, "application/json"};
    });
    WaitForNetwork::addWaitForNetWork(0.2f, KTCsController::kReplayWait);
    cs()->sendRequestFight(1);
    // What the wait's time-out does to its keys.
    WaitForNetwork::closeAllNetwork();
    // Waits until the request is finished, not merely sent. Checking the battle mode earlier would
    // pass only because the file had not arrived yet. The file itself is a good one, so the closed
    // wait is the reason it is not played.
    ASSERT_TRUE(pumpUntil([] { return TMHttp::shared()->pendingRequestCount() == 0; }, std::chrono::seconds(10),
                          [this] { stepFrames(1); }));
    EXPECT_EQ(root->battleMode, 0);
}

}  // namespace
}  // namespace kt::test
