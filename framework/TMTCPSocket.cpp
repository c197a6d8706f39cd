#include "framework/TMTCPSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMAsync.h"
#include "framework/TMHandShakeRule.h"
#include "framework/TMMessageManager.h"
#include "framework/TMStream.h"

namespace {

constexpr char kHandshake[] = "handshake";
constexpr char kHandshakeOk[] = "handshakeok";
constexpr size_t kHandshakeLength = sizeof(kHandshake) - 1;
constexpr size_t kHandshakeOkLength = sizeof(kHandshakeOk) - 1;
constexpr size_t kChallengeLength = 20;
constexpr size_t kAnswerLength = 18;
// The game's frames begin so; the first one may share a chunk with "handshakeok".
constexpr char kFrameStart[] = "Start";
constexpr size_t kFrameStartLength = 5;

bool beginsWithHandshake(const std::vector<unsigned char>& b) {
    return b.size() >= kHandshakeLength && std::memcmp(b.data(), kHandshake, kHandshakeLength) == 0;
}

// Offset of the first frame start in the bytes (a start cut short by their end counts);
// their size when there is none.
size_t firstFrameStart(const std::vector<unsigned char>& b) {
    for (size_t i = 0; i < b.size(); ++i) {
        if (std::memcmp(b.data() + i, kFrameStart, std::min(b.size() - i, kFrameStartLength)) == 0) return i;
    }
    return b.size();
}

}  // namespace

// The threads of one connection. Owned by the main thread, which joins both threads
// before it frees the record or closes the socket.
struct TMTCPSocket::Link {
    int fd = -1;
    uint64_t generation = 0;
    std::atomic<bool> stop{false};
    std::thread reader;
    std::thread writer;
};

// ---- TMTCPSocket ---------------------------------------------------------------------------

TMTCPSocket* TMTCPSocket::shared() {
    static TMTCPSocket* socket = [] {
        auto* s = new TMTCPSocket();
        s->init();
        return s;
    }();
    return socket;
}

bool TMTCPSocket::init() {
    isRunning_ = false;
    isConnected_ = false;
    isHandShaked_ = false;
    isNeedReconnect_ = true;
    retryTimes_ = 0;
    return true;
}

TMTCPSocket::~TMTCPSocket() { _killThreads(); }

void TMTCPSocket::setServerAddr(const addrinfo* info) {
    haveServerAddr_ = false;
    if (!info || info->ai_family != AF_INET || !info->ai_addr ||
        info->ai_addrlen < static_cast<socklen_t>(sizeof(sockaddr_in))) {
        return;
    }
    std::memcpy(&serverAddr_, info->ai_addr, sizeof(sockaddr_in));
    addrType_ = info->ai_socktype;
    addrProtocol_ = info->ai_protocol;
    haveServerAddr_ = true;
}

bool TMTCPSocket::start(TMTCPSocketDelegate* delegate) {
    if (!getParent()) TMAsync::shared()->RunInMainLoopEveryFrame(this);
    delegate_ = delegate;
    isRunning_ = true;
    return true;
}

void TMTCPSocket::setReceiveQueueLimit(size_t bytes) {
    {
        std::lock_guard<std::mutex> lock(receiveLock_);
        receiveLimit_ = std::max<size_t>(bytes, kChunkSize);
    }
    receiveRoom_.notify_all();
}

void TMTCPSocket::setSendPause(double seconds) {
    sendPauseMicros_ = static_cast<int64_t>(std::max(0.0, seconds) * 1e6);
}

double TMTCPSocket::getSendPause() const { return static_cast<double>(sendPauseMicros_.load()) / 1e6; }

void TMTCPSocket::setSendPauseOnEngineClock(bool on) {
    std::lock_guard<std::mutex> lock(sendLock_);
    pauseOnEngineClock_ = on;
}

