/*
 * Runs a TCP server on one background thread that owns the sockets, the stream reader, the
 * handshake position and the held answers. Other threads reach it in two ways: settings, counters
 * and records are shared under mu_, and anything that touches the connection is queued with
 * post(), which wakes the poll loop through a pipe. Bytes read from the client pass through
 * GameStreamReader, which yields handshake answers and frames; a frame is recorded, given to its
 * handler, and its reply is written at once or held until due. State changes notify cv_, which the
 * waiting calls sleep on. mu_ is not recursive, so helpers that lock it must be called without it.
 */
#include "host/services/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "framework/TMHandShakeRule.h"

namespace kt::services {

namespace {

constexpr char kHandshake[] = "handshake";      // 9 bytes
constexpr char kHandshakeOk[] = "handshakeok";  // 11 bytes
constexpr size_t kHandshakeLength = 9;
constexpr size_t kAnswerLength = 18;

// Compares only as many bytes as have arrived, so the partial input "Sta" still counts as a
// possible "Start" and the caller can wait for the rest instead of rejecting it.
bool isPrefixOf(const uint8_t* p, size_t n, const char* word) {
    const size_t len = std::strlen(word);
    return std::memcmp(p, word, std::min(n, len)) == 0;
}

}  // namespace

// ---- wire helpers ------------------------------------------------------------------------

int32_t readInt32BE(const uint8_t* p) {
    // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
    // shift into a signed int's sign bit.
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) |
                                uint32_t(p[3]));
}

int32_t WireReader::i32() {
    // at_ never exceeds the size, so this unsigned subtraction cannot wrap. A failed read moves
    // at_ to the end, which makes later reads fail as well; a caller can read several fields and
    // check ok() once.
    if (bytes_.size() - at_ < 4) {
        ok_ = false;
        at_ = bytes_.size();
        return 0;
    }
    const int32_t v = readInt32BE(bytes_.data() + at_);
    at_ += 4;
    return v;
}

std::string WireReader::str() {
    const int32_t n = i32();
    // The length is compared with the bytes left rather than added to at_ first, so a huge length
    // cannot overflow the sum. Negative lengths are refused before the cast to size_t would turn
    // them into large ones.
    if (!ok_ || n < 0 || static_cast<size_t>(n) > bytes_.size() - at_) {
        ok_ = false;
        at_ = bytes_.size();
        return {};
    }
    std::string out(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + n));
    at_ += static_cast<size_t>(n);
    return out;
}

