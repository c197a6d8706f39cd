#include "host/services/chaos/Chaos.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/Clock.h"
#include "host/services/Wire.h"
#include "host/services/chaos/Draw.h"

namespace kt::services {

namespace {

// Where a frame keeps its length: after "Start".
constexpr size_t kLengthAt = 5;
// Pushed ahead of a reply: a heartbeat's reply nobody asked for, and a code no branch knows.
constexpr const char* kUnaskedCodes[] = {"hb", "zq"};
// The login road's own requests: the logins, binding, role creation and the rename.
const std::string kLoginCodes[] = {"ul", "ua", "ud", "ui", "u0"};

bool cutsAtOnce(Chaos::Kind kind) { return kind == Chaos::Kind::CutBefore || kind == Chaos::Kind::RefuseReconnect; }

std::string seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}

}  // namespace

const std::vector<Chaos::KindName>& Chaos::kindNames() {
    static const std::vector<KindName> names = {
        {Kind::CutBefore, "cut-before", "the connection is cut as a request arrives, the request not handled"},
        {Kind::CutMidway, "cut-midway", "the request is handled, half its reply written, then the connection cut"},
        {Kind::Stall, "stall", "the reply is held past the client's wait and written later"},
        {Kind::Garbage, "garbage", "a frame of garbage instead of the reply"},
        {Kind::WrongLength, "wrong-length", "the reply's frame length is wrong by 4 bytes"},
        {Kind::Twice, "twice", "the reply is written twice"},
        {Kind::Push, "push", "a frame nobody asked for comes ahead of the reply"},
        {Kind::RefuseReconnect, "refuse-reconnect", "cut-before, and the next connection is refused"},
    };
    return names;
}

bool Chaos::kindFromName(const std::string& name, Kind& out) {
    for (const KindName& k : kindNames()) {
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

const char* Chaos::nameOf(Kind kind) {
    for (const KindName& k : kindNames())
        if (k.kind == kind) return k.name;
    return "?";
}

Chaos::Chaos(GameServer& server, uint32_t seed, double rate)
    : server_(server), seed_(seed), rate_(rate), kinds_(drawnByDefault().begin(), drawnByDefault().end()) {}

const std::vector<Chaos::Kind>& Chaos::drawnByDefault() {
    static const std::vector<Kind> kinds = {Kind::CutBefore,   Kind::CutMidway, Kind::Stall, Kind::Garbage,
                                            Kind::WrongLength, Kind::Twice,     Kind::Push,  Kind::RefuseReconnect};
    return kinds;
}

void Chaos::setKinds(std::vector<Kind> kinds) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!kinds.empty()) kinds_ = std::move(kinds);
}

void Chaos::setPlan(const Plan& plan) {
    std::lock_guard<std::mutex> lock(mu_);
    planned_ = true;
    plan_ = plan;
}

void Chaos::setFeature(const std::string& feature) {
    std::lock_guard<std::mutex> lock(mu_);
    feature_ = feature;
    requestsInFeature_ = 0;
}

void Chaos::setPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mu_);
    paused_ = paused;
}

void Chaos::setGentle(bool on, bool twice) {
    std::lock_guard<std::mutex> lock(mu_);
    gentle_ = on;
    gentleTwice_ = on && twice;
}

void Chaos::setTutorial(bool on) {
    std::lock_guard<std::mutex> lock(mu_);
    tutorial_ = on;
}

void Chaos::setLoginRoad(bool on) {
    std::lock_guard<std::mutex> lock(mu_);
    loginRoad_ = on;
}

bool Chaos::paused() const {
    std::lock_guard<std::mutex> lock(mu_);
    return paused_;
}

// A request's draw comes from the seed, the walk, the code and how many requests of that code
// the walk had sent before (over all its runs), not from the order requests arrive in: a
// reconnect's heartbeat may come a frame earlier or later than another request.
uint64_t Chaos::drawFor(const std::string& code) {
    uint64_t h = mix(seed_ ^ mix(textHash(feature_)));
    h = mix(h ^ textHash(code));
    return mix(h + static_cast<uint64_t>(++sentOf_[feature_][code]));
}

uint64_t Chaos::mix(uint64_t x) { return kt::services::draw::mix(x); }

uint64_t Chaos::textHash(const std::string& text) { return kt::services::draw::textHash(text); }

bool Chaos::draw(const std::string& code, Kind& kind) {
    // The heartbeat's time follows the reconnects, which connect in real time: it gets no
    // fault, so a seed replays the same run.
    if (code == "hb") return false;
    last_ = drawFor(code);
    ++requestsInFeature_;
    if (planned_) {
        if (fired_ || paused_ || feature_ != plan_.feature || requestsInFeature_ != plan_.nth) return false;
        fired_ = true;
        kind = plan_.kind;
        return true;
    }
    const double u = static_cast<double>(last_ >> 11) / 9007199254740992.0;
    const auto pick = static_cast<size_t>(mix(last_) % kinds_.size());
    if (paused_ || tutorial_ || u >= rate_) return false;
    if (loginRoad_ && std::find(std::begin(kLoginCodes), std::end(kLoginCodes), code) == std::end(kLoginCodes))
        return false;
    kind = kinds_[pick];
    // A login answer carries the server's time: held 17 s, it would set the client's clock
    // that far behind, and the boss windows' countdowns with it. The next kind instead.
    if (kind == Kind::Stall && (code == "ul" || code == "ua")) {
        if (kinds_.size() == 1) return false;
        kind = kinds_[(pick + 1) % kinds_.size()];
    }
    return !gentle_ || kind == Kind::Push || (gentleTwice_ && kind == Kind::Twice);
}

