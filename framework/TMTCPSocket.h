// The client's one TCP connection to the game server, and the handshake run on it.
//
// TMTCPSocket moves byte runs: a read thread receives chunks (at most 10240 bytes) into the
// receive queue, a write thread sends queued messages one at a time and pauses after each
// (0.4 s by default; in real time, or on the engine clock when the game's time is stepped),
// and the main thread takes one received chunk per frame in visit().
// The receive queue holds at most 1 MiB (a setting): while it is full the read thread stops
// reading, so TCP holds the rest back at the server instead of the client's memory.
// Until the handshake is done, chunks go to TMTCPSocketHandShake and only messages that
// begin with "handshake" are sent (others are dropped, without the pause); afterwards chunks
// go to the delegate. The handshake's answers go out ahead of queued requests. A handshake
// not done within the connect time-out (by the engine clock, checked every frame) fails like
// a refused one: the connection ends through the handshake's failure handler.
//
// Requests belong to the session they were sent in: those queued while no connection is up,
// or left over from a connection that was lost, are dropped when the next one is made.
//
// A lost connection is tried again up to three times, after 1, 2 and 4 s (by the engine
// clock); each attempt connects without blocking the frame loop (the connect is followed
// frame by frame, within the connect time-out). A connection that is lost before the server
// answered on it counts as a failed attempt, so a server that accepts and drops gets three
// attempts, not a loop: only a whole reply (its owner calls sessionAccepted: the login's
// answer on the login road, any reply after a reconnect in the game) gives the next loss its
// three attempts afresh.
//
// Threads: the queues carry plain byte vectors; engine streams are made on the main thread
// when a chunk is taken out. Workers are stopped with a flag, a wake-up (socket shutdown,
// condition broadcast) and a join. A worker that fails queues reconnect (read side) or
// disconnect (write side) on the main loop, tagged with its connection's generation, so a
// task of an old connection never acts on a newer one. Connects time out (10 s default).
#pragma once

#include <netinet/in.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "engine/Node.h"

struct addrinfo;
class TMInputStream;
class TMOutputStream;

// The socket's owner. Every operation is called on the main thread.
class TMTCPSocketDelegate : public engine::Object {
public:
    virtual void onConnected() = 0;
    virtual void onDisconnected() = 0;
    // The chunk lives until the end of the frame; retain it to keep it longer.
    virtual void onReceiveData(TMInputStream* data) = 0;
    virtual void onReconnect() = 0;
    // Once per frame in which no received chunk was waiting, while the socket runs: the
    // owner checks its own time limits here.
    virtual void onIdle() {}
};

// One queue entry: a message to send, or a chunk received by a connection's read thread.
// The generation is the connection's it was queued for (a message: the one current when it
// was sent); another connection neither sends nor delivers it.
struct TMTCPSocketReqItem {
    std::vector<unsigned char> bytes;
    uint64_t generation = 0;
    // Sent before the handshake was done: never leaves unless it is a handshake message.
    bool early = false;
};

class TMTCPSocket : public engine::Node {
public:
    static constexpr unsigned int kChunkSize = 10240;
    static constexpr int kReconnectAttempts = 3;
    // The wait before each reconnect attempt (seconds).
    static constexpr double kReconnectDelays[kReconnectAttempts] = {1, 2, 4};
    static constexpr size_t kDefaultReceiveQueueLimit = 1024 * 1024;

    // Main thread: created on first use, never destroyed.
    static TMTCPSocket* shared();
    bool init() override;
    ~TMTCPSocket() override;

    virtual TMTCPSocketDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(TMTCPSocketDelegate* d) { delegate_ = d; }
    virtual bool getIsRunning() const { return isRunning_.load(); }
    virtual void setIsRunning(bool v) { isRunning_.store(v); }
    virtual bool getIsConnected() const { return isConnected_.load(); }
    virtual void setIsConnected(bool v) { isConnected_.store(v); }
    // The address of the last successful resolution, kept for reconnects; null before one.
    virtual const sockaddr_in* getServerAddr() const { return haveServerAddr_ ? &serverAddr_ : nullptr; }
    // Copies the first entry of a resolution result (null forgets the address).
    virtual void setServerAddr(const addrinfo* info);
    virtual bool getIsNeedReconnect() const { return isNeedReconnect_.load(); }
    virtual void setIsNeedReconnect(bool v) { isNeedReconnect_.store(v); }
    virtual int getRetryTimes() const { return retryTimes_; }
    virtual void setRetryTimes(int v) { retryTimes_ = v; }
    virtual bool getIsHandShaked() const { return isHandShaked_.load(); }
    virtual void setIsHandShaked(bool v) {
        isHandShaked_.store(v);
        if (!v) _noteFrameWork(kWorkHandshake, true);
    }