int TMTCPSocket::_startConnect() const {
    if (!haveServerAddr_) return -1;
    const int fd =
        ::socket(AF_INET, (addrType_ ? addrType_ : SOCK_STREAM) | SOCK_CLOEXEC | SOCK_NONBLOCK, addrProtocol_);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&serverAddr_), sizeof serverAddr_) == 0 ||
        errno == EINPROGRESS) {
        return fd;
    }
    ::close(fd);
    return -1;
}

int TMTCPSocket::_connectState(int fd, int waitMs) {
    pollfd p{fd, POLLOUT, 0};
    int r = ::poll(&p, 1, std::max(waitMs, 0));
    if (r < 0 && errno == EINTR) return 0;
    if (r == 0) return 0;
    int err = 0;
    socklen_t len = sizeof err;
    return r > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0 ? 1 : -1;
}

bool TMTCPSocket::_finishConnect(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

int TMTCPSocket::_openAndConnect() const {
    const int fd = _startConnect();
    if (fd < 0) return -1;
    // Bounded, so a dead route cannot hold the frame loop for the system's time-out.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::microseconds(static_cast<int64_t>(connectTimeout_ * 1e6));
    int state = 0;
    while (state == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        state = _connectState(fd, static_cast<int>(left.count()));
    }
    if (state != 1 || !_finishConnect(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void TMTCPSocket::_startConnection(int fd) {
    TMTCPSocketHandShake::shared()->resetBuffer();
    _spawnThreads(fd);
    _startHandshakeClock();
    isConnected_ = true;
    isNeedReconnect_ = true;
}

void TMTCPSocket::_spawnThreads(int fd) {
    auto link = std::make_unique<Link>();
    link->fd = fd;
    link->generation = ++generation_;
    // What was queued before belongs to no session of this connection: requests sent while
    // none was up, or to the one that was lost.
    size_t stale = 0;
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        stale = sendQueue_.size();
        sendQueue_.clear();
    }
    if (stale > 0) engine::log("TMTCPSocket: %zu requests of an ended session dropped", stale);
    Link* l = link.get();
    link_ = std::move(link);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    const int port = ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0 ? ntohs(local.sin_port) : 0;
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        localPort_ = port;
        linkOpen_ = writerAlive_ = true;
        inHand_ = false;
        _setPause(Pause::None);
        linkSent_ = 0;
    }
    {
        std::lock_guard<std::mutex> lock(receiveLock_);
        readEnded_ = false;
        linkReceived_ = 0;
    }
    _noteTraffic();
    l->reader = std::thread([this, l] { handleRead(l); });
    l->writer = std::thread([this, l] { handleWrite(l); });
}

void TMTCPSocket::_killThreads() {
    if (!link_) return;
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        link_->stop = true;
    }
    sendSignal_.notify_all();
    {
        std::lock_guard<std::mutex> lock(receiveLock_);  // so the reader cannot miss the wake-up
    }
    receiveRoom_.notify_all();
    // Wakes a receive or a send blocked on the socket.
    ::shutdown(link_->fd, SHUT_RDWR);
    if (link_->reader.joinable()) link_->reader.join();
    if (link_->writer.joinable()) link_->writer.join();
    ::close(link_->fd);
    link_.reset();
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        linkOpen_ = false;
    }
    _noteTraffic();
}

bool TMTCPSocket::connectTo(const char* host, int port) {
    if (!isRunning_ || !host) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host, service.c_str(), &hints, &result) != 0 || !result) {
        if (result) ::freeaddrinfo(result);
        return false;
    }
    // A connection still up (or being tried again) is replaced: its threads end and its
    // socket is closed.
    _cancelReconnect();
    if (link_) {
        _killThreads();
        isHandShaked_ = false;
        isConnected_ = false;
    }
    retryTimes_ = 0;
    setServerAddr(result);
    ::freeaddrinfo(result);
    const int fd = _openAndConnect();
    if (fd < 0) return false;
    _startConnection(fd);
    return true;
}

