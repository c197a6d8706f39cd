// The handshake against the test game server: answers, the give-up after a fourth
// challenge, message 244, and messages split or joined across chunks.
#include <cstring>
#include <ostream>

#include "framework/TMHandShakeRule.h"
#include "tests/framework/tcp_fixture.h"

namespace kt::test {
namespace {

using Challenge = TestGameServer::Challenge;
using Handshake = TestGameServer::Handshake;

TEST_F(TcpTest, ThreeChallengesAreAnsweredAndTheFourthEndsTheConnection) {
    // Values at the edges of 16 bits sit beside plain small ones; the last set is sent but must
    // get no answer.
    const std::vector<Challenge> challenges = {
        {0x0000, 0xFFFF, 0x1234, 0x00FF}, {1, 2, 3, 4}, {0x8000, 0x7FFF, 0xABCD, 0x0101}, {9, 9, 9, 9}};
    server.setHandshake(Handshake::Refuse);
    server.setChallenges(challenges);
    ASSERT_TRUE(connect());

    // The fourth challenge is what ends the connection, so the event must come without the test
    // calling disconnect.
    ASSERT_TRUE(pump([&] { return delegate.count("disconnected") == 1; }, 5000));
    const auto answers = server.answers();
    ASSERT_EQ(answers.size(), 3u);
    for (size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        // An answer is 18 bytes long: the word takes the first 9, and the four result bytes stand
        // at offsets 12 to 15, one for each 16-bit number of the challenge.
        ASSERT_EQ(answers[i].size(), 18u);
        EXPECT_EQ(std::memcmp(answers[i].data(), "handshake", 9), 0);
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(answers[i][12 + k], kt::handshake::placeholderAnswer(challenges[i][k]));
        }
    }
    EXPECT_EQ(server.wrongAnswerCount(), 0u);
    EXPECT_EQ(server.challengesSent(), 4);
    EXPECT_TRUE(server.waitForClientCloses(1, std::chrono::seconds(2)));
    // The count of challenges starts again from 0 after giving up, so a later connection has its
    // full three answers.
    EXPECT_EQ(TMTCPSocketHandShake::shared()->getCounter(), 0);
    EXPECT_FALSE(socket->getIsConnected());
    // The delegate hears of a connection only once the handshake is done, so here "disconnected"
    // arrives without a "connected" before it.
    EXPECT_EQ(delegate.count("connected"), 0u);
    EXPECT_EQ(handshakeDone.count, 0);
}

TEST_F(TcpTest, TheFailureHandlerReplacesTheDefaultDisconnect) {
    int failures = 0;
    TMTCPSocketHandShake::shared()->setFailureHandler([&] {
        ++failures;
        // The handler replaces the default disconnect, so it has to end the connection itself; the
        // wait below depends on that.
        socket->disconnect();
    });
    server.setHandshake(Handshake::Refuse);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(pump([&] { return delegate.count("disconnected") == 1; }, 5000));
    EXPECT_EQ(failures, 1);
    // The handler refers to a local counter, and TearDown runs only after the locals are gone, so
    // it is removed here.
    TMTCPSocketHandShake::shared()->setFailureHandler({});
}

TEST_F(TcpTest, AnInstalledAnswerRuleIsUsed) {
    // Gives results that are easy to tell from the default's. The cast keeps the low byte: 0xFFFF
    // + 1 is 0x10000, which becomes 0x00.
    TMTCPSocketHandShake::shared()->setAnswerRule([](unsigned int n) { return static_cast<unsigned char>(n + 1); });
    server.setHandshake(Handshake::Manual);
    ASSERT_TRUE(connect());
    // In the manual mode the test writes the server's bytes itself, so exactly one challenge goes
    // out.
    server.sendRaw(TestGameServer::challengeBytes({0x10, 0x20, 0x30, 0xFFFF}));
    ASSERT_TRUE(pump([&] { return server.answerCount() == 1; }));
    const Bytes answer = server.answers()[0];
    EXPECT_EQ(answer[12], 0x11);
    EXPECT_EQ(answer[13], 0x21);
    EXPECT_EQ(answer[14], 0x31);
    EXPECT_EQ(answer[15], 0x00);
    // An empty rule brings the default back, as the next check shows.
    TMTCPSocketHandShake::shared()->setAnswerRule({});
    EXPECT_EQ(TMTCPSocketHandShake::shared()->getNum(0x1234), kt::handshake::placeholderAnswer(0x1234));
}

TEST_F(TcpTest, HandshakeOkConnectsAndPostsMessage244Once) {
    server.setChallenges({{5, 6, 7, 8}});
    ASSERT_TRUE(connect());
    // An open connection is not enough: the flag stays false until the server's ok has been
    // handled.
    EXPECT_FALSE(socket->getIsHandShaked());
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }));
    // Steps further frames so that a message posted twice would be counted.
    pumpFor(100);
    EXPECT_EQ(handshakeDone.count, 1);
    // Comparing the whole list also shows that the handshake's own bytes were not handed on as
    // data.
    EXPECT_EQ(delegate.events, std::vector<std::string>{"connected"});
    EXPECT_EQ(TMTCPSocketHandShake::shared()->getCounter(), 0);
    EXPECT_EQ(server.wrongAnswerCount(), 0u);
}

