// KTServer without a network: frames put together from chunks however they are split,
// frame errors, the version and token it writes, the heartbeat on the stepped clock and
// the socket events.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "framework/TMStream.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NetHarness.h"
#include "tests/support/RootLayer.h"

namespace {

using kt::test::Bytes;
using kt::test::Dispatched;
using kt::test::Wire;

// Hands the bytes to the server as one received chunk, the way each test here delivers replies.
// The server is looked up per call, and the RefPtr holds the stream until onReceiveData has
// returned.
void feed(const Bytes& bytes) {
    engine::RefPtr<TMInputStream> chunk(TMInputStream::createWithData(bytes));
    KTServer::shared()->onReceiveData(chunk.get());
}

Bytes concat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Collects the notices in the order of the root layer's children. With no root layer the result is
// empty, so an empty list means no toast only while a root layer is up, as ServerTest's SetUp
// ensures.
std::vector<std::string> toastTexts() {
    std::vector<std::string> out;
    if (GameLayer* root = GameLayer::existing()) {
        for (engine::Node* child : root->getChildren()) {
            if (auto* n = dynamic_cast<MyMessageNotice*>(child)) out.push_back(n->getTextLabel()->getString());
        }
    }
    return out;
}

// The shell's root layer in the running scene, and no branches but recorders for the
// codes the tests use.
class ServerTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::dropRootLayer();
        engine::Director::shared()->runWithScene(GameLayer::scene());
        root = GameLayer::instance();
        // The tests of frame errors expect kStateLogin afterwards. Starting from another state
        // makes that a change the error caused and not one left from the set-up.
        root->setGameState(GameLayer::kStateNone);
        // The codes an earlier test of this process sent would make these tests' replies
        // answers to no request.
        kt::test::restartServer();
        server = KTServer::shared();
    }
    GameLayer* root = nullptr;
    KTServer* server = nullptr;
};

// ---- chunk splits -----------------------------------------------------------------------------

const Bytes kFrameA = kt::test::encodeReply("hp", 0, Wire().i32(11).i32(12).bytes);
// The result 7 differs from the 0 of the other two frames, so a dispatch that lost the result or
// mixed up the frames would show in the comparison with kABC.
const Bytes kFrameB = kt::test::encodeReply("ip", 7, Wire().str("second").bytes);
// Has no payload, which covers the empty case and makes it a handy frame for checking that the
// reader works again after an error or a reconnect.
const Bytes kFrameC = kt::test::encodeReply("fl", 0);
const std::vector<Dispatched> kABC = {
    {"hp", 0, Wire().i32(11).i32(12).bytes}, {"ip", 7, Wire().str("second").bytes}, {"fl", 0, {}}};

struct SplitCase {
    // Also becomes part of the gtest test name, so it may hold letters, digits and underscores
    // only and must be unique within the suite.
    std::string label;
    size_t frames;             // the first frames of A, B, C
    // Offsets count from the start of the joined frames. The end of the last frame is left out
    // because the test adds it; an empty list therefore means a single chunk.
    std::vector<size_t> cuts;  // chunk boundaries, ascending offsets
};
// gtest finds this by overload and prints the label in failure messages instead of a dump of the
// struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.label; }

// Starts at 1 and stops before n, since 0 would make an empty first chunk and the test appends n
// itself: n = 3 gives {1, 2}, so chunks of one byte each.
std::vector<size_t> everyByte(size_t n) {
    std::vector<size_t> cuts;
    for (size_t i = 1; i < n; ++i) cuts.push_back(i);
    return cuts;
}

class ChunkSplits : public ServerTest, public ::testing::WithParamInterface<SplitCase> {};