void TMTCPSocket::sendTo(TMOutputStream* out) {
    if (!out) return;
    sendBytes(out->getBytes(), out->getLength());
}

void TMTCPSocket::sendBytes(const unsigned char* bytes, size_t length) {
    TMTCPSocketReqItem item;
    if (bytes && length) item.bytes.assign(bytes, bytes + length);
    const bool handshake = beginsWithHandshake(item.bytes);
    // Whether a request came too early is settled here, not when the writer gets to it: a
    // writer held up past the handshake would otherwise send what was sent before it.
    item.early = !handshake && !isHandShaked_.load();
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        item.generation = generation_;
        // A handshake message goes ahead of the requests: they wait for the handshake anyway.
        auto at = sendQueue_.end();
        if (handshake) {
            at = std::find_if(sendQueue_.begin(), sendQueue_.end(),
                              [](const TMTCPSocketReqItem& queued) { return !beginsWithHandshake(queued.bytes); });
        }
        sendQueue_.insert(at, std::move(item));
    }
    sendSignal_.notify_all();
}

void TMTCPSocket::handleRead(Link* link) {
    struct Ended {
        TMTCPSocket* socket;
        ~Ended() {
            {
                std::lock_guard<std::mutex> lock(socket->receiveLock_);
                socket->readEnded_ = true;
            }
            socket->_noteTraffic();
        }
    } ended{this};
    std::vector<unsigned char> buffer(kChunkSize);
    while (!link->stop) {
        {
            // Room for a whole chunk first: a full queue holds the reading back, and TCP
            // then holds back the server.
            std::unique_lock<std::mutex> lock(receiveLock_);
            const auto room = [&] { return link->stop.load() || receiveBytes_ + kChunkSize <= receiveLimit_.load(); };
            if (!room()) {
                receiveWaiting_ = true;
                receiveRoom_.wait(lock, room);
                receiveWaiting_ = false;
            }
        }
        if (link->stop) return;
        const ssize_t got = ::recv(link->fd, buffer.data(), buffer.size(), 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (!link->stop) {
                const uint64_t gen = link->generation;
                TMAsync::RunInMainLoopOnce([gen] { TMTCPSocket::shared()->_reconnectFrom(gen); });
            }
            return;
        }
        TMTCPSocketReqItem item;
        item.bytes.assign(buffer.begin(), buffer.begin() + got);
        item.generation = link->generation;
        _pushReceived(std::move(item), true);
    }
}

void TMTCPSocket::handleWrite(Link* link) {
    struct Ended {
        TMTCPSocket* socket;
        ~Ended() {
            {
                std::lock_guard<std::mutex> lock(socket->sendLock_);
                socket->writerAlive_ = socket->inHand_ = false;
                socket->_setPause(Pause::None);
            }
            socket->_noteTraffic();
        }
    } ended{this};
    for (;;) {
        TMTCPSocketReqItem item;
        {
            std::unique_lock<std::mutex> lock(sendLock_);
            sendSignal_.wait(lock, [&] { return link->stop.load() || !sendQueue_.empty(); });
            if (link->stop) return;
            item = std::move(sendQueue_.front());
            sendQueue_.pop_front();
            inHand_ = true;
        }
        // Before the handshake only handshake messages leave; the others are dropped, as are
        // messages of another session. What is not sent costs no pause.
        if (item.generation != link->generation || item.early || (!isHandShaked_ && !beginsWithHandshake(item.bytes))) {
            {
                std::lock_guard<std::mutex> lock(sendLock_);
                inHand_ = false;
            }
            _noteTraffic();
            continue;
        }
        const size_t written = item.bytes.size();
        if (!_sendAll(link->fd, item.bytes.data(), item.bytes.size())) {
            if (!link->stop) {
                const uint64_t gen = link->generation;
                TMAsync::RunInMainLoopOnce([gen] { TMTCPSocket::shared()->_disconnectFrom(gen); });
            }
            return;
        }
        std::unique_lock<std::mutex> lock(sendLock_);
        inHand_ = false;
        linkSent_ += written;
        if (pauseOnEngineClock_) {
            // The main thread ends the pause in a frame (_releaseSendPause).
            _setPause(Pause::OnEngineClock);
            pauseStamped_ = false;
            lock.unlock();
            _noteTraffic();
            lock.lock();
            sendSignal_.wait(lock, [&] { return link->stop.load() || pause_ == Pause::Released; });
            _setPause(Pause::None);
            if (link->stop) return;
            continue;
        }
        lock.unlock();
        _noteTraffic();
        lock.lock();
        if (sendSignal_.wait_for(lock, std::chrono::microseconds(sendPauseMicros_.load()),
                                 [&] { return link->stop.load(); })) {
            return;
        }
    }
}

