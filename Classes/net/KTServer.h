// The client's view of its connection to the game server: the socket's delegate, the
// game's framing on top of the socket, the login token and the 30-second heartbeat.
//
// Sending: sendData(code, payload, wait) frames the payload with the client version and
// the token and queues it on the socket. With wait true (and a code other than "hb" and
// "ak") the wait overlay goes up for the code and the heartbeat pauses until a reply.
//
// Receiving: every chunk the socket delivers is put together into frames; each complete
// frame goes to ReturnCommandData::returnCommandData with the stream at its payload. A
// frame error (bad start or end marker, a length out of range, a frame begun that gets no
// byte more within the connect time-out, or one still not whole kWholeFrameSeconds after its
// first byte, however its bytes trickle in) shows its toast, ends a running tutorial and
// returns to the login screen; the rest of that chunk is dropped.
// Frame errors (with their cause), reconnect attempts and dropped bytes are logged, never
// with the bytes themselves.
//
// The replies of a code the client sends are counted out against the requests of that code
// sent on this connection: one that answers none, a reply written twice, is dropped with a
// log line instead of being applied again or opening its screen again. Not counted: the codes
// the server also writes unasked (the frame's own, the login's, the first "xo", the wheel's
// "a3", the coalition battle's "l8" and "lj"), and a code the client has not sent yet, which
// may be a push; the login chain's "al", "da" and "rn", the mailbox "ml" and the arena,
// lottery and wheel screens' "yo", "ar" and "af" answer only requests from the start.
//
// Reconnect: once logged in, a connection lost while a request waited for its reply, or in
// the middle of a frame, is not taken up again: the server may have applied what the reply
// carried. The connection closes and the lost-connection alert leads to a new login, whose
// answer carries the whole record. On the login screen the reconnect's handshake sends the
// login again anyway.
//
// Heartbeat: on (scheduled every 30 s), on and paused (a request waits), off. It starts
// "on" with nothing scheduled, so the first startHeartBeat schedules only after a stop
// (every disconnect stops it). A pause also ends when the last pending wait goes away
// without a reply (time-out, a request dropped before the handshake), so an idle player
// keeps the session.
//
// A singleton, created on first use and never destroyed. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/net/KTFrame.h"
#include "framework/TMTCPSocket.h"

class TMInputStream;
class TMOutputStream;

class KTServer : public TMTCPSocketDelegate {
public:
    static constexpr float kHeartBeatInterval = 30.f;
    static constexpr float kWaitDelay = 0.2f;
    // The longest a frame may take from its first byte to its last: a 16 MiB frame at
    // 300 KB/s, far above what a reply of the game weighs.
    static constexpr double kWholeFrameSeconds = 60.0;
    static constexpr char kBadStartText[] = "协议体出错--没有正确的协议体头";
    static constexpr char kBadEndText[] = "协议体出错--没有正确的协议体尾";

    // Asked for by every reply: once made, no call and no guard.
    static KTServer* shared() { return instance_ ? instance_ : makeShared(); }

    // ---- socket events (main thread) -------------------------------------------------
    void onConnected() override;
    void onDisconnected() override;
    void onReceiveData(TMInputStream* chunk) override;
    void onReconnect() override;
    // A frame begun that made no progress within the connect time-out is a frame error.
    void onIdle() override;

    virtual bool init();
    virtual void onReceiveDataWithOutDecode(TMInputStream* chunk);
    virtual int getToken() const { return token_; }
    virtual void setToken(int token) { token_ = token; }

    // ---- connection ------------------------------------------------------------------
    // Resets the frame reader and connects; a failed connect counts as a disconnection.
    void connect(const char* host, int port);
    void disconnect();
    void reconnect();

    // ---- requests --------------------------------------------------------------------
    void sendData(const char* code, TMOutputStream* payload, bool wait);
    // A new autoreleased stream holding the request's frame.
    TMOutputStream* _encodeData(const char* code, TMOutputStream* payload);
    // The version every frame carries, from the bridge's version name (read on the first
    // frame and again on every connect).
    int32_t clientVersion();

    // ---- heartbeat -------------------------------------------------------------------
    void startHeartBeat();
    void stopHeartBeat();
    void pauseHeartBeat();
    void resumeHeartBeat();
    void heartBeat();
    bool isHeartBeatOn() const { return heartbeatOn_; }
    bool isHeartBeatPaused() const { return heartbeatPaused_; }