// Feeds the joined frames chunk by chunk and, after each chunk, compares the number of dispatched
// replies with the number of frames that have fully arrived. A dispatch that comes too early fails
// just as one that comes too late.
TEST_P(ChunkSplits, EveryFrameIsDispatchedOnceInOrderWhenItsLastByteArrives) {
    const SplitCase& c = GetParam();
    const std::vector<Bytes> allFrames{kFrameA, kFrameB, kFrameC};
    const std::vector<Bytes> frames(allFrames.begin(), allFrames.begin() + static_cast<long>(c.frames));
    const Bytes all = concat(frames);
    std::vector<size_t> ends;
    // Running totals give the offset just past each frame: sizes 40 and 30 would give ends 40 and
    // 70.
    for (size_t i = 0, at = 0; i < frames.size(); ++i) ends.push_back(at += frames[i].size());

    kt::test::DispatchLog log({"hp", "ip", "fl"});
    std::vector<size_t> bounds = c.cuts;
    bounds.push_back(all.size());
    size_t from = 0;
    for (size_t to : bounds) {
        feed(Bytes(all.begin() + from, all.begin() + to));
        // Counts the frames whose end lies at or before the chunk's end. With ends 40 and 70, a
        // chunk ending at 69 completes one frame and a chunk ending at 70 completes two.
        size_t complete = 0;
        while (complete < ends.size() && ends[complete] <= to) ++complete;
        ASSERT_EQ(log.replies.size(), complete) << "after the chunk ending at byte " << to;
        from = to;
    }
    EXPECT_EQ(log.replies, std::vector<Dispatched>(kABC.begin(), kABC.begin() + static_cast<long>(c.frames)));
    // All input ended on a frame boundary, so the reader must be back at the start of a header
    // with nothing held over.
    EXPECT_TRUE(server->frameReader().expectsHeader());
    EXPECT_EQ(server->frameReader().pendingHeaderBytes(), 0u);
    EXPECT_TRUE(toastTexts().empty());
}

