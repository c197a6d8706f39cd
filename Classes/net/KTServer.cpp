#include "Classes/net/KTServer.h"

#include <array>
#include <cstdio>
#include <string_view>

#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "framework/TMStream.h"
#include "framework/TMUtils.h"

namespace {

engine::Scheduler* scheduler() { return engine::Director::shared()->getScheduler(); }

// Codes whose replies the server writes only to answer a request of the same code, known
// before any is sent.
constexpr std::string_view kAskedOnly[] = {"al", "da", "rn", "ml", "yo", "ar", "af"};
// Codes the client sends whose replies the server also writes unasked: the frame's own
// ("er", "hb"), the login's, the first "xo" of a session, the wheel's other players' wins, the
// coalition battle's scores and the position list that follows an accepted challenge.
constexpr std::string_view kAlsoUnasked[] = {"er", "hb", "uk", "ul", "ua", "xo", "a3", "l8", "lj"};

// The reply codes counted by repliesRead: far above the codes of the game.
constexpr size_t kCodesCounted = 1024;

// Every listed code is two bytes, taken as one number: a code of another length is none of
// them, and the rest are compared with no library call per entry (this runs for every reply).
constexpr uint16_t keyOf(std::string_view code) {
    return static_cast<uint16_t>((static_cast<unsigned char>(code[0]) << 8) | static_cast<unsigned char>(code[1]));
}
template <size_t N>
constexpr std::array<uint16_t, N> keysOf(const std::string_view (&codes)[N]) {
    std::array<uint16_t, N> keys{};
    for (size_t i = 0; i < N; ++i)
        keys[i] = codes[i].size() == 2 ? keyOf(codes[i]) : throw "a listed code is two bytes";
    return keys;
}
constexpr auto kAskedOnlyKeys = keysOf(kAskedOnly);
constexpr auto kAlsoUnaskedKeys = keysOf(kAlsoUnasked);

template <size_t N>
bool among(const std::array<uint16_t, N>& keys, std::string_view code) {
    if (code.size() != 2) return false;
    const uint16_t key = keyOf(code);
    for (uint16_t k : keys)
        if (k == key) return true;
    return false;
}

}  // namespace

KTServer* KTServer::makeShared() {
    static KTServer* server = [] {
        auto* s = new KTServer();
        s->init();
        return s;
    }();
    instance_ = server;
    return server;
}

bool KTServer::init() {
    // Nothing sent and nothing counted yet, as on the first use.
    twoByteCodes_.fill(0);
    twoByteReplies_.clear();
    repliesRead_.clear();
    asked_.clear();
    inFlight_.clear();
    for (uint16_t key : kAlsoUnaskedKeys) twoByteCodes_[key] |= kAlsoUnaskedBit;
    for (uint16_t key : kAskedOnlyKeys) twoByteCodes_[key] |= kAskedOnlyBit;
    resetFrameReader();
    heartbeatOn_ = true;
    heartbeatPaused_ = false;
    token_ = 0;
    versionRead_ = false;
    // A fourth challenge closes the connection through here, so the heartbeat stops too.
    TMTCPSocketHandShake::shared()->setFailureHandler([] { KTServer::shared()->disconnect(); });
    return true;
}

// ---- connection ------------------------------------------------------------------------

void KTServer::resetFrameReader() {
    reader_.reset();
    ++readerGeneration_;
    lastProgress_ = engine::Clock::uptimeSeconds();
}

void KTServer::connect(const char* host, int port) {
    resetFrameReader();
    versionRead_ = false;
    if (!TMTCPSocket::shared()->connectTo(host, port)) onDisconnected();
}

void KTServer::disconnect() {
    TMTCPSocket* socket = TMTCPSocket::shared();
    const bool wasConnected = socket->getIsConnected();
    ++session_;
    socket->disconnect();
    stopHeartBeat();
    // A suppressed alert is meant for the disconnection this call makes. With no
    // connection there is none, and the suppression must not swallow the alert of a
    // later, real loss of the connection.
    if (!wasConnected) KTNetShell::current()->setShowDisconnectAlertFlag(1);
}

void KTServer::reconnect() { TMTCPSocket::shared()->reconnect(); }

void KTServer::onConnected() {
    if (heartbeatOn_) heartBeat();
    resumeHeartBeat();
}

void KTServer::onReconnect() {
    KTNetShell* shell = KTNetShell::current();
    const bool frameBegun = !reader_.expectsHeader() || reader_.pendingHeaderBytes() > 0;
    if (shell->loggedIn() && (frameBegun || shell->waitsPending())) {
        // The server may have applied what the lost reply carried, and the record would
        // stay behind it: a new login loads it whole. The lost-connection alert leads there.
        engine::log("KTServer: connection lost with a reply owed, the game logs in again");
        shell->setShowDisconnectAlertFlag(0);
        disconnect();
        shell->disconnectAlert();
        return;
    }
    engine::log("KTServer: connection lost, reconnect attempt %d of %d", TMTCPSocket::shared()->getRetryTimes() + 1,
                TMTCPSocket::kReconnectAttempts);
    // A frame cut off by the lost connection is never continued by the next one.
    ++session_;
    resetFrameReader();
    pauseHeartBeat();
}

