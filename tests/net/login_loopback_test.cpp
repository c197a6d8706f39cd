// The login road over a real socket against the test game server: connect, handshake, the
// "ua" request sent when the handshake is done (as the login screen will), the scripted
// answer, the main game with the token in every later frame and the heartbeat running.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTReadFile.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMTCPSocket.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoginPayload.h"
#include "tests/support/RootLayer.h"
#include "tests/support/TestGameServer.h"
#include "tests/support/WaitUntil.h"

namespace {

using kt::test::Bytes;
using kt::test::TestGameServer;
using kt::test::Wire;

// Sends the login request when the handshake is done, as the login screen does.
class LoginOnHandshake : public engine::Object {
public:
    // Runs inside the handshake message, so the request leaves as soon as the connection can carry
    // it. The 0 and the empty string are the merge flag and the role code.
    void onHandshake(engine::Object*) {
        ++handshakes;
        KTServerProtocol::login(0, "", "player-one", "secret-pw");
    }
    // More than one would mean that the client connected again and sent a second login.
    int handshakes = 0;
};

// Each test scripts the server's answer first and then connects; the observer sends the login, and
// the test pumps frames until the client has reacted.
class LoginLoopback : public kt::test::EngineTest {
protected:
    // Server, socket and static data are shared by the whole test binary, so what an earlier test
    // left in them is reset here. The resource root is set before the static data is initialised,
    // and the observer is registered before any test connects, or the handshake message would pass
    // unheard.
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::dropRootLayer();
        engine::FileUtils::shared()->setResourceRoot(kt::test::fixturePath("static"));
        KTReadFile::shared()->setOnlineConfig(Json::Value());
        auto statics = engine::adopt(new KTStatic());
        KTStatic::replaceShared(statics);
        statics->init();
        ReturnBaseData::resetForTests();
        ASSERT_GT(gameServer.start(), 0);
        gameServer.setChallenges({{{7, 8, 9, 10}}});
        engine::Director::shared()->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        server = KTServer::shared();
        server->setToken(0);
        socket = TMTCPSocket::shared();
        socket->setSendPause(0);
        // The pumps step frames faster than real time: on a loaded machine the handshake must
        // not run out on the engine clock.
        socket->setConnectTimeout(1e6);
        socket->start(server);
        TMMessageManager::shared()->registerObserver(kt::msg::kHandshakeDone, &loginScreen,
                                                     &LoginOnHandshake::onHandshake);
    }
    void TearDown() override {
        // The observer is a member of this fixture and must be unregistered before it is
        // destroyed.
        TMMessageManager::shared()->unregisterObserver(kt::msg::kHandshakeDone, &loginScreen,
                                                       &LoginOnHandshake::onHandshake);
        // The client stops before the server does; otherwise it could take the server's end for a
        // lost connection and try to reconnect.
        socket->stop();
        // The socket outlives this test, and the huge limit from SetUp would stay in force for
        // later ones.
        socket->setConnectTimeout(10.0);
        gameServer.stop();
        KTStatic::replaceShared(nullptr);
        EngineTest::TearDown();
    }
    // Bounded generously: it ends as soon as the condition holds.
    bool pump(const std::function<bool()>& done, int ms = 30000) {
        return kt::test::pumpUntil(done, std::chrono::milliseconds(ms), [this] { stepFrames(1); });
    }

    TestGameServer gameServer;
    LoginOnHandshake loginScreen;
    // These three are borrowed from their singletons and set in SetUp; the fixture does not own
    // them.
    GameLayer* root = nullptr;
    KTServer* server = nullptr;
    TMTCPSocket* socket = nullptr;
};