// The header is 9 bytes: a 5-byte start marker and a 4-byte length. Cuts at 3 and 7 split both the
// marker and the length, a cut at 9 falls exactly between header and body, and cuts at 20 and 35
// lie inside the body of frame A.
INSTANTIATE_TEST_SUITE_P(
    Splits, ChunkSplits,
    ::testing::Values(SplitCase{"header_in_3_then_4_then_the_rest", 1, {3, 7}},
                      SplitCase{"two_frames_and_4_bytes_of_a_third", 3, {kFrameA.size() + kFrameB.size() + 4}},
                      SplitCase{"body_in_three_chunks", 1, {20, 35}}, SplitCase{"header_ends_with_the_chunk", 1, {9}},
                      SplitCase{
                          "frame_ends_with_the_chunk_and_next_header_split", 2, {kFrameA.size(), kFrameA.size() + 5}},
                      SplitCase{"one_byte_at_a_time", 3, everyByte(kFrameA.size() + kFrameB.size() + kFrameC.size())},
                      SplitCase{"three_frames_in_one_chunk", 3, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return info.param.label; });

// Replies are counted by their code, whatever its length, a code with a NUL byte as far as
// the NUL; a server making codes up by the thousand gets no more of them counted, while
// the codes already counted go on.
TEST_F(ServerTest, RepliesAreCountedByCodeUpToACapOnNewCodes) {
    // The code with a NUL is built with an explicit length, since a plain literal would already
    // stop at the NUL. The codes "h", "hp" and "hpx" share a beginning, so a lookup that compared
    // prefixes would mix their counts.
    const struct {
        std::string code;
        std::string countedAs;
    } cases[] = {{"hp", "hp"}, {"h", "h"}, {"hpx", "hpx"}, {std::string("x\0y", 3), "x"}, {"", ""}};
    for (const auto& c : cases) {
        // Comparing with the count before the feed keeps each case independent of what was counted
        // earlier.
        const uint64_t before = server->repliesRead(c.countedAs);
        feed(concat({kt::test::encodeReply(c.code, 0), kt::test::encodeReply(c.code, 0)}));
        EXPECT_EQ(server->repliesRead(c.countedAs) - before, 2u) << c.countedAs;
    }
    EXPECT_EQ(server->repliesRead("ph"), 0u) << "the same bytes in another order are another code";
    EXPECT_EQ(server->repliesRead("hpx"), 2u);
    // Makes 1100 different codes: the first letter runs through A to Z and the second moves on
    // after each 26. Even turns append "!", so two-character and longer codes both come 550 times,
    // and neither kind may escape the cap. All begin with a capital, so none collides with the
    // codes checked before or after.
    for (int i = 0; i < 1100; ++i) {
        const std::string code = {static_cast<char>('A' + i % 26), static_cast<char>('A' + i / 26 % 52)};
        feed(kt::test::encodeReply(i % 2 ? code : code + "!", 0));
    }
    const std::string lateShort = "zz", lateLong = "zzz";
    feed(concat({kt::test::encodeReply(lateShort, 0), kt::test::encodeReply(lateLong, 0)}));
    EXPECT_EQ(server->repliesRead(lateShort), 0u);
    EXPECT_EQ(server->repliesRead(lateLong), 0u);
    // The counts are read after the flood, so the check below shows that known codes still go up
    // by one when new ones are refused.
    const uint64_t hp = server->repliesRead("hp"), hpx = server->repliesRead("hpx");
    feed(concat({kt::test::encodeReply("hp", 0), kt::test::encodeReply("hpx", 0)}));
    EXPECT_EQ(server->repliesRead("hp"), hp + 1);
    EXPECT_EQ(server->repliesRead("hpx"), hpx + 1);
}

TEST_F(ServerTest, FourBytesOfAThirdFrameWaitAsPendingHeader) {
    kt::test::DispatchLog log({"hp", "ip", "fl"});
    const Bytes all = concat({kFrameA, kFrameB, kFrameC});
    // Four bytes are less than the 9-byte header, so they can't be interpreted yet and have to be
    // kept until the next chunk completes them.
    const size_t cut = kFrameA.size() + kFrameB.size() + 4;
    feed(Bytes(all.begin(), all.begin() + cut));
    EXPECT_EQ(log.replies.size(), 2u);
    EXPECT_EQ(server->frameReader().pendingHeaderBytes(), 4u);
    feed(Bytes(all.begin() + cut, all.end()));
    EXPECT_EQ(log.replies, kABC);
}

// ---- frame errors -----------------------------------------------------------------------------

Bytes withByte(Bytes b, size_t at, uint8_t v) {
    // The frame was passed by value, so the shared constants stay intact. The offset isn't checked
    // and must lie inside the frame.
    b[at] = v;
    return b;
}

struct BadFrameCase {
    std::string label;
    // A good frame follows the bad one in each case, so that there are bytes to drop and a reader
    // that carried on would be caught by the dispatch count.
    Bytes chunk;  // a bad frame somewhere in it
    std::string toast;
    size_t dispatched;  // frames of the chunk dispatched before the error
    // Needed besides the toast because different errors can show the same text: a bad length and a
    // bad start marker both show kBadStartText.
    std::string cause;  // what the log line names
};
void PrintTo(const BadFrameCase& c, std::ostream* os) { *os << c.label; }

class BadFrames : public ServerTest, public ::testing::WithParamInterface<BadFrameCase> {};

// Checks everything a frame error sets off: one toast, two log lines, the login state and no
// running tutorial. The list must hold exactly one toast, so an error reported again for the
// remaining bytes would fail.
TEST_P(BadFrames, ToastLoginScreenAndTheRestOfTheChunkDropped) {
    const BadFrameCase& c = GetParam();
    kt::test::DispatchLog log({"hp", "ip", "fl"});
    // Has to exist before the feed, as the lines it looks for are logged while the chunk is
    // handled.
    engine::LogCapture lines;
    feed(c.chunk);
    EXPECT_EQ(log.replies.size(), c.dispatched);
    EXPECT_EQ(toastTexts(), std::vector<std::string>{c.toast});
    EXPECT_TRUE(lines.contains("KTServer: frame error (" + c.cause + "), back to the login screen"));
    EXPECT_TRUE(lines.containsSubstring("bytes of the chunk dropped, after a frame error"));
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
    EXPECT_FALSE(TutorialManager::shared()->isRunning());
    // The reader starts over: the next chunk's frame is read as usual.
    feed(kFrameC);
    ASSERT_EQ(log.replies.size(), c.dispatched + 1);
    EXPECT_EQ(log.replies.back().code, "fl");
}

// "hp" with its payload length one short of the bytes before "End".
Bytes shortPayloadLength() {
    // The payload length is a big-endian integer at offset 25. Frame A carries two 4-byte
    // integers, so 8 becomes 7; the reader then looks for the end marker one byte early, on the
    // last payload byte, which is why the case expects an end marker error.
    Bytes f = kFrameA;
    const int32_t n = kt::test::readInt32BE(f.data() + 25) - 1;
    const Bytes nb = Wire().i32(n).bytes;
    std::copy(nb.begin(), nb.end(), f.begin() + 25);
    return f;
}
// Overwrites the length behind the 5-byte start marker with 16777217, one more than 16 MiB. The
// frame really is short, so the error must come from the header alone and not from waiting for
// that many bytes.
Bytes hugeLength() {
    Bytes f = kFrameA;
    const Bytes lb = Wire().i32(16 * 1024 * 1024 + 1).bytes;
    std::copy(lb.begin(), lb.end(), f.begin() + 5);
    return f;
}

// The second case puts a good frame first and expects one dispatch: frames before the bad one
// still count, while the good frame after it is dropped with the rest.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadFrames,
    ::testing::Values(
        BadFrameCase{"bad_start_marker", concat({withByte(kFrameA, 2, 'x'), kFrameB}), KTServer::kBadStartText, 0,
                     "start marker"},
        BadFrameCase{"bad_start_after_a_good_frame", concat({kFrameB, withByte(kFrameA, 0, 's'), kFrameB}),
                     KTServer::kBadStartText, 1, "start marker"},
        BadFrameCase{"bad_end_marker", concat({withByte(kFrameA, kFrameA.size() - 1, 'x'), kFrameB}),
                     KTServer::kBadEndText, 0, "end marker"},
        BadFrameCase{"payload_length_one_short", concat({shortPayloadLength(), kFrameB}), KTServer::kBadEndText, 0,
                     "end marker"},
        BadFrameCase{"length_above_16_MiB", concat({hugeLength(), kFrameB}), KTServer::kBadStartText, 0, "length"}),
    [](const ::testing::TestParamInfo<BadFrameCase>& info) { return info.param.label; });