Bytes toBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::string hexDump(const Bytes& b, size_t max) {
    std::string out;
    char buf[4];
    for (size_t i = 0; i < b.size() && i < max; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", b[i]);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    if (b.size() > max) out += " ...";
    return out;
}

int32_t GameFrame::firstInt() const { return payload.size() >= 4 ? readInt32BE(payload.data()) : 0; }
int32_t GameFrame::secondInt() const { return payload.size() >= 8 ? readInt32BE(payload.data() + 4) : 0; }

Bytes encodeGameFrame(const std::string& code, const Bytes& payload, int32_t version, int32_t token, int32_t reserved) {
    Wire w;
    w.raw(std::string("Start"));
    // L counts the code, the payload and the five ints after L itself (version, token, reserved,
    // c, N: 20 bytes). It leaves out "Start", L and "End", 12 bytes together. Code "ua" with an
    // 8-byte payload gives L = 30 and a frame of 42 bytes.
    w.i32(static_cast<int32_t>(payload.size() + code.size() + 20));
    w.i32(version).i32(token).i32(reserved);
    w.str(code);
    w.i32(static_cast<int32_t>(payload.size()));
    w.raw(payload);
    w.raw(std::string("End"));
    return w.bytes;
}

Bytes encodeReply(const std::string& code, int32_t status, const Bytes& body) {
    return encodeGameFrame(code, Wire().i32(status).raw(body).bytes);
}

std::vector<ReplyLayout>& replyLayouts() {
    // One list per thread: replies built on a caller's thread do not mix with those a handler
    // builds on the server thread. handleFrame empties the server thread's list before each
    // handler runs.
    thread_local std::vector<ReplyLayout> layouts;
    return layouts;
}

Bytes encodeReply(const std::string& code, int32_t status, const Wire& body) {
    // The status goes into the same Wire ahead of the body, so the marks recorded below count from
    // the start of the payload and not from the start of the body.
    const Wire payload = Wire().i32(status).raw(body);
    replyLayouts().push_back(
        {code, payload.size(), std::vector<Wire::Mark>(payload.marks.begin(), payload.marks.end())});
    return encodeGameFrame(code, payload.bytes);
}

// ---- stream reader -----------------------------------------------------------------------

void GameStreamReader::feed(const uint8_t* data, size_t n) {
    if (broken_ || n == 0) return;
    // Storage is released only when everything in it has been consumed. Otherwise the new bytes go
    // behind the unread ones and pos_ keeps marking where those begin.
    if (pos_ > 0 && pos_ == buf_.size()) {
        buf_.clear();
        pos_ = 0;
    }
    buf_.insert(buf_.end(), data, data + n);
}

void GameStreamReader::reset() {
    buf_.clear();
    pos_ = 0;
    broken_ = false;
}

// Looks at the first unread byte to tell an answer from a frame, then consumes a whole item or
// nothing: pos_ moves only once the item is complete and valid. A false return therefore leaves a
// partial item in place for the next feed().
bool GameStreamReader::next(Item& out) {
    if (broken_) return false;
    const size_t avail = buf_.size() - pos_;
    if (avail == 0) return false;
    const uint8_t* p = buf_.data() + pos_;
    // Returns true because the error is itself an item, delivered once. From then on broken_ makes
    // next() return false and feed() ignore its input until reset().
    auto fail = [&](std::string why) {
        broken_ = true;
        out = Item{};
        out.kind = Kind::Error;
        out.error = std::move(why) + " at: " + hexDump(Bytes(p, p + std::min<size_t>(avail, 40)));
        return true;
    };

    if (p[0] == 'h') {
        if (!isPrefixOf(p, avail, kHandshake)) return fail("not a handshake answer");
        if (avail < kAnswerLength) return false;
        out = Item{};
        out.kind = Kind::Answer;
        out.answer.assign(p, p + kAnswerLength);
        pos_ += kAnswerLength;
        return true;
    }
    if (p[0] != 'S') return fail("neither a frame nor a handshake answer");
    if (!isPrefixOf(p, avail, "Start")) return fail("bad start marker");
    // Five marker bytes and the four of L are needed before the length can be read.
    if (avail < 9) return false;
    const int32_t length = readInt32BE(p + 5);
    // 20 is the length of a frame with empty code and payload. The upper bound limits how much a
    // bad length could make the reader buffer, and it is checked before waiting for the rest of
    // the frame.
    if (length < 20 || length > kMaxFrameLength) return fail("bad frame length " + std::to_string(length));
    const size_t total = static_cast<size_t>(length) + 12;
    if (avail < total) return false;

    GameFrame f;
    f.length = length;
    f.version = readInt32BE(p + 9);
    f.token = readInt32BE(p + 13);
    f.reserved = readInt32BE(p + 17);
    const int32_t c = readInt32BE(p + 21);
    // Checked before c is used as an offset, so the code and the N after it stay inside the frame.
    if (c < 0 || c > length - 20) return fail("bad code length " + std::to_string(c));
    f.code.assign(reinterpret_cast<const char*>(p + 25), static_cast<size_t>(c));
    const int32_t n = readInt32BE(p + 25 + c);
    // N is redundant with L and c, and has to agree with them. With L = 30 and c = 2 it must be 8;
    // the payload then starts at offset 31 and "End" at 39, which completes the 42 bytes.
    if (n != length - c - 20) {
        return fail("payload length " + std::to_string(n) + " does not match L " + std::to_string(length));
    }
    const uint8_t* payload = p + 29 + c;
    f.payload.assign(payload, payload + n);
    if (std::memcmp(payload + n, "End", 3) != 0) return fail("bad end marker");
    pos_ += total;
    out = Item{};
    out.kind = Kind::Frame;
    out.frame = std::move(f);
    return true;
}

// ---- server ------------------------------------------------------------------------------

GameServer::GameServer() = default;

GameServer::~GameServer() { stop(); }

int GameServer::start() {
    // A second call while the server runs returns the same port and opens nothing.
    if (thread_.joinable()) return port_;
    // Non-blocking, so acceptOne returns at once if the connection a poll reported has already
    // been taken by acceptPending.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listenFd_ < 0) return 0;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 8) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return 0;
    }
    // The system's choice of port is known only after bind; getsockname wrote it into addr.
    port_ = ntohs(addr.sin_port);
    stopping_ = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        listening_ = true;
        moved();
    }
    thread_ = std::thread([this] { run(); });
    return port_;
}