TEST_F(LoginLoopback, ScriptedAnswerTakesTheClientToTheMainGame) {
    kt::test::login::Record record;
    kt::test::login::Card card;
    card.id = 7001;
    card.head[0] = 10101;
    record.cards.push_back(card);
    // Two rows get values that can be recognised later: row 3 comes back as the user id 4242 and
    // row 11 as 900 gold. The remaining rows keep their minimal values.
    record.base.intRow = [](int row) { return row == 3 ? 4242 : row == 11 ? 900 : kt::test::login::minimalRow(row); };
    const kt::test::login::Bytes body = kt::test::login::answer(61616, record);
    gameServer.replyTo("ua", 0, Bytes(body.begin(), body.end()));

    server->connect(TestGameServer::kHost, gameServer.port());
    // The main game is entered on the answer, so once this holds the request can be checked on the
    // server and its effects on the client.
    ASSERT_TRUE(pump([&] { return root->getGameState() == GameLayer::kStateMainGame; }));
    EXPECT_EQ(loginScreen.handshakes, 1);
    EXPECT_EQ(gameServer.wrongAnswerCount(), 0u);

    // The request: 0 in place of the user id, merge flag, role code, account, password,
    // device id; no token yet.
    const auto logins = gameServer.framesOf("ua");
    // Token 0 shows that the request was written before the answer brought 61616.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].token, 0);
    EXPECT_EQ(logins[0].payload,
              Wire().i32(0).i32(0).str("").str("player-one").str("secret-pw").str(root->get_deviceID()).bytes);

    EXPECT_EQ(server->getToken(), 61616);
    EXPECT_EQ(root->getUserID(), 4242);
    EXPECT_EQ(ReturnBaseData::instance()->getGold(), 900);
    EXPECT_TRUE(ReturnBaseData::instance()->baseDataJson["cardListJson"].isMember("7001"));
    EXPECT_TRUE(server->isHeartBeatOn());
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("ua"));
    EXPECT_TRUE(gameServer.protocolErrors().empty());

    // The next request and the heartbeat carry the token and the user id.
    KTServerProtocol::sendProtocol_fl();
    ASSERT_TRUE(pump([&] { return !gameServer.framesOf("fl").empty(); }));
    EXPECT_EQ(gameServer.framesOf("fl")[0].token, 61616);
    EXPECT_EQ(gameServer.framesOf("fl")[0].firstInt(), 4242);
    // Moves the engine clock far enough for a heartbeat to be due; the pump after it gives the
    // real socket time to deliver the frame.
    stepSeconds(31);
    ASSERT_TRUE(pump([&] { return !gameServer.framesOf("hb").empty(); }));
    EXPECT_EQ(gameServer.framesOf("hb")[0].token, 61616);
}

TEST_F(LoginLoopback, AZeroAfterHandshakeOkDoesNotSpoilTheLoginAnswer) {
    const kt::test::login::Bytes body = kt::test::login::answer(61616, kt::test::login::Record());
    gameServer.replyTo("ua", 0, Bytes(body.begin(), body.end()));
    // In manual mode the test writes the end of the handshake itself, which lets it add a byte.
    gameServer.setHandshake(TestGameServer::Handshake::Manual);
    engine::LogCapture log;
    server->connect(TestGameServer::kHost, gameServer.port());
    Bytes done = TestGameServer::handshakeOkBytes();
    done.push_back(0);  // a done message sent with its terminating zero
    // Sent in one write, so the zero follows the done message directly. Left in the stream, it
    // would stand before the "Start" of the login answer and spoil that frame's header.
    gameServer.sendRaw(done);
    ASSERT_TRUE(pump([&] { return root->getGameState() == GameLayer::kStateMainGame; }));
    EXPECT_EQ(server->getToken(), 61616);
    EXPECT_TRUE(log.contains("TMTCPSocketHandShake: 1 bytes after handshakeok are no frame, dropped"));
}

// A non-zero status refuses the login. The client then closes the connection itself, which must
// not look like a lost one.
TEST_F(LoginLoopback, RefusedLoginClosesTheConnectionWithoutTheDisconnectAlert) {
    gameServer.replyTo("ua", 12345);
    server->connect(TestGameServer::kHost, gameServer.port());
    // Waiting for the request first shows that the close below follows the login and not a failed
    // connect.
    ASSERT_TRUE(pump([&] { return !gameServer.framesOf("ua").empty(); }));
    ASSERT_TRUE(pump([&] { return !socket->getIsConnected(); }));
    ASSERT_TRUE(gameServer.waitForClientCloses(1, std::chrono::milliseconds(2000)));
    // A few more frames, in which a late alert would still appear.
    kt::test::pumpFor(std::chrono::milliseconds(150), [this] { stepFrames(1); });
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    EXPECT_EQ(server->getToken(), 0);
    EXPECT_FALSE(server->isHeartBeatOn());
}

TEST_F(LoginLoopback, AnswerCutShortIsARefusedLogin) {
    kt::test::login::Bytes body = kt::test::login::answer(61616, kt::test::login::Record());
    // The status still says success, but the last six bytes are missing. The client has to refuse
    // the whole answer and keep none of it, so the token stays 0.
    body.resize(body.size() - 6);
    gameServer.replyTo("ua", 0, Bytes(body.begin(), body.end()));
    server->connect(TestGameServer::kHost, gameServer.port());
    ASSERT_TRUE(pump([&] { return !gameServer.framesOf("ua").empty(); }));
    ASSERT_TRUE(pump([&] { return !socket->getIsConnected(); }));
    kt::test::pumpFor(std::chrono::milliseconds(150), [this] { stepFrames(1); });
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    EXPECT_EQ(server->getToken(), 0);
}

}  // namespace