// A reply larger than a chunk is put together from the chunks inside its body and checked
// when its last byte arrives: whole, it is dispatched then with every payload byte; with a
// wrong end marker, the error comes then and the chunks before it show nothing.
TEST_F(ServerTest, AReplyOverManyChunksIsCheckedWhenItsLastByteArrives) {
    Bytes payload(3000);
    // The pattern repeats after 256 bytes, and 700 isn't a multiple of 256, so a chunk lost,
    // doubled or put in the wrong place changes the payload and fails the comparison.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + 1);
    const Bytes good = kt::test::encodeReply("hp", 0, payload);
    const struct {
        const char* label;
        Bytes frame;
        size_t dispatched;
        std::vector<std::string> toasts;
    } cases[] = {
        {"whole", good, 1, {}},
        {"bad_end_marker", withByte(good, good.size() - 2, 'x'), 0, {KTServer::kBadEndText}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        kt::test::restartServer();
        server = KTServer::shared();
        kt::test::DispatchLog log({"hp"});
        // The frame is a little over 3000 bytes, which makes four chunks of 700 and a shorter
        // fifth.
        for (size_t from = 0; from < c.frame.size(); from += 700) {
            const size_t to = std::min(from + 700, c.frame.size());
            feed(Bytes(c.frame.begin() + static_cast<long>(from), c.frame.begin() + static_cast<long>(to)));
            // The last chunk is where the reply or the error is due, so the checks for silence
            // below must not run for it.
            if (to == c.frame.size()) break;
            ASSERT_TRUE(log.replies.empty()) << "after the chunk ending at byte " << to;
            ASSERT_TRUE(toastTexts().empty()) << "after the chunk ending at byte " << to;
        }
        ASSERT_EQ(log.replies.size(), c.dispatched);
        // The guard matters: in the bad case the list is empty and there is no first reply to look
        // at.
        if (c.dispatched > 0) EXPECT_EQ(log.replies[0], (Dispatched{"hp", 0, payload}));
        EXPECT_EQ(toastTexts(), c.toasts);
        EXPECT_TRUE(server->frameReader().expectsHeader());
    }
}

// ---- what the client writes --------------------------------------------------------------------

struct VersionCase {
    const char* name;
    int32_t version;
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

// Built on EngineTest and not ServerTest, since writing a frame needs no root layer here.
class ClientVersion : public kt::test::EngineTest, public ::testing::WithParamInterface<VersionCase> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::restartServer();
    }
};