    // Main thread: joins the task queue as a per-frame child, stores the delegate (not
    // retained) and lets connections run. True.
    bool start(TMTCPSocketDelegate* delegate);
    // Main thread: resolves (IPv4, stream) and connects within the connect time-out; true
    // when connected. False when not started, when the name does not resolve or the
    // connect fails (its socket is closed).
    bool connectTo(const char* host, int port);
    // Any thread: queues a copy of the stream's bytes; never blocks on the network.
    void sendTo(TMOutputStream* out);
    void sendBytes(const unsigned char* bytes, size_t length);
    // Main thread: closes the connection, empties both queues, then onDisconnected.
    // Nothing when not connected.
    void disconnect();
    // Main thread: up to three attempts to reach the server again, each after its wait and
    // onReconnect, made over the next frames; after the third failure, disconnect().
    void reconnect();
    // Main thread: the server answered this connection's login, so the reconnect attempts
    // count from 0 again.
    void sessionAccepted() { retryTimes_ = 0; }
    // True from a lost connection until an attempt connects or the attempts run out.
    bool isReconnecting() const { return reconnecting_; }
    // Main thread: disconnect() when connected, then no connection runs any more.
    void stop();
    // Main thread, once per frame: delivers at most one received chunk.
    void visit() override;
    // Main thread: what visit does with one received chunk: the handshake's before it is
    // done, the delegate's after it (from the first frame start on).
    void deliverChunk(const unsigned char* bytes, size_t length);
    // Queues a chunk as the current connection's read thread would (tools that feed the
    // receive path without a peer).
    void queueReceived(const unsigned char* bytes, size_t length);

    // Pause of the write thread after each message (seconds).
    void setSendPause(double seconds);
    double getSendPause() const;
    // On: the pause is counted on the engine clock, from the first frame that finds the
    // message written; visit() lets the write thread go on once it has passed. For runs whose
    // frames step game time faster or slower than real time. Off by default (real time).
    void setSendPauseOnEngineClock(bool on);
    // Also the time the server has to finish the handshake.
    void setConnectTimeout(double seconds) { connectTimeout_ = seconds; }
    double getConnectTimeout() const { return connectTimeout_; }
    // Received bytes the queue may hold before the read thread waits (at least one chunk).
    void setReceiveQueueLimit(size_t bytes);
    size_t getReceiveQueueLimit() const { return receiveLimit_.load(); }

    // Changes with every connection made or closed; tasks of other generations are void.
    uint64_t getGeneration() const { return generation_.load(); }
    size_t pendingSendCount() const;
    size_t pendingReceiveCount() const;
    size_t pendingReceiveBytes() const;
    // True while the read thread waits for room in the receive queue.
    bool isReceiveWaiting() const { return receiveWaiting_.load(); }

    // What is in flight on the current connection, each side read at one time: compared
    // with the peer's own counts it tells when nothing travels between the two.
    struct Traffic {
        uint64_t changes = 0;    // moves with every change of the figures below
        int localPort = 0;       // of the current connection (or the last one); 0 before any
        bool open = false;       // the current connection's threads were started
        bool readEnded = false;  // its read thread met the end of the stream (or an error)
        uint64_t sent = 0;       // bytes written on it
        uint64_t received = 0;   // bytes its read thread has queued
        // A message is being written, or waits for a write thread that is not pausing on the
        // engine clock (that pause ends only in a frame).
        bool sending = false;
        size_t receiveQueued = 0;  // chunks waiting for the main thread
    };
    Traffic traffic() const;
    // Returns once the figures have changed since the reading with this change count (true),
    // or after the time-out (false).
    bool waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const;

    const char* typeName() const override { return "TMTCPSocket"; }

private:
    struct Link;

    TMTCPSocket() = default;
    void handleRead(Link* link);
    void handleWrite(Link* link);
    static bool _sendAll(int fd, const unsigned char* bytes, size_t length);
    // Opens a non-blocking socket to serverAddr and starts connecting; -1 on failure.
    int _startConnect() const;
    // 1 when the connect of the socket is done, 0 while it is under way after waiting up
    // to `waitMs`, -1 when it failed.
    static int _connectState(int fd, int waitMs);
    // Back to blocking and ready for the threads; false when it cannot be.
    static bool _finishConnect(int fd);
    // Opens and connects within the time-out (blocking); -1 on failure.
    int _openAndConnect() const;
    // Sets up the threads of a connected socket.
    void _startConnection(int fd);
    void _scheduleAttempt();
    void _stepReconnect();
    void _cancelReconnect();
    void _spawnThreads(int fd);
    // Stops and joins the threads of the current connection and closes its socket.
    void _killThreads();
    // Into the receive queue; bytes the read thread took off the link also count as received
    // on it, for whoever waits until nothing travels.
    void _pushReceived(TMTCPSocketReqItem item, bool fromLink = false);
    bool _takeChunk(TMTCPSocketReqItem& item);
    void _reconnectFrom(uint64_t generation);
    void _disconnectFrom(uint64_t generation);
    void _clearQueues();
    void _startHandshakeClock();
    void _checkHandshakeTime();
    void _releaseSendPause();
    enum class Pause;
    // Under sendLock_; also tells the main thread, without the lock, whether a write waits.
    void _setPause(Pause p);
    void _noteTraffic();
    void _setReconnecting(bool on);
    // What visit has to do besides the delegate's idle check, one bit a step, so an idle
    // frame reads one word. A bit may be set with nothing to do (the step then finds so); it
    // is never clear while its step has work.
    enum FrameWork : unsigned {
        kWorkSendPause = 1,  // a write waits for the engine clock (pause_ == OnEngineClock)
        kWorkReceived = 2,   // the receive queue holds chunks
        kWorkHandshake = 4,  // a connection's handshake clock may run
        kWorkReconnect = 8,  // reconnecting_
    };
    void _noteFrameWork(unsigned bits, bool on) {
        if (on) frameWork_.fetch_or(bits, std::memory_order_release);
        else frameWork_.fetch_and(~bits, std::memory_order_release);
    }
    // The steps behind the bits; true when a chunk was delivered.
    bool _doFrameWork(unsigned work);