void GameServer::stop() {
    if (!thread_.joinable()) return;
    // Set before the wake-up, so the thread finds the flag when its poll returns. The thread
    // closes the sockets itself at the end of run(); the pipe is closed here, after the join,
    // because the thread polls it until then.
    stopping_ = true;
    wake();
    thread_.join();
    for (int& fd : wakeFds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void GameServer::wake() {
    // Before start() there is no pipe. A queued action then stays in actions_ and runs once the
    // thread is up.
    if (wakeFds_[1] < 0) return;
    const char b = 1;
    // The result can be ignored: if the pipe is full, it already holds bytes that will wake the
    // thread.
    [[maybe_unused]] ssize_t r = ::write(wakeFds_[1], &b, 1);
}

void GameServer::post(std::function<void()> action) {
    {
        std::lock_guard<std::mutex> lock(mu_);
        actions_.push_back(std::move(action));
        ++actionsQueued_;
        moved();
    }
    wake();
}

void GameServer::moved() {
    ++changes_;
    cv_.notify_all();
}

void GameServer::answered(size_t n) {
    // Takes mu_ itself, so callers must have released it.
    if (n == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    requestsDone_ += n;
    moved();
}

int GameServer::pollTimeoutMs() const {
    constexpr int kIdleMs = 100;
    if (held_.empty()) return kIdleMs;
    const auto left = held_.front().due - std::chrono::steady_clock::now();
    // Rounded up, so the answer is due when the poll returns.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    // With 2.3 ms left the wait is 3 ms; an overdue answer gives a negative count, clamped to 0,
    // and a distant one is capped at the idle interval.
    return static_cast<int>(std::clamp<long long>(ms, 0, kIdleMs));
}

void GameServer::writeDueAnswers() {
    const auto now = std::chrono::steady_clock::now();
    while (!held_.empty() && held_.front().due <= now) {
        // Taken off the queue before it is written, so closeConn, which counts what is left in
        // held_ as done, cannot count this answer twice.
        HeldAnswer answer = std::move(held_.front());
        held_.pop_front();
        for (const Bytes& segment : answer.segments) writeSegment(segment);
        answered(1);
    }
}

void GameServer::run() {
    std::vector<uint8_t> buf(65536);
    while (!stopping_) {
        pollfd fds[3];
        int n = 0;
        fds[n++] = {wakeFds_[0], POLLIN, 0};
        // The array is packed, so the positions vary with which sockets are open; -1 means the
        // socket was not polled this round and has no revents to look at.
        const int listenAt = listenFd_ >= 0 ? n : -1;
        if (listenFd_ >= 0) fds[n++] = {listenFd_, POLLIN, 0};
        const int connAt = connFd_ >= 0 ? n : -1;
        if (connFd_ >= 0) fds[n++] = {connFd_, POLLIN, 0};
        if (::poll(fds, static_cast<nfds_t>(n), pollTimeoutMs()) < 0 && errno != EINTR) break;
        if (fds[0].revents & POLLIN) {
            // Drained before the actions are taken: an action queued after this point leaves a
            // fresh byte in the pipe, and the next poll returns at once.
            while (::read(wakeFds_[0], buf.data(), buf.size()) > 0) {
            }
        }
        for (;;) {
            std::function<void()> action;
            {
                std::lock_guard<std::mutex> lock(mu_);
                if (actions_.empty()) break;
                action = std::move(actions_.front());
                actions_.pop_front();
            }
            // A connection the client made before the action was queued is accepted
            // first, so the action reaches it.
            acceptPending();
            // Runs without mu_, because actions write segments or close the connection, and both
            // lock it. It is counted as done only after it returns, which is what flush() relies
            // on.
            action();
            std::lock_guard<std::mutex> lock(mu_);
            ++actionsDone_;
            moved();
        }
        if (stopping_) break;
        writeDueAnswers();
        // listenFd_ is tested again because an action may have closed it since the poll.
        if (listenAt >= 0 && listenFd_ >= 0 && (fds[listenAt].revents & POLLIN)) acceptOne();
        if (connAt >= 0 && connFd_ >= 0 && (fds[connAt].revents & (POLLIN | POLLHUP | POLLERR))) readConn();
    }
    closeConn();
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    std::lock_guard<std::mutex> lock(mu_);
    // Nothing will be run or answered after this, so the counts are levelled: traffic() then shows
    // no pending work, and a flush() still waiting is released.
    actionsDone_ = actionsQueued_;
    requestsDone_ = requestsIn_;
    listening_ = false;
    moved();
}

void GameServer::acceptPending() {
    while (listenFd_ >= 0) {
        pollfd p{listenFd_, POLLIN, 0};
        // A zero time-out makes this a check rather than a wait; the loop ends when no connection
        // is pending.
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
        acceptOne();
    }
}

void GameServer::acceptOne() {
    sockaddr_in peer{};
    socklen_t peerLength = sizeof peer;
    const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
    if (fd < 0) return;
    // The old connection goes first, with its held answers and counts, before any state is set up
    // for the new one.
    closeConn();
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Bounds a blocking send to two seconds, so a client that stops reading cannot hold the server
    // thread forever.
    timeval tv{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    connFd_ = fd;
    // Drops any half-received item and any error left from the previous connection; otherwise the
    // new client's first bytes would be read as their continuation.
    reader_.reset();
    challengeIndex_ = 0;
    awaitingAnswer_ = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        connNumber_ = ++connections_;
        connected_ = true;
        peerPort_ = ntohs(peer.sin_port);
        bytesIn_ = bytesOut_ = 0;
        // Set with the peer's port, so no reading finds the connection accepted and the
        // handshake not yet owed.
        handshakeOwed_ = mode_ != Handshake::Manual;
        moved();
    }
    // Asked after the counts are updated, so a connection turned away here still has its number
    // and shows in connectionCount(). closeConn then clears the owed handshake.
    if (Tamper* tamper = tamper_.load(); tamper && !tamper->admit(connNumber_)) {
        closeConn();
        return;
    }
    beginHandshake();
}

void GameServer::closeConn() {
    // Makes repeated calls harmless, so held answers are not counted as dropped twice.
    if (connFd_ < 0) return;
    ::shutdown(connFd_, SHUT_RDWR);
    ::close(connFd_);
    connFd_ = -1;
    awaitingAnswer_ = false;
    // The answers it was owed go with it.
    const size_t dropped = held_.size();
    held_.clear();
    std::lock_guard<std::mutex> lock(mu_);
    requestsDone_ += dropped;
    connected_ = false;
    handshakeOwed_ = false;
    moved();
}

void GameServer::readConn() {
    uint8_t buf[16384];
    const ssize_t got = ::recv(connFd_, buf, sizeof buf, 0);
    if (got <= 0) {
        // An interrupted or empty read is no close. End of stream and other errors are counted in
        // clientCloses_, which closes made by the server itself do not touch.
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
        closeConn();
        std::lock_guard<std::mutex> lock(mu_);
        ++clientCloses_;
        moved();
        return;
    }
    // Counted once the requests in them are handled, so the count never runs ahead of the
    // requests it holds.
    struct CountRead {
        GameServer* server;
        size_t n;
        // Runs when readConn returns, after the loop below has handled the items. It locks mu_, so
        // no lock may still be held at the end of the function.
        ~CountRead() {
            std::lock_guard<std::mutex> lock(server->mu_);
            server->bytesIn_ += n;
            server->moved();
        }
    } countRead{this, static_cast<size_t>(got)};
    reader_.feed(buf, static_cast<size_t>(got));
    GameStreamReader::Item item;
    // connFd_ is tested each time because handling an item can close the connection; items still
    // buffered are then left unhandled.
    while (connFd_ >= 0 && reader_.next(item)) {
        switch (item.kind) {
        case GameStreamReader::Kind::Answer: handleAnswer(item.answer); break;
        case GameStreamReader::Kind::Frame: handleFrame(std::move(item.frame)); break;
        case GameStreamReader::Kind::Error: {
            std::lock_guard<std::mutex> lock(mu_);
            // The connection stays open after a bad item, but the reader is broken, so later bytes
            // are read and counted without being parsed.
            errors_.push_back(item.error);
            cv_.notify_all();
            break;
        }
        }
    }
}

void GameServer::beginHandshake() {
    Handshake mode;
    bool noChallenges;
    std::chrono::milliseconds hold;
    {
        std::lock_guard<std::mutex> lock(mu_);
        mode = mode_;
        noChallenges = challenges_.empty();
        hold = handshakeHold_;
    }
    if (mode == Handshake::Manual) return;
    // Sleeps without mu_, so other threads can still use the settings and records. Actions queued
    // meanwhile wait until the hold is over.
    if (hold.count() > 0) std::this_thread::sleep_for(hold);
    if (mode == Handshake::Accept && noChallenges) {
        sendOk();
        return;
    }
    challengeIndex_ = 0;
    sendNextChallengeOrOk();
}

void GameServer::sendNextChallengeOrOk() {
    Handshake mode;
    Challenge next{1, 2, 3, 4};
    bool done = false;
    {
        std::lock_guard<std::mutex> lock(mu_);
        mode = mode_;
        if (mode == Handshake::Refuse) {
            // Refuse goes round the list without end: with two challenges the indexes 0, 1, 2, 3
            // pick 0, 1, 0, 1. With an empty list the default {1, 2, 3, 4} is sent each time.
            if (!challenges_.empty()) next = challenges_[challengeIndex_ % challenges_.size()];
        } else if (challengeIndex_ < challenges_.size()) {
            next = challenges_[challengeIndex_];
        } else {
            done = true;
        }
    }
    if (mode == Handshake::Manual) return;
    if (done) {
        sendOk();
        return;
    }
    ++challengeIndex_;
    // Recorded before the write, so the answer is checked against the challenge that was really
    // sent even if setChallenges replaces the list meanwhile.
    outstanding_ = next;
    awaitingAnswer_ = true;
    {
        // Counted before the write, so a client that reacts at once finds it counted.
        std::lock_guard<std::mutex> lock(mu_);
        ++challengesSent_;
        cv_.notify_all();
    }
    writeSegment(challengeBytes(next));
}

void GameServer::sendOk() {
    {
        std::lock_guard<std::mutex> lock(mu_);
        ++oksSent_;
        cv_.notify_all();
    }
    writeSegment(handshakeOkBytes());
}

void GameServer::handleAnswer(const Bytes& answer) {
    bool wrong = false;
    bool closeOnWrong;
    Handshake mode;
    {
        std::lock_guard<std::mutex> lock(mu_);
        mode = mode_;
        closeOnWrong = closeOnWrongAnswer_;
        // An answer that arrives while no challenge is outstanding is wrong whatever it contains.
        // In Manual mode answers are recorded but not judged.
        if (mode != Handshake::Manual) wrong = !awaitingAnswer_ || !answerMatches(answer, outstanding_);
        answers_.push_back(answer);
        if (wrong) ++wrongAnswers_;
        cv_.notify_all();
    }
    if (mode == Handshake::Manual) return;
    if (wrong) {
        if (closeOnWrong) closeConn();
        // When wrong answers are tolerated, awaitingAnswer_ is left as it was, so the client may
        // answer the same challenge again.
        return;
    }
    awaitingAnswer_ = false;
    sendNextChallengeOrOk();
}

void GameServer::handleFrame(GameFrame frame) {
    frame.connection = connNumber_;
    frame.receivedAt = std::chrono::steady_clock::now();
    Handler handler;
    std::chrono::milliseconds delay;
    {
        std::lock_guard<std::mutex> lock(mu_);
        auto it = handlers_.find(frame.code);
        // Copied under the lock and called after it is released, so a handler may itself use the
        // server's locking methods, such as onCode or frames().
        handler = it != handlers_.end() ? it->second : defaultHandler_;
        // Recorded before the handler runs, so waitForFrames can return before the reply is
        // written. The unanswered figure of traffic() covers that gap.
        frames_.push_back(frame);
        ++framesByCode_[frame.code];
        ++requestsIn_;
        delay = answerDelay_;
        moved();
    }
    Tamper* tamper = tamper_.load();
    if (tamper && !tamper->takeRequest(frame)) {
        // The request will get no answer, so it is counted as done; otherwise it would show as
        // unanswered for the rest of the run.
        answered(1);
        closeConn();
        return;
    }
    std::vector<Bytes> answer;
    replyLayouts().clear();
    if (handler) answer = handler(frame);
    // Kept before the tamper can change the segments, since lastBuilt reports the unaltered
    // payload.
    keepBuilt(answer);
    bool cut = false;
    if (tamper && !answer.empty()) tamper->shapeAnswer(frame, answer, cut);
    if (cut) {
        // A cut answer is written at once, whatever the answer delay, because the connection
        // closes right after it.
        for (const Bytes& segment : answer) writeSegment(segment);
        answered(1);
        closeConn();
        return;
    }
    if (!answer.empty() && delay.count() > 0) {
        // The delay runs from receivedAt, so the handler's own time is part of it: with 200 ms set
        // and a handler that took 50 ms, about 150 ms remain. The request stays unanswered until
        // writeDueAnswers writes this or closeConn drops it.
        held_.push_back({frame.receivedAt + delay, std::move(answer)});
        return;
    }
    for (const Bytes& segment : answer) writeSegment(segment);
    // A request without a handler, or whose handler returned nothing, also counts as done here.
    answered(1);
}

// Loops because send may take only part of the data. A failed send, the time-out included, ends
// the loop and gives false; the descriptor is left open. mu_ is held only between sends, never
// during one.
bool GameServer::writeAll(const uint8_t* p, size_t n) {
    bool first = true;
    while (n > 0 && connFd_ >= 0) {
        // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising
        // SIGPIPE, which by default ends the process.
        const ssize_t sent = ::send(connFd_, p, n, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            break;
        }
        p += sent;
        n -= static_cast<size_t>(sent);
        // Counted as each part goes out: a write larger than the client takes in between two
        // frames shows its progress to whoever waits for it.
        std::lock_guard<std::mutex> lock(mu_);
        bytesOut_ += static_cast<uint64_t>(sent);
        // The first bytes written, whatever they are, settle the handshake the server owed.
        if (first) handshakeOwed_ = false;
        first = false;
        moved();
    }
    std::lock_guard<std::mutex> lock(mu_);
    moved();
    return n == 0;
}

void GameServer::writeSegment(const Bytes& b) {
    // Without a connection the bytes are dropped silently; pushes and raw writes rely on this when
    // no client is there.
    if (connFd_ < 0 || b.empty()) return;
    writeAll(b.data(), b.size());
    std::chrono::milliseconds pause;
    {
        std::lock_guard<std::mutex> lock(mu_);
        pause = segmentPause_;
    }
    // The pause blocks the server thread, so reads, actions and held answers wait too. At the
    // default 30 ms, an answer of five segments takes at least 150 ms.
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
}

// ---- configuration -------------------------------------------------------------------------

void GameServer::setHandshakeHold(std::chrono::milliseconds hold) {
    std::lock_guard<std::mutex> lock(mu_);
    handshakeHold_ = hold;
}

void GameServer::keepBuilt(const std::vector<Bytes>& answer) {
    for (const Bytes& segment : answer) {
        // A new reader for each segment: a segment may hold several frames, but a frame split
        // across segments is not recorded. Reading stops at the first thing that is not a frame.
        GameStreamReader frames;
        frames.feed(segment.data(), segment.size());
        GameStreamReader::Item item;
        while (frames.next(item)) {
            if (item.kind != GameStreamReader::Kind::Frame) break;
            std::lock_guard<std::mutex> lock(mu_);
            lastBuilt_[item.frame.code] = std::move(item.frame.payload);
        }
    }
}

Bytes GameServer::lastBuilt(const std::string& code) const {
    std::lock_guard<std::mutex> lock(mu_);
    const auto it = lastBuilt_.find(code);
    return it == lastBuilt_.end() ? Bytes() : it->second;
}

void GameServer::setHandshake(Handshake mode) {
    std::lock_guard<std::mutex> lock(mu_);
    mode_ = mode;
}

void GameServer::setChallenges(std::vector<Challenge> challenges) {
    std::lock_guard<std::mutex> lock(mu_);
    challenges_ = std::move(challenges);
}

void GameServer::setCloseOnWrongAnswer(bool on) {
    std::lock_guard<std::mutex> lock(mu_);
    closeOnWrongAnswer_ = on;
}

Bytes GameServer::challengeBytes(const Challenge& c) {
    Wire w;
    w.raw(std::string(kHandshake));
    w.u8(0x01).u8(0x02).u8(0x03);  // filler, never "ok"
    // The cast keeps the 16 bits as they are: 65535 becomes -1 and is written as FF FF.
    for (uint16_t n : c) w.i16(static_cast<int16_t>(n));
    return w.bytes;
}

Bytes GameServer::handshakeOkBytes() { return toBytes(kHandshakeOk); }

bool GameServer::answerMatches(const Bytes& answer, const Challenge& c) {
    if (answer.size() != kAnswerLength) return false;
    if (std::memcmp(answer.data(), kHandshake, kHandshakeLength) != 0) return false;
    for (size_t k = 0; k < 4; ++k) {
        // One byte is compared per number, at offsets 12 to 15. The bytes at 9 to 11 and 16 to 17
        // are not looked at.
        if (answer[12 + k] != kt::handshake::placeholderAnswer(c[k])) return false;
    }
    return true;
}

void GameServer::onCode(const std::string& code, Handler handler) {
    std::lock_guard<std::mutex> lock(mu_);
    // Replaces any earlier handler for the code. An empty handler stored here still hides the
    // default one, so the code then gets no answer.
    handlers_[code] = std::move(handler);
}

void GameServer::replyTo(const std::string& code, int32_t status, const Bytes& body) {
    // Built once, on the caller's thread, and sent unchanged for each request. This overload of
    // encodeReply takes plain bytes and records no layout in replyLayouts().
    Bytes reply = encodeReply(code, status, body);
    onCode(code, [reply](const GameFrame&) { return std::vector<Bytes>{reply}; });
}

void GameServer::setDefaultHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(mu_);
    defaultHandler_ = std::move(handler);
}

void GameServer::setSegmentPause(std::chrono::milliseconds pause) {
    std::lock_guard<std::mutex> lock(mu_);
    segmentPause_ = pause;
}

void GameServer::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard<std::mutex> lock(mu_);
    // Negative delays become 0. Answers already held keep the due time they were given.
    answerDelay_ = std::max(delay, std::chrono::milliseconds(0));
}

// ---- actions -------------------------------------------------------------------------------

void GameServer::push(const std::string& code, const Bytes& payload) {
    Bytes frame = encodeGameFrame(code, payload);
    post([this, frame] { writeSegment(frame); });
}

void GameServer::pushReply(const std::string& code, int32_t status, const Bytes& body) {
    Bytes frame = encodeReply(code, status, body);
    post([this, frame, code, status, body] {
        // Called even if no client is connected, in which case the write after it does nothing.
        if (pushWatcher_) pushWatcher_(code, status, body);
        writeSegment(frame);
    });
}

void GameServer::pushMade(std::function<Bytes()> make) {
    // make() is evaluated before writeSegment tests the connection, so its side effects happen
    // with or without a client.
    post([this, make = std::move(make)] { writeSegment(make()); });
}

void GameServer::sendRaw(const Bytes& bytes, std::vector<size_t> splitAt) {
    post([this, bytes, splits = std::move(splitAt)] {
        size_t from = 0;
        for (size_t at : splits) {
            // Offsets past the end are clamped, and those that do not advance are skipped, so no
            // empty piece is written. Ten bytes with splits {3, 7} go out as 0-3, 3-7 and 7-10;
            // {7, 3} gives 0-7 and 7-10.
            at = std::min(at, bytes.size());
            if (at <= from) continue;
            writeSegment(Bytes(bytes.begin() + from, bytes.begin() + at));
            from = at;
        }
        if (from < bytes.size()) writeSegment(Bytes(bytes.begin() + from, bytes.end()));
    });
}

void GameServer::dropConnection() {
    post([this] { closeConn(); });
}

void GameServer::sendOn(int connection, const Bytes& bytes) {
    post([this, connection, bytes] {
        // Tested when the action runs, not when it is queued, since a new client may have replaced
        // the connection in between.
        if (connFd_ >= 0 && connNumber_ == connection) writeSegment(bytes);
    });
}

void GameServer::stopListening() {
    post([this] {
        // Closed on the server thread, which is the one that polls and accepts on it. A connection
        // already accepted is not affected.
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        std::lock_guard<std::mutex> lock(mu_);
        listening_ = false;
        moved();
    });
}

bool GameServer::flush(std::chrono::milliseconds timeout) {
    uint64_t mine;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // Counts the empty action posted below. If another thread posts in between, that action
        // takes this number instead, but the ones queued before the call still have lower numbers
        // and run first. Must not be called on the server thread, which would be waiting for
        // itself until the time-out. Held answers are not waited for.
        mine = actionsQueued_ + 1;
    }
    post([] {});
    std::unique_lock<std::mutex> lock(mu_);
    return cv_.wait_for(lock, timeout, [&] { return actionsDone_ >= mine; });
}