TEST_P(ClientVersion, EveryFrameCarriesTheBridgesVersionName) {
    // Set before the frame is sent, so the version in its header has to come from this name.
    host::JavaSide::shared()->setVersionName(GetParam().name);
    KTServer* server = KTServer::shared();
    kt::test::SentFrames sent;
    TMOutputStream* payload = TMOutputStream::create();
    payload->writeInt(5);
    server->sendData("fl", payload, false);
    ASSERT_EQ(sent.frames().size(), 1u);
    EXPECT_EQ(sent.frames()[0].version, GetParam().version);
}

// Each part of the name takes three decimal digits: 1.2.3 is 1 * 1000000 + 2 * 1000 + 3 = 1002003.
// A missing third part counts as 0, so 2.10 is 2010000; the 10 is a number and not a decimal
// fraction.
INSTANTIATE_TEST_SUITE_P(Names, ClientVersion,
                         ::testing::Values(VersionCase{"1.2.3", 1002003}, VersionCase{"2.10", 2010000}));

TEST_F(ServerTest, TokenIsZeroUntilSetAndThenInEveryFrame) {
    kt::test::restartServer();
    kt::test::SentFrames sent;
    server->sendData("ua", TMOutputStream::create(), false);
    server->setToken(31337);
    server->sendData("fl", TMOutputStream::create(), false);
    server->sendData("hb", nullptr, true);
    // Stops the test unless exactly three frames went out in this order, which makes the indexes
    // below valid.
    ASSERT_EQ(sent.codes(), (std::vector<std::string>{"ua", "fl", "hb"}));
    EXPECT_EQ(sent.frames()[0].token, 0);
    EXPECT_EQ(sent.frames()[1].token, 31337);
    EXPECT_EQ(sent.frames()[2].token, 31337);
    EXPECT_EQ(sent.frames()[2].payload, Bytes{}) << "a null payload is sent empty";
}

TEST_F(ServerTest, RequestThatWaitsShowsTheOverlayForItsCode) {
    // The last argument asks for a wait; the overlay then keeps the request's code as pending
    // until a reply or the time-out.
    server->sendData("fl", TMOutputStream::create(), true);
    ASSERT_NE(WaitForNetwork::existing(), nullptr);
    EXPECT_TRUE(WaitForNetwork::existing()->isPending("fl"));
}

// ---- heartbeat ---------------------------------------------------------------------------------

// Before anything disconnected (no root layer yet: entering the login state disconnects).
class FreshServer : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        kt::test::restartServer();
    }
};