    TMTCPSocketDelegate* delegate_ = nullptr;
    std::atomic<bool> isRunning_{false};
    std::atomic<bool> isConnected_{false};
    std::atomic<bool> isNeedReconnect_{true};
    std::atomic<bool> isHandShaked_{false};
    int retryTimes_ = 0;
    bool reconnecting_ = false;
    // The next attempt's time by the engine clock, and the socket of the attempt under way.
    double attemptAt_ = 0;
    int attemptFd_ = -1;
    double attemptDeadline_ = 0;
    sockaddr_in serverAddr_{};
    bool haveServerAddr_ = false;
    int addrType_ = 0;
    int addrProtocol_ = 0;
    double connectTimeout_ = 10.0;
    // Engine-clock time by which the current connection's handshake must be done.
    double handshakeDeadline_ = 0;
    std::atomic<int64_t> sendPauseMicros_{400000};
    std::atomic<uint64_t> generation_{0};

    std::unique_ptr<Link> link_;

    mutable std::mutex sendLock_;
    std::condition_variable sendSignal_;
    std::deque<TMTCPSocketReqItem> sendQueue_;
    // The write side's traffic (sendLock_).
    enum class Pause { None, OnEngineClock, Released };
    bool pauseOnEngineClock_ = false;
    Pause pause_ = Pause::None;
    std::atomic<unsigned> frameWork_{0};  // FrameWork bits
    bool pauseStamped_ = false;
    double pauseEnds_ = 0;  // engine clock, main thread
    int localPort_ = 0;
    bool linkOpen_ = false;
    bool writerAlive_ = false;
    bool inHand_ = false;
    uint64_t linkSent_ = 0;
    mutable std::mutex receiveLock_;
    std::condition_variable receiveRoom_;
    std::deque<TMTCPSocketReqItem> receiveQueue_;
    size_t receiveBytes_ = 0;
    // The read side's traffic (receiveLock_).
    bool readEnded_ = false;
    uint64_t linkReceived_ = 0;
    mutable std::mutex trafficLock_;
    mutable std::condition_variable trafficMoved_;
    uint64_t trafficChanges_ = 0;
    std::atomic<size_t> receiveLimit_{kDefaultReceiveQueueLimit};
    std::atomic<bool> receiveWaiting_{false};
};

// The challenge-and-answer handshake, on the main thread, fed with every chunk received
// before it is done. A message split over chunks is put together first; nothing past the
// bytes received is read. After "handshakeok" the bytes go to the delegate from the first
// frame start ("Start") on, in its chunk or a later one; stray bytes before it (a
// terminating zero of the done message) are dropped with a log line, so they never sit in
// front of the first frame.
class TMTCPSocketHandShake {
public:
    using AnswerRule = std::function<unsigned char(unsigned int)>;

    static TMTCPSocketHandShake* shared();
    virtual ~TMTCPSocketHandShake() = default;
    // Counter 0.
    virtual bool init();

    void DeCodeHandShakeBuf(const unsigned char* bytes, unsigned int length);

    // The answer byte of a 16-bit challenge number, by the installed rule.
    unsigned char getNum(unsigned int number) const;
    // The host installs the server's rule; an empty rule goes back to the placeholder.
    void setAnswerRule(AnswerRule rule);
    // Run on a fourth challenge without "handshakeok", and when the handshake runs out of
    // time; the default disconnects the socket. The server connection installs its own
    // disconnect here.
    void setFailureHandler(std::function<void()> handler);
    void fail();

    int getCounter() const { return counter_; }
    // Forgets a partly received message (a new connection starts clean).
    void resetBuffer() {
        pending_.clear();
        seekingFrame_ = false;
    }
    // From "handshakeok" until the first frame start has come.
    bool isSeekingFrame() const { return seekingFrame_; }
    // While seeking: the bytes from the first frame start on (empty while none has come); a
    // start cut short by the end of the bytes waits for the rest.
    std::vector<unsigned char> seekFrame(const unsigned char* bytes, size_t length);

private:
    TMTCPSocketHandShake() = default;
    void answerChallenge(const unsigned char* challenge);
    void handShakeDone(std::vector<unsigned char> rest);

    int counter_ = 0;
    bool seekingFrame_ = false;
    std::vector<unsigned char> pending_;
    AnswerRule rule_;
    std::function<void()> onFailed_;
    std::minstd_rand random_;
};