void KTServer::onDisconnected() {
    ++session_;
    resetFrameReader();
    stopHeartBeat();
    KTNetShell* shell = KTNetShell::current();
    if (shell->showDisconnectAlertFlag() != 0) shell->disconnectAlert();
    shell->setShowDisconnectAlertFlag(1);
}

// ---- requests --------------------------------------------------------------------------

int32_t KTServer::clientVersion() {
    if (!versionRead_) {
        version_ = kt::frame::versionFromName(TMGetCurrentVersion());
        versionRead_ = true;
    }
    return version_;
}

TMOutputStream* KTServer::_encodeData(const char* code, TMOutputStream* payload) {
    TMOutputStream* frame = TMOutputStream::create();
    kt::frame::encode(frame, code ? code : "", payload ? payload->getBytes() : nullptr,
                      payload ? payload->getLength() : 0, clientVersion(), getToken());
    return frame;
}

void KTServer::sendData(const char* code, TMOutputStream* payload, bool wait) {
    const std::string_view c(code ? code : "");
    if (wait && c != "hb" && c != "ak") {
        KTNetShell::current()->addWait(std::string(c));
        pauseHeartBeat();
    }
    if (!among(kAlsoUnaskedKeys, c) && !c.empty()) {
        requestsInFlight(c);
        ++inFlight_[std::string(c)];
        if (c.size() == 2) twoByteCodes_[keyOf(c)] |= kAskedBit;
        else asked_.insert(std::string(c));
    }
    TMOutputStream* frame = _encodeData(code, payload);
    // The connection state is not consulted: the socket drops what it cannot send, and
    // the wait runs into its time-out.
    TMTCPSocket::shared()->sendTo(frame);
    if (tap_) tap_(code ? code : "", *frame);
}

int KTServer::requestsInFlight(std::string_view code) {
    // Requests of an ended connection get no reply on this one.
    if (inFlightSession_ != session_) {
        inFlight_.clear();
        inFlightSession_ = session_;
    }
    const auto it = inFlight_.find(code);
    return it == inFlight_.end() ? 0 : it->second;
}

uint64_t KTServer::repliesRead(std::string_view code) const {
    if (code.size() == 2) {
        const unsigned slot = twoByteCodes_[keyOf(code)] >> kCountShift;
        return slot == 0 ? 0 : twoByteReplies_[slot - 1];
    }
    const auto it = repliesRead_.find(code);
    return it == repliesRead_.end() ? 0 : it->second;
}

bool KTServer::takeRequest(std::string_view code) {
    if (requestsInFlight(code) == 0) return false;
    --inFlight_.find(code)->second;
    return true;
}

bool KTServer::dropUnasked(const char* code) {
    engine::log("reply \"%s\" answers no request sent: dropped", code);
    return true;
}

bool KTServer::counting() const { return repliesRead_.size() + twoByteReplies_.size() < kCodesCounted; }

// ---- heartbeat -------------------------------------------------------------------------

void KTServer::heartBeat() { KTServerProtocol::sendProtocol_heartBeat(); }

void KTServer::onHeartBeatTimer(float) { heartBeat(); }

void KTServer::startHeartBeat() {
    if (heartbeatOn_) return;
    scheduler()->schedule(engine::selector(&KTServer::onHeartBeatTimer), this, kHeartBeatInterval, false);
    heartbeatOn_ = true;
}

void KTServer::stopHeartBeat() {
    scheduler()->unscheduleAllForTarget(this);
    heartbeatOn_ = false;
    // Nothing is scheduled, so nothing stays paused.
    heartbeatPaused_ = false;
}

void KTServer::pauseHeartBeat() {
    if (!heartbeatOn_) return;
    scheduler()->pauseTarget(this);
    heartbeatPaused_ = true;
}

void KTServer::resumeHeartBeat() {
    if (!heartbeatPaused_) return;
    scheduler()->resumeTarget(this);
    heartbeatPaused_ = false;
}

// ---- receiving -------------------------------------------------------------------------

void KTServer::onIdle() {
    if (reader_.expectsHeader() && reader_.pendingHeaderBytes() == 0) return;
    const double now = engine::Clock::uptimeSeconds();
    if (now - frameBegan_ >= kWholeFrameSeconds) {
        // A byte now and then keeps the rule below quiet, never the frame coming whole.
        char cause[64];
        std::snprintf(cause, sizeof cause, "the frame not whole %g s after its first byte", kWholeFrameSeconds);
        frameError(reader_.expectsHeader() ? kBadStartText : kBadEndText, cause);
        return;
    }
    const double limit = TMTCPSocket::shared()->getConnectTimeout();
    if (now - lastProgress_ < limit) return;
    // Waited for any longer, the frame would take the next frames in as its body.
    char cause[64];
    std::snprintf(cause, sizeof cause, "no byte of the frame for %g s", limit);
    frameError(reader_.expectsHeader() ? kBadStartText : kBadEndText, cause);
}