void TMTCPSocket::_setPause(Pause p) {
    pause_ = p;
    _noteFrameWork(kWorkSendPause, p == Pause::OnEngineClock);
}

void TMTCPSocket::_releaseSendPause() {
    // Most frames: no write waits for the engine clock, and the write side's lock stays free.
    if (!(frameWork_.load(std::memory_order_acquire) & kWorkSendPause)) return;
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        if (pause_ != Pause::OnEngineClock) return;
        const double now = engine::Clock::uptimeSeconds();
        if (!pauseStamped_) {
            pauseEnds_ = now + getSendPause();
            pauseStamped_ = true;
        }
        if (now < pauseEnds_) return;
        _setPause(Pause::Released);
    }
    sendSignal_.notify_all();
    _noteTraffic();
}

void TMTCPSocket::_noteTraffic() {
    {
        std::lock_guard<std::mutex> lock(trafficLock_);
        ++trafficChanges_;
    }
    trafficMoved_.notify_all();
}

TMTCPSocket::Traffic TMTCPSocket::traffic() const {
    Traffic t;
    {
        // First, so a change made while the rest is read shows in the next wait.
        std::lock_guard<std::mutex> lock(trafficLock_);
        t.changes = trafficChanges_;
    }
    {
        std::lock_guard<std::mutex> lock(sendLock_);
        t.localPort = localPort_;
        t.open = linkOpen_;
        t.sent = linkSent_;
        t.sending = writerAlive_ && (inHand_ || (!sendQueue_.empty() && pause_ != Pause::OnEngineClock));
    }
    {
        std::lock_guard<std::mutex> lock(receiveLock_);
        t.readEnded = readEnded_;
        t.received = linkReceived_;
        t.receiveQueued = receiveQueue_.size();
    }
    return t;
}

bool TMTCPSocket::waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(trafficLock_);
    return trafficMoved_.wait_for(lock, timeout, [&] { return trafficChanges_ != changes; });
}