// ---- records -------------------------------------------------------------------------------

template <class Pred>
bool GameServer::waitFor(std::chrono::milliseconds timeout, Pred pred) const {
    std::unique_lock<std::mutex> lock(mu_);
    // pred runs with mu_ held, so it must read the fields directly; calling a locking accessor
    // such as frameCount() there would deadlock. At the time-out the result is whatever pred gives
    // then.
    return cv_.wait_for(lock, timeout, pred);
}

std::vector<GameFrame> GameServer::frames() const {
    std::lock_guard<std::mutex> lock(mu_);
    return frames_;
}

std::vector<GameFrame> GameServer::framesOf(const std::string& code) const {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<GameFrame> out;
    for (const auto& f : frames_) {
        if (f.code == code) out.push_back(f);
    }
    return out;
}

size_t GameServer::frameCountOf(const std::string& code) const {
    std::lock_guard<std::mutex> lock(mu_);
    const auto it = framesByCode_.find(code);
    return it == framesByCode_.end() ? 0 : it->second;
}

size_t GameServer::frameCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return frames_.size();
}

bool GameServer::waitForFrames(size_t n, std::chrono::milliseconds timeout) const {
    // Counts from the last clearRecords(), not from the start of the server.
    return waitFor(timeout, [&] { return frames_.size() >= n; });
}