void KTServer::onReceiveData(TMInputStream* chunk) {
    if (!chunk || chunk->getRemain() <= 0) return;
    lastProgress_ = progressStamp();
    // Inside a large reply: the chunk goes into its body, with nothing to check or dispatch.
    if (reader_.takeMiddle(chunk)) return;
    // Held while the replies it completes run, whatever their branches do.
    engine::RefPtr<TMInputStream> hold(chunk);
    const uint64_t generation = readerGeneration_;
    while (chunk->getRemain() > 0) {
        if (reader_.expectsHeader() && reader_.pendingHeaderBytes() == 0) frameBegan_ = lastProgress_;
        if (!_decodeRawData(chunk)) return;
        if (!_decodeProtocolData()) {
            dropRest(chunk, "after a frame error");
            return;
        }
        // A reply that closed or replaced the connection ends this chunk: its remaining
        // bytes belong to a connection that is gone.
        if (generation != readerGeneration_) {
            dropRest(chunk, "the connection closed or changed");
            return;
        }
    }
}

double KTServer::progressStamp() {
    const uint64_t frame = engine::Director::shared()->getTotalFrames();
    if (!stamped_ || frame != stampedFrame_) {
        stampedAt_ = engine::Clock::uptimeSeconds();
        stampedFrame_ = frame;
        stamped_ = true;
    }
    return stampedAt_;
}

void KTServer::dropRest(TMInputStream* chunk, const char* why) {
    const int rest = chunk->getRemain();
    if (rest <= 0) return;
    chunk->seek(chunk->getLength());
    engine::log("KTServer: %d bytes of the chunk dropped, %s", rest, why);
}

void KTServer::onReceiveDataWithOutDecode(TMInputStream* chunk) { onReceiveData(chunk); }

bool KTServer::_decodeRawData(TMInputStream* chunk) {
    const char* cause = "start marker";
    switch (reader_.readRaw(chunk)) {
    case KTFrameReader::Step::Complete: return true;
    case KTFrameReader::Step::NeedMore: return false;
    case KTFrameReader::Step::BadStart: break;
    case KTFrameReader::Step::BadLength: cause = "length"; break;
    }
    frameError(kBadStartText, cause);
    dropRest(chunk, "after a frame error");
    return false;
}

bool KTServer::_decodeProtocolData() {
    engine::RefPtr<TMInputStream> payload;
    KTFrameCode code;
    if (!reader_.takeFrame(payload, code)) {
        frameError(kBadEndText, "end marker");
        return false;
    }
    // A whole frame: the server answers on this connection, so a later loss has its
    // attempts afresh (the login's answer on the login road, any reply after a reconnect).
    if (!socket_) socket_ = TMTCPSocket::shared();
    socket_->sessionAccepted();
    // Up to a NUL byte, as the dispatcher reads it.
    const std::string_view name = code.name();
    // Told asked or pushed, then counted before the branch runs, which may close the
    // connection. A server that makes up codes by the thousand gets no more of them counted.
    if (name.size() == 2) {
        // Nearly every reply: one look-up for both.
        uint16_t& bits = twoByteCodes_[keyOf(name)];
        const bool needsRequest = !(bits & kAlsoUnaskedBit) && (bits & (kAskedOnlyBit | kAskedBit));
        if (needsRequest && !takeRequest(name)) return dropUnasked(code.c_str());
        if (bits >> kCountShift) {
            ++twoByteReplies_[(bits >> kCountShift) - 1];
        } else if (counting()) {
            twoByteReplies_.push_back(1);
            bits = static_cast<uint16_t>(bits | (twoByteReplies_.size() << kCountShift));
        }
    } else {
        // A code the client never sent may be a push; the listed codes are all two bytes long.
        if (asked_.find(name) != asked_.end() && !takeRequest(name)) return dropUnasked(code.c_str());
        if (auto it = repliesRead_.find(name); it != repliesRead_.end()) {
            ++it->second;
        } else if (counting()) {
            repliesRead_.emplace(name, 1);
        }
    }
    // The local reference keeps the stream alive whatever the reply's branch does.
    ReturnCommandData::returnCommandData(payload.get(), code.c_str());
    return true;
}

void KTServer::frameError(const char* text, const char* cause) {
    // The cause, which the toast does not name; never the frame's bytes.
    engine::log("KTServer: frame error (%s), back to the login screen", cause);
    resetFrameReader();
    KTNetShell* shell = KTNetShell::current();
    shell->endTutorial();
    shell->returnToLogin();
    // After the login state has cleared the root layer, or the toast would go with it.
    shell->toast(text);
}