    // ---- frame reader ----------------------------------------------------------------
    // Takes chunk bytes up to the end of the current frame; true when a frame is complete.
    // A bad header is handled here (and the rest of the chunk dropped).
    bool _decodeRawData(TMInputStream* chunk);
    // Checks the completed frame and dispatches it; false on a frame error.
    bool _decodeProtocolData();
    const KTFrameReader& frameReader() const { return reader_; }
    // Waiting for a frame header again with nothing pending; a chunk being read stops.
    void resetFrameReader();

    // Changes whenever the session ends (a disconnect, a lost connection, a reconnect
    // attempt): the replies of requests sent before no longer come.
    uint64_t sessionNumber() const { return session_; }

    // Requests of the code sent on this connection and not answered yet (0 for the codes the
    // server also writes unasked).
    int requestsInFlight(std::string_view code);
    // Replies of the code handed to the dispatcher since the start, on any connection (pushes
    // too); a reply dropped as answering no request is not counted. A step that waits for its answer
    // waits for this to move on, so a held or late reply is waited for and a doubled one is
    // not taken for the next.
    uint64_t repliesRead(std::string_view code) const;

    // Sees every frame after it was queued on the socket (tests and tools).
    using FrameTap = std::function<void(const char* code, const TMOutputStream& frame)>;
    void setFrameTap(FrameTap tap) { tap_ = std::move(tap); }

private:
    KTServer() = default;
    static KTServer* makeShared();
    static inline KTServer* instance_ = nullptr;
    void onHeartBeatTimer(float dt);
    // Shows the toast and returns to the login screen; the log line names the cause.
    void frameError(const char* text, const char* cause);
    // Drops what is left of the chunk, with a log line saying how much and why.
    void dropRest(TMInputStream* chunk, const char* why);

    KTFrameReader reader_;
    // Changes whenever the reader is reset, so a chunk of a closed connection stops.
    uint64_t readerGeneration_ = 0;
    // Engine-clock time of the last bytes the reader took (or of its reset).
    double lastProgress_ = 0;
    // Engine-clock time of the first byte of the frame being read.
    double frameBegan_ = 0;
    // The engine clock, read once a frame: the chunks a frame takes arrive together, and a
    // 64 KiB reply comes in seven of them.
    double progressStamp();
    double stampedAt_ = 0;
    uint64_t stampedFrame_ = 0;
    bool stamped_ = false;
    // Counts a reply of a code the client sent against its requests; false when none is
    // in flight (a reply nobody asked for).
    bool takeRequest(std::string_view code);
    // Logs the reply's drop; true, as the frame was read whole.
    static bool dropUnasked(const char* code);
    // Whether a code not counted yet gets its count.
    bool counting() const;
    // The socket, once asked for (it lives for the run): every reply tells it of the session.
    TMTCPSocket* socket_ = nullptr;
    // Looked up for every reply by its code as it lies: no string is made, and codes (two
    // bytes nearly all) are told apart by their length, then byte by byte in place.
    struct CodeOrder {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const {
            if (a.size() != b.size()) return a.size() < b.size();
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
            return false;
        }
    };
    std::map<std::string, int, CodeOrder> inFlight_;
    // Replies counted of codes other than two bytes long.
    std::map<std::string, uint64_t, CodeOrder> repliesRead_;
    // The codes sent so far, on any connection.
    std::set<std::string, CodeOrder> asked_;
    // Every reply's code is looked up here when it is two bytes long (nearly all are): bits
    // of what the lists say and whether it was sent, and above them 1 + where its count is.
    static constexpr uint16_t kAlsoUnaskedBit = 1, kAskedOnlyBit = 2, kAskedBit = 4, kCountShift = 3;
    std::array<uint16_t, 65536> twoByteCodes_{};
    std::vector<uint64_t> twoByteReplies_;
    uint64_t inFlightSession_ = 0;
    bool heartbeatOn_ = true;
    bool heartbeatPaused_ = false;
    int token_ = 0;
    int32_t version_ = 0;
    bool versionRead_ = false;
    uint64_t session_ = 0;
    FrameTap tap_;
};
