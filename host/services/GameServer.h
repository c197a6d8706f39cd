// An in-process game server on a loopback port: the tests of the client's socket, its
// framing and everything built on them talk to it, and kt-client embeds it.
//
// It speaks what the real server speaks:
//   * the handshake, raw and unframed: the server speaks first, with up to a few
//     challenges ("handshake", 3 filler bytes, four 16-bit big-endian numbers: 20 bytes),
//     each sent after the client's answer to the previous one; an answer is 18 bytes,
//     its bytes 12-15 the answer rule of each number (kt::handshake::placeholderAnswer,
//     the rule the client uses unless the host installs another). Then "handshakeok",
//     always in a write of its own.
//   * game frames in both directions, every integer 32-bit big-endian:
//       "Start" | L = N + c + 20 | version | token | 0 | c | code (c bytes) | N |
//       payload (N bytes) | "End"
//     A reply's payload begins with its status (int).
//
// Usage:
//   GameServer server;
//   int port = server.start();                      // 127.0.0.1, port chosen by the system
//   server.setChallenges({{1, 2, 3, 4}});           // optional; default: no challenge
//   server.replyTo("ua", 0, Wire().i32(77).bytes);  // scripted reply by command code
//   ... connect the client to server.host(), port ...
//   server.waitForFrames(1, 2s); server.frames()[0].code == "ua";
//   server.push("ub", payload);                     // an unasked frame
//   server.sendRaw(bytes, {3, 7});                  // raw bytes in three separate writes
//   server.dropConnection();                        // the peer closes
//   server.stopListening();                         // later connects are refused
//   server.setAnswerDelay(200ms);                   // each answer written 200 ms after its request
//   server.traffic().unanswered;                    // requests received and not yet answered
//
// Everything that writes to the client (handshake, replies, pushes, raw bytes, drops) runs
// in order on the server's own thread, on the newest connection the client had made when
// the action was queued; the record accessors are thread-safe. One client connection is
// served at a time: a new connection replaces the previous one.
//
// The traffic figures let a caller on another thread tell when the server has nothing in
// hand: every byte the client wrote has been read, every request read has been answered (or
// left unanswered by its handler), every queued action has run; with the client's own byte
// counts they tell when nothing is in flight between the two (the walks' synchronisation).
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/services/Wire.h"

namespace kt::services {

// Reads a request's fields in order: big-endian ints and length-prefixed strings. A read
// past the end gives 0 or "" and clears ok(); a string length beyond the bytes left too.
class WireReader {
public:
    explicit WireReader(const Bytes& bytes) : bytes_(bytes) {}
    int32_t i32();
    std::string str();
    bool ok() const { return ok_; }

private:
    const Bytes& bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

int32_t readInt32BE(const uint8_t* p);
Bytes toBytes(const std::string& s);
// "48 65 ..." for failure messages.
std::string hexDump(const Bytes& b, size_t max = 64);

// One frame as it travelled.
struct GameFrame {
    int32_t length = 0;  // L
    int32_t version = 0;
    int32_t token = 0;
    int32_t reserved = 0;
    std::string code;
    Bytes payload;
    int connection = 0;  // 1 for the first connection the server accepted, 2 for the next...
    std::chrono::steady_clock::time_point receivedAt;

    // The payload's first int (the user id of a request, the status of a reply); 0 when short.
    int32_t firstInt() const;
    // The int after it (a request's first field after the user id); 0 when short.
    int32_t secondInt() const;
};

// The frame bytes of a code and payload.
Bytes encodeGameFrame(const std::string& code, const Bytes& payload, int32_t version = 0, int32_t token = 0,
                      int32_t reserved = 0);
// A reply: the payload is the status, then the body.
Bytes encodeReply(const std::string& code, int32_t status, const Bytes& body = {});

// The layout of a reply as its writer made it: the body's marks, placed from the payload's
// first byte (the status's).
struct ReplyLayout {
    std::string code;
    size_t payloadSize = 0;
    std::vector<Wire::Mark> marks;
};
// The replies built through encodeReply(code, status, wire) on this thread since the server
// began handling the frame it handles now (the mutator reads an answer as it was written).
std::vector<ReplyLayout>& replyLayouts();
Bytes encodeReply(const std::string& code, int32_t status, const Wire& body);

// Splits a byte stream into handshake answers and frames, whatever the chunking.
class GameStreamReader {
public:
    enum class Kind { Answer, Frame, Error };
    struct Item {
        Kind kind = Kind::Error;
        Bytes answer;       // Answer: the 18 bytes
        GameFrame frame;    // Frame
        std::string error;  // Error: what was wrong; the reader then drops everything
    };
    static constexpr int32_t kMaxFrameLength = 16 * 1024 * 1024;