uint64_t Chaos::more() { return last_ = mix(last_); }

void Chaos::note(const GameFrame& request, const std::string& what) {
    lines_.push_back("chaos: fault " + std::to_string(injected_) + " in " + feature_ + ", request " +
                     std::to_string(requestsInFeature_) + " \"" + request.code + "\": " + what);
}

bool Chaos::takeRequest(const GameFrame& request) {
    std::lock_guard<std::mutex> lock(mu_);
    Kind kind;
    if (!draw(request.code, kind)) return true;
    if (!cutsAtOnce(kind)) {
        // Applied to the next answer written (this request's, unless it gets none).
        pending_ = true;
        pendingKind_ = kind;
        return true;
    }
    ++injected_;
    if (kind == Kind::RefuseReconnect) {
        refuseNext_ = true;
        note(request, "the connection is cut before the request is handled, and the next connect will be refused");
    } else {
        note(request, "the connection is cut before the request is handled");
    }
    return false;
}

void Chaos::shapeAnswer(const GameFrame& request, std::vector<Bytes>& answer, bool& cut) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!pending_) return;
    pending_ = false;
    ++injected_;
    switch (pendingKind_) {
    case Kind::CutMidway: {
        Bytes& first = answer.front();
        first.resize(first.size() / 2);
        answer.resize(1);
        cut = true;
        note(request,
             "half the reply (" + std::to_string(first.size()) + " bytes) is written, then the connection is cut");
        break;
    }
    case Kind::Stall: {
        const double due = engine::Clock::uptimeSeconds() + kStallSeconds;
        held_.push_back({request.connection, request.code, std::move(answer), due});
        answer.clear();
        note(request, "the reply is held " + seconds(kStallSeconds) + " s of game time");
        break;
    }
    case Kind::Garbage: {
        Wire junk;
        junk.raw(std::string("Strat"));
        for (int i = 0; i < 6; ++i) junk.i32(static_cast<int32_t>(more()));
        answer = {junk.bytes};
        note(request, "a frame of garbage is written instead of the reply");
        break;
    }
    case Kind::WrongLength: {
        Bytes& first = answer.front();
        const bool longer = (more() & 1) != 0;
        if (first.size() >= kLengthAt + 4) {
            const int32_t length = readInt32BE(first.data() + kLengthAt) + (longer ? 4 : -4);
            const auto u = static_cast<uint32_t>(length);
            for (int i = 0; i < 4; ++i)
                first[kLengthAt + static_cast<size_t>(i)] = static_cast<uint8_t>(u >> (24 - 8 * i));
        }
        note(request,
             std::string("the reply's frame length says 4 bytes ") + (longer ? "more" : "less") + " than it holds");
        break;
    }
    case Kind::Twice: {
        // Each segment and its copy in one write, as a server that sends a frame twice puts
        // them on the wire: apart, the walker (whose taps take no frame) could send the
        // next request of the code before the copy is read, which no player can.
        for (Bytes& segment : answer) {
            const Bytes once = segment;
            segment.insert(segment.end(), once.begin(), once.end());
        }
        note(request, "the reply is written twice");
        break;
    }
    case Kind::Push: {
        const char* code = kUnaskedCodes[more() % std::size(kUnaskedCodes)];
        answer.insert(answer.begin(), encodeReply(code, 0, Wire().i32(0).bytes));
        note(request, std::string("a frame \"") + code + "\" nobody asked for comes ahead of the reply");
        break;
    }
    case Kind::CutBefore:
    case Kind::RefuseReconnect: break;
    }
}

bool Chaos::admit(int connection) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!refuseNext_) return true;
    refuseNext_ = false;
    lines_.push_back("chaos: connection " + std::to_string(connection) + " is refused");
    return false;
}

void Chaos::onFrame(double gameSeconds) {
    std::lock_guard<std::mutex> lock(mu_);
    while (!held_.empty() && held_.front().due <= gameSeconds) {
        Held h = std::move(held_.front());
        held_.pop_front();
        lines_.push_back("chaos: the held reply \"" + h.code + "\" is written late");
        for (const Bytes& segment : h.segments) server_.sendOn(h.connection, segment);
    }
}

std::vector<std::string> Chaos::takeLines() {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
}

int Chaos::injected() const {
    std::lock_guard<std::mutex> lock(mu_);
    return injected_;
}

bool Chaos::holding() const {
    std::lock_guard<std::mutex> lock(mu_);
    return !held_.empty();
}

std::vector<std::string> Chaos::heldCodes() const {
    std::lock_guard<std::mutex> lock(mu_);
    std::vector<std::string> codes;
    for (const Held& h : held_) codes.push_back(h.code);
    return codes;
}

}  // namespace kt::services