TEST_F(TcpTest, AMessageQueuedBeforeTheHandshakeIsNeverSent) {
    // A short pause gives a message that was wrongly kept the chance to go out within the 300 ms
    // wait below.
    socket->setSendPause(0.02);
    server.setChallenges({{1, 1, 1, 1}});
    ASSERT_TRUE(connect());
    // The connection has been asked for but the handshake is not done, so this message is to be
    // dropped, not held for later.
    send(encodeGameFrame("ua", Wire().i32(0).bytes));
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }));
    pumpFor(300);
    EXPECT_EQ(server.frameCount(), 0u);

    // Shows that sending works after the handshake; otherwise the zero frames above could simply
    // mean a dead connection.
    send(encodeGameFrame("hb", Wire().i32(42).bytes));
    ASSERT_TRUE(server.waitForFrames(1, std::chrono::seconds(2)));
    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, "hb");
    EXPECT_EQ(frames[0].firstInt(), 42);
    EXPECT_TRUE(server.protocolErrors().empty());
}

// ---- messages split and joined across chunks ------------------------------------------------

struct SplitCase {
    const char* name;
    std::function<Bytes()> script;    // what the server writes
    // Offsets from the start of the whole script, not lengths: {9, 20} gives bytes 0 to 8, 9 to
    // 19, and the rest. An empty list leaves the script in one piece.
    std::vector<size_t> splits;       // where it cuts the writes
    std::vector<Challenge> answered;  // challenges the client must answer, in order
    // Also decides how often the handshake message must have been posted: once if true, not at all
    // if false.
    bool handShaked;
    std::function<Bytes()> delivered;  // bytes the delegate must receive
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// Two challenges with different numbers, so a case with both can check each answer against its own
// challenge and in the right order.
const Challenge kC1 = {0x0102, 0x0304, 0xA0B0, 0xFFFE};
const Challenge kC2 = {7, 8, 0x7000, 0x0001};

Bytes challenge(const Challenge& c) { return TestGameServer::challengeBytes(c); }
Bytes ok() { return TestGameServer::handshakeOkBytes(); }
// Joins the parts into one script, so cut offsets run across them. A challenge is 20 bytes and the
// ok 11, which puts a cut at 20 exactly between the two.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
// For scripts of which nothing may reach the delegate: the socket keeps handshake bytes to itself.
Bytes none() { return {}; }

// The fixture already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class HandshakeSplits : public TcpTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(HandshakeSplits, AreReassembled) {
    const SplitCase& c = GetParam();
    socket->setSendPause(0.01);
    server.setHandshake(Handshake::Manual);
    // Long enough that each write reaches the client as a chunk of its own.
    server.setSegmentPause(std::chrono::milliseconds(60));
    ASSERT_TRUE(connect());
    server.sendRaw(c.script(), c.splits);
    ASSERT_TRUE(server.flush());
    // The result is not checked here, because the checks below say more precisely what went wrong.
    // For a case that expects no handshake and no answers, the condition holds at once.
    pump([&] { return socket->getIsHandShaked() == c.handShaked && server.answerCount() >= c.answered.size(); });
    // Leaves time for what must not happen, such as an extra answer or a stray delivery, to show
    // itself.
    pumpFor(150);