    void feed(const uint8_t* data, size_t n);
    // The next complete item; false while more bytes are needed (or after an error).
    bool next(Item& out);
    size_t buffered() const { return buf_.size() - pos_; }
    void reset();

private:
    Bytes buf_;
    size_t pos_ = 0;
    bool broken_ = false;
};

class GameServer {
public:
    using Challenge = std::array<uint16_t, 4>;
    // Accept: the challenges, then "handshakeok".
    // Refuse: challenges after every answer, never "handshakeok" (the client gives up).
    // Manual: the server sends nothing by itself; the test speaks with sendRaw.
    enum class Handshake { Accept, Refuse, Manual };
    // Answers to a received frame; each element is written separately.
    using Handler = std::function<std::vector<Bytes>(const GameFrame&)>;
    // A fault injector's hooks (chaos/), run on the server thread.
    class Tamper {
    public:
        virtual ~Tamper() = default;
        // false: the connection is cut as the request arrives, and the request is not handled.
        virtual bool takeRequest(const GameFrame& request) = 0;
        // May replace the answer's segments with what to write now; `cut` closes the
        // connection after them.
        virtual void shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool& cut) = 0;
        // false: the connection is closed as soon as it is accepted.
        virtual bool admit(int connection) = 0;
    };

    static constexpr const char* kHost = "127.0.0.1";

    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Listens on 127.0.0.1 with a port of the system's choice; returns it (0 on failure).
    int start();
    // Closes every socket and joins the server thread. Idempotent.
    void stop();
    int port() const { return port_; }
    std::string host() const { return kHost; }

    // ---- handshake (read when a connection is accepted) -------------------------------
    void setHandshake(Handshake mode);
    void setChallenges(std::vector<Challenge> challenges);
    // A wrong answer closes the connection (default true).
    void setCloseOnWrongAnswer(bool on);
    static Bytes challengeBytes(const Challenge& c);
    static Bytes handshakeOkBytes();
    // True when the 18-byte answer carries the placeholder rule's bytes for the challenge.
    static bool answerMatches(const Bytes& answer, const Challenge& c);

    // ---- script ---------------------------------------------------------------------------
    void onCode(const std::string& code, Handler handler);
    // Every frame of the code is answered with this reply.
    void replyTo(const std::string& code, int32_t status, const Bytes& body = {});
    // For codes without a handler of their own; none by default (no answer).
    void setDefaultHandler(Handler handler);
    // Pause after every write, so each write reaches the client as a chunk of its own.
    void setSegmentPause(std::chrono::milliseconds pause);
    // Holds every answer back this long (real time) after its request was read; answers keep
    // their order, and a connection that closes drops the answers it was owed. 0: at once.
    void setAnswerDelay(std::chrono::milliseconds delay);
    // Null: none. Set before the client connects; it must outlive the server's use of it.
    void setTamper(Tamper* tamper) { tamper_.store(tamper); }
    // The server's thread holds this long between accepting a connection and its first
    // handshake write (a slow server). 0: none.
    void setHandshakeHold(std::chrono::milliseconds hold);
    // The payload of the last frame of this code the handlers built, before any tamper
    // shaped it (what the server meant to send); empty when none was built.
    Bytes lastBuilt(const std::string& code) const;