bool TMTCPSocket::_sendAll(int fd, const unsigned char* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t sent = ::send(fd, bytes + done, length - done, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

void TMTCPSocket::_reconnectFrom(uint64_t generation) {
    if (generation != generation_) return;
    reconnect();
}

void TMTCPSocket::_disconnectFrom(uint64_t generation) {
    if (generation != generation_) return;
    disconnect();
}

void TMTCPSocket::reconnect() {
    if (!isNeedReconnect_ || reconnecting_) return;
    // The broken connection: its reader has ended; stop the writer, close the socket. What
    // it received and has not delivered yet is void, as is what was sent to it.
    _killThreads();
    ++generation_;
    isHandShaked_ = false;
    TMTCPSocketHandShake::shared()->resetBuffer();
    _scheduleAttempt();
}

void TMTCPSocket::_scheduleAttempt() {
    // The attempts since the server last answered a login; a connection lost before its
    // login's answer was one of them.
    if (retryTimes_ >= kReconnectAttempts) {
        _setReconnecting(false);
        disconnect();
        return;
    }
    _setReconnecting(true);
    attemptAt_ = engine::Clock::uptimeSeconds() + kReconnectDelays[retryTimes_];
}

void TMTCPSocket::_stepReconnect() {
    if (!reconnecting_) return;
    const double now = engine::Clock::uptimeSeconds();
    if (attemptFd_ < 0) {
        if (now < attemptAt_) return;
        isHandShaked_ = false;
        if (delegate_) delegate_->onReconnect();
        if (!reconnecting_ || !isNeedReconnect_) return;  // the delegate disconnected meanwhile
        ++retryTimes_;
        attemptFd_ = _startConnect();
        attemptDeadline_ = now + connectTimeout_;
        if (attemptFd_ < 0) {
            engine::log("TMTCPSocket: reconnect attempt %d failed", retryTimes_);
            _scheduleAttempt();
            return;
        }
    }
    const int state = _connectState(attemptFd_, 0);
    if (state == 0 && now < attemptDeadline_) return;
    const int fd = attemptFd_;
    attemptFd_ = -1;
    if (state != 1 || !_finishConnect(fd)) {
        ::close(fd);
        engine::log("TMTCPSocket: reconnect attempt %d failed", retryTimes_);
        _scheduleAttempt();
        return;
    }
    _setReconnecting(false);
    _startConnection(fd);
}

void TMTCPSocket::_setReconnecting(bool on) {
    reconnecting_ = on;
    _noteFrameWork(kWorkReconnect, on);
}

void TMTCPSocket::_cancelReconnect() {
    _setReconnecting(false);
    if (attemptFd_ >= 0) ::close(attemptFd_);
    attemptFd_ = -1;
}

void TMTCPSocket::_clearQueues() {
    {
        std::lock_guard<std::mutex> lock(receiveLock_);
        receiveQueue_.clear();
        _noteFrameWork(kWorkReceived, false);
        receiveBytes_ = 0;
    }
    receiveRoom_.notify_all();
    std::lock_guard<std::mutex> lock(sendLock_);
    sendQueue_.clear();
}

void TMTCPSocket::_startHandshakeClock() {
    handshakeDeadline_ = engine::Clock::uptimeSeconds() + connectTimeout_;
    _noteFrameWork(kWorkHandshake, true);
}

void TMTCPSocket::_checkHandshakeTime() {
    if (!link_ || !isConnected_ || isHandShaked_ || engine::Clock::uptimeSeconds() < handshakeDeadline_) return;
    // Once per connection, whatever the failure handler does.
    handshakeDeadline_ = std::numeric_limits<double>::infinity();
    engine::log("TMTCPSocket: handshake not done within %g s, the connection ends", connectTimeout_);
    TMTCPSocketHandShake::shared()->fail();
}

void TMTCPSocket::disconnect() {
    if (!isConnected_) return;
    isNeedReconnect_ = false;
    _cancelReconnect();
    _killThreads();
    // Tasks that the closed connection's threads queued are void from here on.
    ++generation_;
    _clearQueues();
    TMTCPSocketHandShake::shared()->resetBuffer();
    isHandShaked_ = false;
    isConnected_ = false;
    if (delegate_) delegate_->onDisconnected();
}

void TMTCPSocket::stop() {
    if (isConnected_) disconnect();
    isRunning_ = false;
    _killThreads();
}

void TMTCPSocket::visit() {
    // Most frames have nothing to do but the idle check: one word tells them so.
    const unsigned work = frameWork_.load(std::memory_order_acquire);
    if (work != 0 && _doFrameWork(work)) return;
    if (delegate_ && isRunning_) delegate_->onIdle();
}

bool TMTCPSocket::_doFrameWork(unsigned work) {
    if (work & kWorkSendPause) _releaseSendPause();
    if (work & kWorkHandshake) {
        // The clock stops with the handshake done or the connection gone; a new connection
        // (or a handshake undone) starts it again.
        if (isHandShaked_.load(std::memory_order_relaxed) || !link_) _noteFrameWork(kWorkHandshake, false);
        else _checkHandshakeTime();
    }
    if (work & kWorkReconnect) _stepReconnect();
    if (work & kWorkReceived) {
        TMTCPSocketReqItem item;
        if (_takeChunk(item)) {
            deliverChunk(item.bytes.data(), item.bytes.size());
            return true;
        }
    }
    return false;
}

bool TMTCPSocket::_takeChunk(TMTCPSocketReqItem& item) {
    for (;;) {
        // Most frames find nothing; they read one bit instead of taking the read side's lock.
        if (!(frameWork_.load(std::memory_order_acquire) & kWorkReceived)) return false;
        {
            std::lock_guard<std::mutex> lock(receiveLock_);
            if (receiveQueue_.empty()) return false;
            item = std::move(receiveQueue_.front());
            receiveQueue_.pop_front();
            if (receiveQueue_.empty()) _noteFrameWork(kWorkReceived, false);
            receiveBytes_ -= item.bytes.size();
            // The read thread is held no longer, from now: until it runs again the bytes on
            // their way are its to read, not a full queue's that only a frame moves on.
            if (receiveBytes_ + kChunkSize <= receiveLimit_.load()) receiveWaiting_ = false;
        }
        receiveRoom_.notify_all();
        // Chunks of a connection that has since been replaced are dropped.
        if (item.generation == generation_) return true;
        engine::log("TMTCPSocket: a chunk of %zu bytes of a closed connection dropped", item.bytes.size());
    }
}

void TMTCPSocket::queueReceived(const unsigned char* bytes, size_t length) {
    TMTCPSocketReqItem item;
    if (bytes && length) item.bytes.assign(bytes, bytes + length);
    item.generation = generation_;
    _pushReceived(std::move(item));
}

void TMTCPSocket::_pushReceived(TMTCPSocketReqItem item, bool fromLink) {
    {
        std::lock_guard<std::mutex> lock(receiveLock_);
        receiveBytes_ += item.bytes.size();
        if (fromLink) linkReceived_ += item.bytes.size();
        receiveQueue_.push_back(std::move(item));
        _noteFrameWork(kWorkReceived, true);
    }
    if (fromLink) _noteTraffic();
}

void TMTCPSocket::deliverChunk(const unsigned char* bytes, size_t length) {
    TMTCPSocketHandShake* handShake = TMTCPSocketHandShake::shared();
    if (!isHandShaked_) {
        handShake->DeCodeHandShakeBuf(bytes, static_cast<unsigned int>(length));
        return;
    }
    if (handShake->isSeekingFrame()) {
        const std::vector<unsigned char> frame = handShake->seekFrame(bytes, length);
        if (!frame.empty() && delegate_) delegate_->onReceiveData(TMInputStream::createWithData(frame));
        return;
    }
    if (delegate_) delegate_->onReceiveData(TMInputStream::createWithData(bytes, static_cast<unsigned int>(length)));
}

size_t TMTCPSocket::pendingSendCount() const {
    std::lock_guard<std::mutex> lock(sendLock_);
    return sendQueue_.size();
}

size_t TMTCPSocket::pendingReceiveCount() const {
    std::lock_guard<std::mutex> lock(receiveLock_);
    return receiveQueue_.size();
}

size_t TMTCPSocket::pendingReceiveBytes() const {
    std::lock_guard<std::mutex> lock(receiveLock_);
    return receiveBytes_;
}

// ---- TMTCPSocketHandShake -----------------------------------------------------------------

TMTCPSocketHandShake* TMTCPSocketHandShake::shared() {
    static TMTCPSocketHandShake* handShake = [] {
        auto* h = new TMTCPSocketHandShake();
        h->init();
        return h;
    }();
    return handShake;
}

bool TMTCPSocketHandShake::init() {
    counter_ = 0;
    random_.seed(std::random_device{}());
    return true;
}

unsigned char TMTCPSocketHandShake::getNum(unsigned int number) const {
    return rule_ ? rule_(number & 0xFFFFu) : kt::handshake::placeholderAnswer(number);
}

void TMTCPSocketHandShake::setAnswerRule(AnswerRule rule) { rule_ = std::move(rule); }

void TMTCPSocketHandShake::setFailureHandler(std::function<void()> handler) { onFailed_ = std::move(handler); }

void TMTCPSocketHandShake::DeCodeHandShakeBuf(const unsigned char* bytes, unsigned int length) {
    if (bytes && length) pending_.insert(pending_.end(), bytes, bytes + length);
    size_t pos = 0;
    while (pos < pending_.size()) {
        const unsigned char* p = pending_.data() + pos;
        const size_t avail = pending_.size() - pos;
        if (std::memcmp(p, kHandshake, std::min(avail, kHandshakeLength)) != 0) {
            pos = pending_.size();  // not a handshake message: ignored
            break;
        }
        if (avail < kHandshakeLength) break;  // the rest of "handshake" is still to come
        const bool mayBeOk = (avail < 10 || p[9] == 'o') && (avail < 11 || p[10] == 'k');
        if (mayBeOk && avail < kHandshakeOkLength) break;
        if (mayBeOk) {
            std::vector<unsigned char> rest(p + kHandshakeOkLength, p + avail);
            pending_.clear();
            handShakeDone(std::move(rest));
            return;
        }
        if (avail < kChallengeLength) break;
        const int before = counter_;
        answerChallenge(p);
        if (counter_ <= before) {  // the handshake failed; the connection is gone
            pending_.clear();
            return;
        }
        pos += kChallengeLength;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
}

void TMTCPSocketHandShake::fail() {
    counter_ = 0;
    pending_.clear();
    if (onFailed_) {
        onFailed_();
    } else {
        TMTCPSocket::shared()->disconnect();
    }
}

void TMTCPSocketHandShake::answerChallenge(const unsigned char* c) {
    ++counter_;
    if (counter_ > 3) {
        fail();
        return;
    }
    unsigned char answer[kAnswerLength];
    std::memcpy(answer, kHandshake, kHandshakeLength);
    const uint32_t r1 = random_();
    const uint32_t r2 = random_();
    answer[9] = static_cast<unsigned char>(r1);
    answer[10] = static_cast<unsigned char>(r1 >> 8);
    answer[11] = static_cast<unsigned char>(r1 >> 16);
    for (int k = 0; k < 4; ++k) {
        const unsigned int number = (static_cast<unsigned int>(c[12 + 2 * k]) << 8) | c[13 + 2 * k];
        answer[12 + k] = getNum(number);
    }
    answer[16] = static_cast<unsigned char>(r2);
    answer[17] = static_cast<unsigned char>(r2 >> 8);
    TMTCPSocket::shared()->sendBytes(answer, kAnswerLength);
}

void TMTCPSocketHandShake::handShakeDone(std::vector<unsigned char> rest) {
    TMTCPSocket* socket = TMTCPSocket::shared();
    socket->setIsHandShaked(true);
    seekingFrame_ = true;
    if (auto* d = socket->getDelegate()) d->onConnected();
    counter_ = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kHandshakeDone);
    // The first game bytes may share the chunk with "handshakeok".
    if (!rest.empty() && socket->getIsHandShaked()) socket->deliverChunk(rest.data(), rest.size());
}

std::vector<unsigned char> TMTCPSocketHandShake::seekFrame(const unsigned char* bytes, size_t length) {
    // Anything before the first frame would put the frame reader out of step for the login
    // answer, in whichever read it comes.
    if (bytes && length) pending_.insert(pending_.end(), bytes, bytes + length);
    const size_t start = firstFrameStart(pending_);
    if (start > 0) {
        engine::log("TMTCPSocketHandShake: %zu bytes after handshakeok are no frame, dropped", start);
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(start));
    }
    if (pending_.size() < kFrameStartLength) return {};
    seekingFrame_ = false;
    return std::exchange(pending_, {});
}
