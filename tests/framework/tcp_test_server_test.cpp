// The test game server's own codec and script, which later tests lean on.
#include <condition_variable>
#include <mutex>

#include "tests/framework/tcp_fixture.h"

namespace kt::test {
namespace {

// Encodes one 18-byte answer and two frames once, then feeds the same bytes in three pieces for a
// grid of cut positions. Equal cuts, or a cut at either end, give empty pieces, so feeding zero
// bytes must not disturb the reader.
TEST(GameStreamReader, ReadsTheSameItemsWhereverTheStreamIsCut) {
    Bytes answer = toBytes("handshake");
    answer.resize(18, 0x5A);
    const Bytes ua = encodeGameFrame("ua", Wire().i32(0).i32(1).str("name").bytes, 1002003, 0);
    const Bytes hb = encodeGameFrame("hb", Wire().i32(4242).bytes, 1002003, 77);
    const Bytes stream = Wire().raw(answer).raw(ua).raw(hb).bytes;
    EXPECT_EQ(hb.size(), 4u + 34u);  // N + 34 for a two-letter code

    for (size_t cut1 = 0; cut1 <= stream.size(); cut1 += 3) {
        for (size_t cut2 = cut1; cut2 <= stream.size(); cut2 += 7) {
            GameStreamReader reader;
            std::vector<GameStreamReader::Item> items;
            GameStreamReader::Item item;
            // The reader is drained after each piece, so an item that straddles a cut has to stay
            // buffered inside it until a later feed completes it.
            for (auto [from, to] : {std::pair{size_t(0), cut1}, {cut1, cut2}, {cut2, stream.size()}}) {
                reader.feed(stream.data() + from, to - from);
                while (reader.next(item)) items.push_back(item);
            }
            ASSERT_EQ(items.size(), 3u) << cut1 << " " << cut2;
            EXPECT_EQ(items[0].kind, GameStreamReader::Kind::Answer);
            EXPECT_EQ(items[0].answer, answer);
            ASSERT_EQ(items[1].kind, GameStreamReader::Kind::Frame);
            EXPECT_EQ(items[1].frame.code, "ua");
            EXPECT_EQ(items[1].frame.version, 1002003);
            EXPECT_EQ(items[1].frame.payload, Wire().i32(0).i32(1).str("name").bytes);
            ASSERT_EQ(items[2].kind, GameStreamReader::Kind::Frame);
            EXPECT_EQ(items[2].frame.token, 77);
            EXPECT_EQ(items[1].frame.secondInt(), 1);
            EXPECT_EQ(items[2].frame.firstInt(), 4242);
            EXPECT_EQ(items[2].frame.secondInt(), 0);  // no second int
            // The length field counts 26 bytes here while the whole frame is 38, so 12 bytes of it
            // lie outside that count.
            EXPECT_EQ(items[2].frame.length, 4 + 2 + 20);
        }
    }
}

// Gives each damaged input to a fresh reader and expects exactly one Error item, after which next
// yields nothing even if bytes are left over.
TEST(GameStreamReader, ReportsBrokenFrames) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Bytes badEnd = encodeGameFrame("hb", Wire().i32(1).bytes);
    badEnd.back() = 'X';
    Bytes badN = encodeGameFrame("hb", Wire().i32(1).bytes);
    badN[30] = 3;  // N says 3, four bytes follow
    // Only nine bytes arrive here. The reader must refuse the length 2147483632 on sight, since
    // waiting for that many bytes would report nothing.
    Bytes hugeL = Wire().raw(std::string("Start")).i32(0x7FFFFFF0).bytes;
    const std::vector<Case> cases = {{"end marker", badEnd},
                                     {"payload length", badN},
                                     {"frame length", hugeL},
                                     {"start marker", toBytes("Stop!xxxxxxxx")},
                                     {"stray bytes", toBytes("xyz")}};
    for (const auto& c : cases) {
        GameStreamReader reader;
        reader.feed(c.bytes.data(), c.bytes.size());
        GameStreamReader::Item item;
        ASSERT_TRUE(reader.next(item)) << c.name;
        EXPECT_EQ(item.kind, GameStreamReader::Kind::Error) << c.name;
        EXPECT_FALSE(reader.next(item)) << c.name;
    }
}

TEST_F(TcpTest, ScriptedRepliesAndPushesReachTheClient) {
    socket->setSendPause(0.01);
    server.replyTo("hb", 0, Wire().i32(99).bytes);
    ASSERT_TRUE(handshake());
    send(encodeGameFrame("hb", Wire().i32(1).bytes));
    ASSERT_TRUE(pump([&] { return !delegate.chunks.empty(); }));
    EXPECT_EQ(delegate.received(), encodeReply("hb", 0, Wire().i32(99).bytes));

    server.push("ub", Wire().i32(0).i32(5).bytes);
    // The count must be exactly two: the reply arrived as one chunk, and the pushed frame is the
    // next.
    ASSERT_TRUE(pump([&] { return delegate.chunks.size() == 2; }));
    EXPECT_EQ(delegate.chunks[1], encodeGameFrame("ub", Wire().i32(0).i32(5).bytes));
    EXPECT_TRUE(server.protocolErrors().empty());
}

TEST_F(TcpTest, TheTrafficFiguresShowAnswersHeldBackUntilWrittenOrTheirConnectionCloses) {
    socket->setSendPause(0.01);
    server.setSegmentPause(std::chrono::milliseconds(0));
    server.replyTo("hb", 0, Wire().i32(99).bytes);
    ASSERT_TRUE(handshake());
    // Set after the handshake, so that only the later answers wait. The 300 ms leave time to look
    // at the figures while one answer is owed.
    server.setAnswerDelay(std::chrono::milliseconds(300));
    send(encodeGameFrame("hb", Wire().i32(1).bytes));
    ASSERT_TRUE(pump([&] { return server.traffic().unanswered == 1; }));
    // Read, held back, nothing written yet: the client's and the server's counts agree.
    EXPECT_EQ(server.traffic().received, socket->traffic().sent);
    EXPECT_EQ(server.traffic().sent, socket->traffic().received);
    EXPECT_EQ(server.traffic().peerPort, socket->traffic().localPort);
    ASSERT_TRUE(pump([&] { return !delegate.chunks.empty(); }));
    EXPECT_EQ(server.traffic().unanswered, 0u);
    EXPECT_EQ(server.traffic().sent, socket->traffic().received);

    // An answer owed on a connection that closes is dropped with it.
    send(encodeGameFrame("hb", Wire().i32(2).bytes));
    ASSERT_TRUE(pump([&] { return server.traffic().unanswered == 1; }));
    // Listening ends first, so that no new connection can be accepted and turn open back to true
    // before the wait below sees it false.
    server.stopListening();
    server.dropConnection();
    ASSERT_TRUE(pump([&] { return server.traffic().unanswered == 0 && !server.traffic().open; }));
    EXPECT_FALSE(server.traffic().listening);
    EXPECT_EQ(delegate.count("data"), 1u);
}

// Holds each new connection at its admission until the test lets it go.
class HeldAdmission : public TestGameServer::Tamper {
public:
    bool takeRequest(const GameFrame&) override { return true; }
    void shapeAnswer(const GameFrame&, std::vector<Bytes>&, bool&) override {}
    // Called by the server for a new connection; it reports that it is held, then blocks its
    // thread until release. Waiting gives up the mutex, which lets waitHeld and release take it
    // meanwhile.
    bool admit(int) override {
        std::unique_lock<std::mutex> lock(mu_);
        held_ = true;
        cv_.notify_all();
        cv_.wait(lock, [this] { return released_; });
        return true;
    }
    bool waitHeld(std::chrono::seconds bound) {
        std::unique_lock<std::mutex> lock(mu_);
        return cv_.wait_for(lock, bound, [this] { return held_; });
    }
    // The flag stays true, so a release that comes before admit waits isn't lost, and later
    // admissions pass at once.
    void release() {
        std::lock_guard<std::mutex> lock(mu_);
        released_ = true;
        cv_.notify_all();
    }

private:
    // Guards both flags. One condition variable serves both directions, and the predicates tell
    // the two wake-ups apart.
    std::mutex mu_;
    std::condition_variable cv_;
    bool held_ = false;
    bool released_ = false;
};

TEST_F(TcpTest, AnAcceptedConnectionOwesItsGreetingUntilItIsWritten) {
    HeldAdmission hold;
    server.setTamper(&hold);
    ASSERT_TRUE(connect());
    // Nothing may stop the test before the server thread is let go.
    const bool held = hold.waitHeld(kThreadBound);
    // Copied while the server thread is still parked in admit; the checks come after release, on
    // this snapshot rather than on moving figures.
    const TestGameServer::Traffic between = server.traffic();
    const int clientPort = socket->traffic().localPort;
    hold.release();
    // The server was given the address of a local object, so it is cleared before an assertion
    // below can end the test.
    server.setTamper(nullptr);
    ASSERT_TRUE(held);
    // Accepted and not yet greeted: the figures must not read as quiet.
    EXPECT_TRUE(between.open);
    EXPECT_EQ(between.peerPort, clientPort);
    EXPECT_EQ(between.sent, 0u);
    EXPECT_TRUE(between.handshakeOwed);
    ASSERT_TRUE(pumpUntil([&] { return !server.traffic().handshakeOwed; }, kThreadBound));
    EXPECT_GT(server.traffic().sent, 0u) << "the greeting is written by then";
    ASSERT_TRUE(pump([&] { return socket->getIsHandShaked(); }, kThreadBoundMs));
}

}  // namespace
}  // namespace kt::test