// On and scheduled are separate things: a start while the heartbeat is already on does nothing, so
// 61 seconds, room for two beats, bring none. This is why the other heartbeat tests call
// stopHeartBeat before startHeartBeat.
TEST_F(FreshServer, HeartbeatStartsOnWithNothingScheduled) {
    KTServer* server = KTServer::shared();
    kt::test::SentFrames sent;
    EXPECT_TRUE(server->isHeartBeatOn());
    server->startHeartBeat();
    stepSeconds(61);
    EXPECT_EQ(sent.count("hb"), 0u);
}

TEST_F(ServerTest, HeartbeatEveryThirtySecondsAfterAStop) {
    kt::test::SentFrames sent;
    server->stopHeartBeat();
    EXPECT_FALSE(server->isHeartBeatOn());
    server->startHeartBeat();
    // The steps stop 0.2 seconds before the 30-second mark and then 0.1 after it, so the result
    // doesn't hang on a step landing exactly on the mark.
    stepSeconds(29.8);
    EXPECT_EQ(sent.count("hb"), 0u);
    stepSeconds(0.3);
    EXPECT_EQ(sent.count("hb"), 1u);
    stepSeconds(30);
    EXPECT_EQ(sent.count("hb"), 2u);
    ASSERT_FALSE(sent.frames().empty());
    // The heartbeat's payload begins with the user ID held by the root layer.
    EXPECT_EQ(sent.frames().back().firstInt(), root->getUserID());
}

TEST_F(ServerTest, HeartbeatPausesWhileARequestWaitsAndKeepsTheTimeCounted) {
    // An empty branch takes the place of the one for "fl", so the reply ends the wait without
    // running any other handling.
    kt::test::ScopedBranch noBranch("fl", KTReplyBranch{});
    kt::test::SentFrames sent;
    server->stopHeartBeat();
    server->startHeartBeat();
    // 20 seconds count before the pause, the 12 of the wait don't, and 9.8 more make 29.8, still
    // no beat; 0.4 more make 30.2 and one beat. A clock that ran on would beat during the wait,
    // and one that started over would not beat by the end.
    stepSeconds(20);
    server->sendData("fl", TMOutputStream::create(), true);
    EXPECT_TRUE(server->isHeartBeatPaused());
    stepSeconds(12);  // below the overlay's time-out
    EXPECT_EQ(sent.count("hb"), 0u);
    kt::test::dispatchReply("fl", 0);
    EXPECT_FALSE(server->isHeartBeatPaused());
    stepSeconds(9.8);
    EXPECT_EQ(sent.count("hb"), 0u);
    stepSeconds(0.4);
    EXPECT_EQ(sent.count("hb"), 1u);
}

// The codes "hb" and "ak" are exempt even though they ask for a wait; "vb" is sent without asking
// for one.
TEST_F(ServerTest, HbAkAndVbWithoutWaitNeitherPauseNorShowTheOverlay) {
    server->stopHeartBeat();
    server->startHeartBeat();
    server->sendData("hb", TMOutputStream::create(), true);
    server->sendData("ak", TMOutputStream::create(), true);
    server->sendData("vb", TMOutputStream::create(), false);
    EXPECT_FALSE(server->isHeartBeatPaused());
    EXPECT_EQ(WaitForNetwork::existing(), nullptr);
}

TEST_F(ServerTest, HbReplyDoesNotResumeAPausedHeartbeat) {
    server->stopHeartBeat();
    server->startHeartBeat();
    server->sendData("fl", TMOutputStream::create(), true);
    // The "fl" request is still unanswered, so a reply to another code, here the heartbeat's own,
    // must leave the pause in place.
    kt::test::dispatchReply("hb", 0);
    EXPECT_TRUE(server->isHeartBeatPaused());
}