std::vector<Bytes> GameServer::answers() const {
    std::lock_guard<std::mutex> lock(mu_);
    return answers_;
}

size_t GameServer::answerCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return answers_.size();
}

size_t GameServer::wrongAnswerCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return wrongAnswers_;
}

bool GameServer::waitForAnswers(size_t n, std::chrono::milliseconds timeout) const {
    return waitFor(timeout, [&] { return answers_.size() >= n; });
}

int GameServer::challengesSent() const {
    std::lock_guard<std::mutex> lock(mu_);
    return challengesSent_;
}

int GameServer::handshakeOksSent() const {
    std::lock_guard<std::mutex> lock(mu_);
    return oksSent_;
}

int GameServer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return connections_;
}

int GameServer::clientCloseCount() const {
    std::lock_guard<std::mutex> lock(mu_);
    return clientCloses_;
}

bool GameServer::waitForConnections(int n, std::chrono::milliseconds timeout) const {
    return waitFor(timeout, [&] { return connections_ >= n; });
}

bool GameServer::waitForClientCloses(int n, std::chrono::milliseconds timeout) const {
    return waitFor(timeout, [&] { return clientCloses_ >= n; });
}

bool GameServer::hasConnection() const {
    std::lock_guard<std::mutex> lock(mu_);
    return connected_;
}