    // ---- actions on the current connection, in order, on the server thread ------------------
    void push(const std::string& code, const Bytes& payload);
    void pushReply(const std::string& code, int32_t status, const Bytes& body = {});
    // Sees each pushReply on the server thread as it is written (what the answers keep may
    // follow it). Set before the server starts.
    using PushWatcher = std::function<void(const std::string& code, int32_t status, const Bytes& body)>;
    void setPushWatcher(PushWatcher watcher) { pushWatcher_ = std::move(watcher); }
    // A frame made on the server thread when its turn comes (it may read and change what the
    // answers keep).
    void pushMade(std::function<Bytes()> make);
    // Writes the bytes; with split points (offsets, ascending) in separate writes.
    void sendRaw(const Bytes& bytes, std::vector<size_t> splitAt = {});
    void dropConnection();
    // Writes the bytes when that connection (GameFrame::connection) is still the current one.
    void sendOn(int connection, const Bytes& bytes);
    void stopListening();
    // Returns once every action queued before it has run (false on time-out).
    bool flush(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

    // ---- records ------------------------------------------------------------------------
    std::vector<GameFrame> frames() const;
    std::vector<GameFrame> framesOf(const std::string& code) const;
    // How many frames of the code arrived: framesOf's size without copying them.
    size_t frameCountOf(const std::string& code) const;
    size_t frameCount() const;
    bool waitForFrames(size_t n, std::chrono::milliseconds timeout) const;
    // Handshake answers in arrival order, with whether each was right.
    std::vector<Bytes> answers() const;
    size_t answerCount() const;
    size_t wrongAnswerCount() const;
    bool waitForAnswers(size_t n, std::chrono::milliseconds timeout) const;
    int challengesSent() const;
    int handshakeOksSent() const;
    // Connections accepted so far, and connections the client closed.
    int connectionCount() const;
    int clientCloseCount() const;
    bool waitForConnections(int n, std::chrono::milliseconds timeout) const;
    bool waitForClientCloses(int n, std::chrono::milliseconds timeout) const;
    bool hasConnection() const;
    // Bytes the client sent that were neither an answer nor a well-formed frame.
    std::vector<std::string> protocolErrors() const;
    void clearRecords();

    // ---- traffic ------------------------------------------------------------------------
    struct Traffic {
        uint64_t changes = 0;  // moves with every change of the figures below
        int connections = 0;   // connections accepted so far
        int peerPort = 0;      // the client's port of the newest one (0 before any)
        bool open = false;     // the newest one is still open
        bool listening = false;
        uint64_t received = 0;  // bytes read on the newest connection, their requests handled
        uint64_t sent = 0;      // bytes written on it
        size_t unanswered = 0;  // requests read and not yet answered, held answers included
        // The newest connection is accepted and the server's first handshake write is still
        // to come: the server's move.
        bool handshakeOwed = false;
        size_t actions = 0;  // queued actions not yet run
    };
    Traffic traffic() const;
    // Returns once the figures have changed since the reading with this change count (true),
    // or after the time-out (false).
    bool waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const;

private:
    void run();
    void post(std::function<void()> action);
    void wake();
    void acceptOne();
    void acceptPending();
    void closeConn();
    void readConn();
    void handleAnswer(const Bytes& answer);
    void handleFrame(GameFrame frame);
    void beginHandshake();
    void sendNextChallengeOrOk();
    void sendOk();
    bool writeAll(const uint8_t* p, size_t n);
    void writeSegment(const Bytes& b);
    void writeDueAnswers();
    // What the handler built, kept for lastBuilt.
    void keepBuilt(const std::vector<Bytes>& answer);
    int pollTimeoutMs() const;
    // With mu_ held: the traffic figures moved.
    void moved();
    void answered(size_t n);
    template <class Pred>
    bool waitFor(std::chrono::milliseconds timeout, Pred pred) const;

    int port_ = 0;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<Tamper*> tamper_{nullptr};
    PushWatcher pushWatcher_;

    // Server-thread state.
    int connFd_ = -1;
    int connNumber_ = 0;
    GameStreamReader reader_;
    size_t challengeIndex_ = 0;
    bool awaitingAnswer_ = false;
    Challenge outstanding_{};
    // Answers held back by the answer delay, oldest first.
    struct HeldAnswer {
        std::chrono::steady_clock::time_point due;
        std::vector<Bytes> segments;
    };
    std::deque<HeldAnswer> held_;

    mutable std::mutex mu_;
    mutable std::condition_variable cv_;
    std::deque<std::function<void()>> actions_;
    uint64_t actionsQueued_ = 0;
    uint64_t actionsDone_ = 0;
    Handshake mode_ = Handshake::Accept;
    std::vector<Challenge> challenges_;
    bool closeOnWrongAnswer_ = true;
    std::map<std::string, Handler> handlers_;
    Handler defaultHandler_;
    std::chrono::milliseconds segmentPause_{30};
    std::chrono::milliseconds answerDelay_{0};
    std::chrono::milliseconds handshakeHold_{0};
    bool handshakeOwed_ = false;
    std::map<std::string, Bytes> lastBuilt_;

    std::vector<GameFrame> frames_;
    std::map<std::string, size_t, std::less<>> framesByCode_;  // frames_ counted by code
    std::vector<Bytes> answers_;
    size_t wrongAnswers_ = 0;
    int challengesSent_ = 0;
    int oksSent_ = 0;
    int connections_ = 0;
    int clientCloses_ = 0;
    bool connected_ = false;
    std::vector<std::string> errors_;
    uint64_t changes_ = 0;
    bool listening_ = false;
    int peerPort_ = 0;
    uint64_t bytesIn_ = 0;
    uint64_t bytesOut_ = 0;
    uint64_t requestsIn_ = 0;
    uint64_t requestsDone_ = 0;
};

}  // namespace kt::services