    const auto answers = server.answers();
    // Stops the test on a mismatch, since the loop below indexes both lists by the same number.
    ASSERT_EQ(answers.size(), c.answered.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(TestGameServer::answerMatches(answers[i], c.answered[i])) << i << ": " << hexDump(answers[i]);
    }
    EXPECT_EQ(socket->getIsHandShaked(), c.handShaked);
    EXPECT_EQ(handshakeDone.count, c.handShaked ? 1 : 0);
    // Compares the joined bytes, so it does not matter in how many chunks the delegate received
    // them.
    EXPECT_EQ(delegate.received(), c.delivered()) << hexDump(delegate.received());
}

INSTANTIATE_TEST_SUITE_P(
    Tcp, HandshakeSplits,
    ::testing::Values(SplitCase{"ChallengeSplitInsideTheWord",
                                [] {
                                    // The first four bytes alone are no message; they must be held
                                    // until the rest arrives.
                                    return cat({challenge(kC1), ok()});
                                },
                                {4},
                                {kC1},
                                true,
                                none},
                      SplitCase{"ChallengeSplitAfterTheWord",
                                [] {
                                    // After 9 bytes only the common word is there, which could
                                    // begin a challenge or an ok, so nothing can be decided yet.
                                    return cat({challenge(kC1), ok()});
                                },
                                {9, 20},
                                {kC1},
                                true,
                                none},
                      SplitCase{"ChallengeSplitInsideTheNumbers",
                                [] {
                                    // Cuts the numbers at three places. Only with byte 20 is the
                                    // challenge complete, and it must be answered once, not once
                                    // per piece.
                                    return cat({challenge(kC1), ok()});
                                },
                                {10, 15, 19},
                                {kC1},
                                true,
                                none},
                      SplitCase{"OkSplitAfterHandshake",
                                [] {
                                    // The cut at 29 is 20 + 9: the ok loses its ending, and the
                                    // bare word must be neither answered nor ignored.
                                    return cat({challenge(kC1), ok()});
                                },
                                {20, 29},
                                {kC1},
                                true,
                                none},
                      SplitCase{"OkSplitBeforeTheK",
                                [] {
                                    // The cut at 30 leaves the ok one byte short of its 11, so the
                                    // handshake must not be reported yet.
                                    return cat({challenge(kC1), ok()});
                                },
                                {20, 30},
                                {kC1},
                                true,
                                none},
                      SplitCase{"ChallengeAndOkInOneChunk",
                                [] {
                                    // Handling the challenge must not discard the bytes behind it,
                                    // or the ok would be lost and the connection would hang.
                                    return cat({challenge(kC1), ok()});
                                },
                                {},
                                {kC1},
                                true,
                                none},
                      SplitCase{"TwoChallengesInOneChunk",
                                [] {
                                    // What follows a message is examined again until nothing is
                                    // left: two answers, in order, and then the ok.
                                    return cat({challenge(kC1), challenge(kC2), ok()});
                                },
                                {},
                                {kC1, kC2},
                                true,
                                none},
                      SplitCase{"ChallengeShorterThanItsNumbersWaits",
                                [] {
                                    Bytes b = challenge(kC1);
                                    // Three bytes short of the full 20. The numbers are
                                    // incomplete, so the client must send no answer and keep
                                    // waiting.
                                    b.resize(17);
                                    return b;
                                },
                                {},
                                {},
                                false,
                                none},
                      SplitCase{"BytesAfterOkGoToTheDelegate",
                                [] {
                                    // The frame follows the 11 bytes of the ok directly. It
                                    // belongs to the delegate, which must get it whole and without
                                    // the ok.
                                    return cat({ok(), encodeReply("ub", 0, Wire().i32(9).bytes)});
                                },
                                {},
                                {},
                                true,
                                [] { return encodeReply("ub", 0, Wire().i32(9).bytes); }},
                      SplitCase{"AZeroAfterOkIsDropped",
                                [] {
                                    return cat({ok(), Bytes{0}});
                                },
                                {},
                                {},
                                true,
                                none},
                      SplitCase{"StrayBytesBeforeAFrameAreDropped",
                                [] {
                                    // The three stray bytes go, while the frame right behind them
                                    // in the same data is delivered from its first byte.
                                    return cat({ok(), Bytes{0, 'S', 't'}, encodeReply("ub", 0, Wire().i32(9).bytes)});
                                },
                                {},
                                {},
                                true,
                                [] { return encodeReply("ub", 0, Wire().i32(9).bytes); }},
                      SplitCase{"AStrayByteInAReadOfItsOwnIsDropped",
                                [] {
                                    // Cuts at 11 and 12 give the zero a write of its own, so
                                    // dropping stray bytes must still work after the read that
                                    // held the ok.
                                    return cat({ok(), Bytes{0}, encodeReply("ub", 0, Wire().i32(9).bytes)});
                                },
                                {11, 12},
                                {},
                                true,
                                [] { return encodeReply("ub", 0, Wire().i32(9).bytes); }},
                      SplitCase{"StrayBytesAcrossReadsBeforeAStartCutInTwo",
                                [] {
                                    // The pieces are the ok, two stray bytes, then the third stray
                                    // byte with the first two bytes of the frame, then the
                                    // remainder. The frame's two bytes must be kept although stray
                                    // bytes came before them.
                                    return cat({ok(), Bytes{0, 'S', 'x'}, encodeReply("ub", 0, Wire().i32(9).bytes)});
                                },
                                {11, 13, 16},
                                {},
                                true,
                                [] { return encodeReply("ub", 0, Wire().i32(9).bytes); }},
                      SplitCase{"AFrameStartCutAfterOkIsKept",
                                [] {
                                    // The cut at 14 is 11 + 3: three bytes of the frame arrive
                                    // with the ok and must wait for the rest, not be dropped as
                                    // stray.
                                    return cat({ok(), encodeReply("ub", 0, Wire().i32(9).bytes)});
                                },
                                {14},
                                {},
                                true,
                                [] { return encodeReply("ub", 0, Wire().i32(9).bytes); }},
                      SplitCase{"AChunkThatIsNoHandshakeIsIgnored",
                                [] {
                                    // The garbage is as long as the handshake word, so length
                                    // alone must not pass for a match. The next chunk starts
                                    // afresh with the challenge.
                                    return cat({toBytes("garbage!!"), challenge(kC1), ok()});
                                },
                                {9, 29},
                                {kC1},
                                true,
                                none},
                      SplitCase{"APrefixThatTurnsOutWrongIsIgnored",
                                [] {
                                    // "hand" fits the word and is held, then "sX" proves it wrong.
                                    // The held bytes must go too, or they would stand in front of
                                    // the challenge and spoil it.
                                    return cat({toBytes("handsX"), challenge(kC1), ok()});
                                },
                                {4, 6, 26},
                                {kC1},
                                true,
                                none},
                      SplitCase{"AFrameBeforeTheHandshakeIsIgnored",
                                [] {
                                    // A complete frame that arrives ahead of the ok is discarded,
                                    // not saved up for the delegate, and it does not hinder the
                                    // handshake that follows.
                                    return cat({encodeReply("ub", 0), ok()});
                                },
                                {38},
                                {},
                                true,
                                none}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kt::test