std::vector<std::string> GameServer::protocolErrors() const {
    std::lock_guard<std::mutex> lock(mu_);
    return errors_;
}

GameServer::Traffic GameServer::traffic() const {
    // All the figures are taken under one lock, so they describe a single moment and the
    // subtractions below use matching pairs.
    std::lock_guard<std::mutex> lock(mu_);
    Traffic t;
    t.changes = changes_;
    t.connections = connections_;
    t.peerPort = peerPort_;
    t.open = connected_;
    t.listening = listening_;
    t.received = bytesIn_;
    t.sent = bytesOut_;
    t.unanswered = static_cast<size_t>(requestsIn_ - requestsDone_);
    t.handshakeOwed = handshakeOwed_;
    t.actions = static_cast<size_t>(actionsQueued_ - actionsDone_);
    return t;
}

bool GameServer::waitForTraffic(uint64_t changes, std::chrono::milliseconds timeout) const {
    // Compares with the count the caller read earlier, so a change made between traffic() and this
    // call is not missed: the wait then ends at once.
    return waitFor(timeout, [&] { return changes_ != changes; });
}

void GameServer::clearRecords() {
    std::lock_guard<std::mutex> lock(mu_);
    // Both are cleared under one lock so frameCountOf keeps agreeing with framesOf. The counts of
    // connections, closes, challenges and oks stay, as do the traffic figures and lastBuilt_.
    frames_.clear();
    framesByCode_.clear();
    answers_.clear();
    wrongAnswers_ = 0;
    errors_.clear();
}

}  // namespace kt::services