TEST_F(ServerTest, WaitThatTimesOutResumesTheHeartbeat) {
    kt::test::SentFrames sent;
    server->stopHeartBeat();
    server->startHeartBeat();
    server->sendData("fl", TMOutputStream::create(), true);  // never answered
    // Long enough to pass the overlay's time-out, which the pause test's 12 seconds stay below.
    stepSeconds(17);
    EXPECT_EQ(WaitForNetwork::existing(), nullptr) << "the wait timed out";
    EXPECT_FALSE(server->isHeartBeatPaused());
    stepSeconds(30);
    // At least one, because the moment of the first beat depends on when the time-out resumed the
    // count.
    EXPECT_GE(sent.count("hb"), 1u) << "an idle player keeps the session";
}

TEST_F(ServerTest, ConnectedSendsAHeartbeatAtOnceOnlyWhenItIsOn) {
    kt::test::SentFrames sent;
    server->stopHeartBeat();
    server->onConnected();
    EXPECT_EQ(sent.count("hb"), 0u);
    server->startHeartBeat();
    server->pauseHeartBeat();
    // No time is stepped in this test, so the beat counted next can come only from onConnected,
    // which also lifts the pause set just before.
    server->onConnected();
    EXPECT_EQ(sent.count("hb"), 1u);
    EXPECT_FALSE(server->isHeartBeatPaused());
}

TEST_F(ServerTest, ReconnectPausesTheHeartbeatAndForgetsTheCutFrame) {
    kt::test::DispatchLog log({"hp", "fl"});
    server->stopHeartBeat();
    server->startHeartBeat();
    // Leaves the reader in the middle of frame A's body. If the reconnect kept that state, the
    // bytes of frame C fed later would be taken as the rest of frame A.
    feed(Bytes(kFrameA.begin(), kFrameA.begin() + 20));
    engine::LogCapture lines;
    server->onReconnect();
    EXPECT_TRUE(lines.contains("KTServer: connection lost, reconnect attempt 1 of 3"));
    EXPECT_TRUE(server->isHeartBeatPaused());
    EXPECT_TRUE(server->frameReader().expectsHeader());
    feed(kFrameC);
    EXPECT_EQ(log.replies, (std::vector<Dispatched>{{"fl", 0, {}}}));
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(ServerTest, AReplyThatEndsTheConnectionDropsTheRestOfItsChunkWithALogLine) {
    kt::test::DispatchLog log({"ip"});
    // Resets the reader from inside the dispatch, while onReceiveData still has frame B of the
    // same chunk ahead of it. The server has to notice this when the branch returns and drop what
    // is left; otherwise "ip" would reach the recorder.
    kt::test::ScopedBranch closes("hp", [&](const KTReply&) { server->resetFrameReader(); });
    engine::LogCapture lines;
    feed(concat({kFrameA, kFrameB}));
    EXPECT_TRUE(log.replies.empty());
    EXPECT_TRUE(lines.contains("KTServer: " + std::to_string(kFrameB.size()) +
                               " bytes of the chunk dropped, the connection closed or changed"));
}

TEST_F(ServerTest, SuppressedAlertSkipsOneDisconnectionOnly) {
    // 0 suppresses the alert for one disconnection, after which onDisconnected sets the flag back
    // to 1 and the next loss shows the alert.
    root->set_isShowDisAlert(0);
    server->onDisconnected();
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    EXPECT_EQ(root->get_isShowDisAlert(), 1);
    EXPECT_FALSE(server->isHeartBeatOn());
    server->onDisconnected();
    EXPECT_NE(root->getDisconnectAlert(), nullptr);
}

TEST_F(ServerTest, SuppressionWithNoConnectionOpenDoesNotSwallowALaterLoss) {
    // A return to the login screen while not connected: nothing is disconnected.
    root->set_isShowDisAlert(0);
    // With no connection open, no onDisconnected follows to use up the suppression, so disconnect
    // itself must put the flag back to 1. Left at 0, it would hide the alert of the next real
    // loss.
    server->disconnect();
    EXPECT_EQ(root->get_isShowDisAlert(), 1);
    server->onDisconnected();  // a later real loss of the connection
    EXPECT_NE(root->getDisconnectAlert(), nullptr);
}

}  // namespace
