#include "Classes/net/ReturnCommandData.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/data/KTStatic.h"
#include "Classes/net/KTControllerCodes.h"
#include "Classes/net/KTNetShell.h"
#include "Classes/net/KTServer.h"
#include "engine/Log.h"
#include "framework/TMStream.h"

namespace {

constexpr const char* kFirstGroup[] = {"er", "hb", "uk", "ul", "ua"};
constexpr const char* kMainChain[] = {
    "ip", "hm", "im", "om", "hu", "iu", "hg", "ha", "pp", "cl", "gl", "kt", "ks", "gr", "sc", "ct", "ho", "hn",
    "hq", "hr", "hv", "xa", "xc", "xd", "bu", "po", "pu", "sr", "tt", "cb", "te", "tl", "fl", "fm", "fc", "fs",
    "ms", "ff", "bg", "f0", "f1", "f2", "ml", "m0", "md", "mi", "mr", "ic", "uc", "bc", "xl", "xb", "uv", "ie",
    "ui", "tb", "ib", "ur", "ht", "hh", "pb", "un", "ma", "r0", "c0", "ub", "rs", "p0", "gc", "eg", "es", "gs",
    "xx", "xe", "hs", "hd", "cp", "cc", "cf", "cz", "hc", "cx", "cy", "al", "aa", "ab", "cr", "ac", "ad", "ae",
    "ah", "af", "ag", "ao", "a3", "ew", "ig", "da", "db", "eq", "lc", "xm", "lt", "lw", "lp", "lv", "jd", "xn",
    "ll", "a8", "ls", "le", "ln", "je", "ja", "jl", "lq", "jr", "l4", "lr", "lg", "ly", "lx", "lu", "u0", "lm",
    "jm", "qs", "qr", "ld", "ap", "aq", "lf", "l8", "lk", "lj", "lz", "lh", "l0", "lo", "lb", "ps", "l#", "rc",
    "ra", "rb", "l3", "rd", "re", "rn", "ro", "xo", "va", "vb", "vc", "vd", "ve", "rk", "rl", "rp", "rq", "av",
    "yo", "ya", "yd", "yc", "yb", "yj", "yp", "yl", "yi", "yf", "ym", "yn", "ye", "yk", "yy", "yq", "yg", "yh",
    "yr", "io", "in", "iq", "wa", "wc", "we", "wb", "wd", "wf", "ze", "zb", "za", "zc", "zf", "zd", "he", "1a",
    "1b", "1d", "1e", "1f", "1g", "1h", "1i", "1j", "2a", "2b", "2c", "hw", "hx", "ud", "an", "if", "ii", "ik",
    "hk", "ij", "hz", "ys", "yt", "ca", "cd", "wg", "uf", "ug", "ar", "as", "at", "i0", "pc", "3a", "3b", "3c",
    "3d", "3e", "3f", "3g", "4a", "4b", "4c", "4d", "4e", "hj", "hy", "5a", "5b", "5c", "5d", "5e", "5f", "5g",
    "5h", "5i", "5j", "5z", "xp", "hf", "5k", "5l", "5m", "5n", "5o", "5p", "5q", "5r", "5s", "5t", "hi"};
static_assert(std::size(kFirstGroup) + 2 + std::size(kMainChain) == ReturnCommandData::kRouteCount);

constexpr char kLoginLostText[] = "身份验证失败，请重新登录";

constexpr const char* kBossCodes[] = {"aw", "ai", "aj", "ak", "am", "ce"};
constexpr const char* kGemCodes[] = {"ob", "oc", "oi", "or", "od", "oe", "of", "og"};
constexpr const char* kContestCodes[] = {"em", "eb", "el", "et", "en", "eo", "ec", "ep"};

constexpr std::array<KTRouteCode, ReturnCommandData::kRouteCount> kOrder = [] {
    std::array<KTRouteCode, ReturnCommandData::kRouteCount> order{};
    size_t n = 0;
    for (const char* c : kFirstGroup) order[n++] = {c, KTRouteGroup::First};
    order[n++] = {"hp", KTRouteGroup::Hp};
    order[n++] = {"up", KTRouteGroup::Up};
    for (const char* c : kMainChain) order[n++] = {c, KTRouteGroup::Chain};
    return order;
}();

// Codes are looked up in a grid over the few bytes the game's codes are made of (the table's
// and the controllers'), so the tables hold about a thousand slots and are made at build
// time, instead of one slot per possible two-byte code filled at the first use.
constexpr std::array<uint8_t, 256> kColumn = [] {
    bool used[256] = {};
    auto mark = [&](const char* c) {
        used[static_cast<unsigned char>(c[0])] = true;
        used[static_cast<unsigned char>(c[1])] = true;
    };
    for (const KTRouteCode& r : kOrder) mark(r.code);
    for (const char* c : kBossCodes) mark(c);
    for (const char* c : kGemCodes) mark(c);
    for (const char* c : kContestCodes) mark(c);
    std::array<uint8_t, 256> column{};
    uint8_t n = 0;
    for (size_t b = 1; b < 256; ++b)
        if (used[b]) column[b] = ++n;
    return column;
}();
constexpr size_t kSide = *std::max_element(kColumn.begin(), kColumn.end());
constexpr size_t kSlots = kSide * kSide;

// The grid slot of a two-character code whose bytes both lie on the grid; -1 for any other
// code, which no route and no reader bit holds.
constexpr int slotOf(const char* code) {
    if (!code || !code[0] || !code[1] || code[2]) return -1;
    const unsigned a = kColumn[static_cast<unsigned char>(code[0])];
    const unsigned b = kColumn[static_cast<unsigned char>(code[1])];
    if (a == 0 || b == 0) return -1;
    return static_cast<int>((a - 1) * kSide + (b - 1));
}

constexpr std::array<int16_t, kSlots> kPosition = [] {
    std::array<int16_t, kSlots> position{};
    for (int16_t& p : position) p = -1;
    for (size_t i = 0; i < kOrder.size(); ++i)
        position[static_cast<size_t>(slotOf(kOrder[i].code))] = static_cast<int16_t>(i);
    return position;
}();

int positionOf(const char* code) {
    const int slot = slotOf(code);
    return slot < 0 ? -1 : kPosition[static_cast<size_t>(slot)];
}

struct Routes {
    // What runs for each code: a branch kept in place in `inPlace` (a first registration,
    // as every feature's is, costs no allocation) or one held in `replaced`.
    std::array<const KTReplyBranch*, ReturnCommandData::kRouteCount> branches{};
    std::array<KTReplyBranch, ReturnCommandData::kRouteCount> inPlace{};
    std::array<std::shared_ptr<const KTReplyBranch>, ReturnCommandData::kRouteCount> replaced{};
    // Branches replaced while a reply is being dispatched, kept until it is done, so a
    // branch that replaces itself stays alive without each reply holding a reference: the
    // held ones, and the slots of `inPlace` to empty then.
    std::vector<std::shared_ptr<const KTReplyBranch>> retired;
    std::vector<size_t> retiredInPlace;
    int dispatching = 0;
    // Whether retired or retiredReaders holds anything.
    bool anyRetired = false;
    // The controllers' readers, kept the same way as the branches.
    std::array<std::shared_ptr<const KTReplyReader>, 3> readers{};
    // The codes each reader acts on; none: every code.
    // Kept in place, so the first-byte test of every reply reads no memory elsewhere.
    std::array<std::optional<KTControllerCodes>, 3> readerCodes{};
    // Whether the reader in the slot has had its first reply.
    std::array<bool, 3> readerCalled{};
    // For each code on the grid, a bit for each reader whose codes hold it; and whether
    // every reader there is has codes and has had its first reply, so that a code on the
    // grid no reader holds passes none of them.
    std::array<uint8_t, kSlots> readerBits{};
    bool readersSettled = true;
    std::vector<std::shared_ptr<const KTReplyReader>> retiredReaders;
    bool installed = false;

    Routes() {
        // The two branches of the first group that belong to the frame itself.
        set("er", [](const KTReply&) { KTNetShell::current()->closeAllWaits(); });
        set("hb", [](const KTReply&) { KTNetShell::current()->closeWait("hb"); });
    }
    void set(const char* code, KTReplyBranch branch) {
        const auto i = static_cast<size_t>(positionOf(code));
        // A slot in place is empty only when nothing it held can be running.
        if (!branches[i] && !inPlace[i]) {
            inPlace[i] = std::move(branch);
            branches[i] = inPlace[i] ? &inPlace[i] : nullptr;
            return;
        }
        retire(i);
        if (branch) {
            replaced[i] = std::make_shared<const KTReplyBranch>(std::move(branch));
            branches[i] = replaced[i].get();
        }
    }
    void retire(size_t i) {
        if (branches[i] == &inPlace[i]) {
            if (dispatching > 0) {
                retiredInPlace.push_back(i);
                anyRetired = true;
            } else {
                inPlace[i] = nullptr;
            }
        } else if (replaced[i]) {
            if (dispatching > 0) {
                retired.push_back(std::move(replaced[i]));
                anyRetired = true;
            }
            replaced[i].reset();
        }
        branches[i] = nullptr;
    }
};

// Marks a branch as running; the outermost one done drops the branches retired meanwhile.
class Dispatching {
public:
    explicit Dispatching(Routes& r) : r_(r) { ++r_.dispatching; }
    ~Dispatching() {
        if (--r_.dispatching == 0 && r_.anyRetired) dropRetired();
    }
    Dispatching(const Dispatching&) = delete;
    Dispatching& operator=(const Dispatching&) = delete;

private:
    void dropRetired() {
        r_.anyRetired = false;
        r_.retired.clear();
        for (size_t i : r_.retiredInPlace) {
            if (r_.branches[i] != &r_.inPlace[i]) r_.inPlace[i] = nullptr;
        }
        r_.retiredInPlace.clear();
        r_.retiredReaders.clear();
    }
    Routes& r_;
};

// Made on first use and kept for the run, like the models its branches reach.
Routes* gRoutes = nullptr;
[[gnu::noinline]] Routes& makeRoutes() {
    gRoutes = new Routes();
    return *gRoutes;
}
// Every reply asks: the made table costs one load.
inline Routes& routes() { return gRoutes ? *gRoutes : makeRoutes(); }

void settleReaders(Routes& r) {
    r.readersSettled = true;
    for (size_t k = 0; k < r.readers.size(); ++k) {
        if (r.readers[k] && !(r.readerCodes[k] && r.readerCalled[k])) r.readersSettled = false;
    }
}

// Sets or clears the reader's bit for its codes on the grid; the others are tested by the
// reader's codes themselves.
void markReaderCodes(Routes& r, size_t k, bool on) {
    if (!r.readerCodes[k]) return;
    const auto bit = static_cast<uint8_t>(1u << k);
    for (const std::string& c : r.readerCodes[k]->codes()) {
        const int slot = slotOf(c.c_str());
        if (slot < 0) continue;
        uint8_t& bits = r.readerBits[static_cast<size_t>(slot)];
        bits = static_cast<uint8_t>(on ? bits | bit : bits & ~bit);
    }
}

}  // namespace

const std::array<KTRouteCode, ReturnCommandData::kRouteCount>& ReturnCommandData::routeOrder() { return kOrder; }

int ReturnCommandData::routeIndex(const char* code) { return positionOf(code); }

bool ReturnCommandData::registerBranch(const char* code, KTReplyBranch branch) {
    const int i = routeIndex(code);
    if (i < 0) {
        engine::log("ReturnCommandData: %s is not a dispatcher code", code ? code : "");
        return false;
    }
    if (routes().branches[static_cast<size_t>(i)]) {
        engine::log("ReturnCommandData: %s has a branch already", code);
        return false;
    }
    routes().set(code, std::move(branch));
    return true;
}

bool ReturnCommandData::registerBranch(std::initializer_list<const char*> codes, const KTReplyBranch& branch) {
    bool all = true;
    for (const char* c : codes) all = registerBranch(c, branch) && all;
    return all;
}

KTReplyBranch ReturnCommandData::replaceBranch(const char* code, KTReplyBranch branch) {
    const int i = routeIndex(code);
    if (i < 0) return {};
    const KTReplyBranch* current = routes().branches[static_cast<size_t>(i)];
    KTReplyBranch old = current ? *current : KTReplyBranch{};
    routes().set(code, std::move(branch));
    return old;
}

bool ReturnCommandData::hasBranch(const char* code) {
    const int i = routeIndex(code);
    return i >= 0 && routes().branches[static_cast<size_t>(i)] != nullptr;
}

namespace {
constinit ReturnCommandData::FeatureInstaller gFeatureInstaller = nullptr;
}

void ReturnCommandData::setFeatureInstaller(FeatureInstaller installer) { gFeatureInstaller = installer; }

void ReturnCommandData::installRoutes() {
    Routes& r = routes();
    if (r.installed) return;
    r.installed = true;
    if (gFeatureInstaller) gFeatureInstaller();
}

KTReplyReader ReturnCommandData::setReplyReader(KTReplyController controller, KTReplyReader reader) {
    Routes& r = routes();
    auto& slot = r.readers[static_cast<size_t>(controller)];
    KTReplyReader previous = slot ? *slot : KTReplyReader();
    if (r.dispatching > 0 && slot) {
        r.retiredReaders.push_back(std::move(slot));
        r.anyRetired = true;
    }
    slot = reader ? std::make_shared<const KTReplyReader>(std::move(reader)) : nullptr;
    markReaderCodes(r, static_cast<size_t>(controller), false);
    r.readerCodes[static_cast<size_t>(controller)].reset();
    r.readerCalled[static_cast<size_t>(controller)] = false;
    settleReaders(r);
    return previous;
}

KTReplyReader ReturnCommandData::setReplyReader(KTReplyController controller, KTReplyReader reader,
                                                std::span<const char* const> codes) {
    KTReplyReader previous = setReplyReader(controller, std::move(reader));
    Routes& r = routes();
    r.readerCodes[static_cast<size_t>(controller)].emplace("", codes);
    markReaderCodes(r, static_cast<size_t>(controller), true);
    return previous;
}

const std::vector<const char*>& ReturnCommandData::controllerCodes(KTReplyController controller) {
    static const std::vector<const char*> boss(std::begin(kBossCodes), std::end(kBossCodes));
    static const std::vector<const char*> gems(std::begin(kGemCodes), std::end(kGemCodes));
    static const std::vector<const char*> contest(std::begin(kContestCodes), std::end(kContestCodes));
    switch (controller) {
    case KTReplyController::WorldBoss: return boss;
    case KTReplyController::Gems: return gems;
    case KTReplyController::Contest: break;
    }
    return contest;
}

namespace {

// Off the path of every reply, so that path keeps few registers to save.
[[gnu::noinline]] void loseLogin() {
    KTNetShell* shell = KTNetShell::current();
    shell->closeAllWaits();
    shell->endTutorial();
    shell->setShowDisconnectAlertFlag(0);
    shell->returnToLogin();
    shell->toast(kLoginLostText);
}

[[gnu::noinline]] void handOff(Routes& r, const char* code, int status, TMInputStream* stream, unsigned int bodyStart) {
    for (size_t k = 0; k < r.readers.size(); ++k) {
        const KTReplyReader* reader = r.readers[k].get();
        if (!reader) continue;
        const std::optional<KTControllerCodes>& codes = r.readerCodes[k];
        if (codes && r.readerCalled[k] && !codes->owns(code)) continue;
        if (!r.readerCalled[k]) {
            r.readerCalled[k] = true;
            settleReaders(r);
        }
        if (stream->getIndex() != bodyStart) stream->seek(bodyStart);
        (*reader)(code, status, stream);
    }
}

}  // namespace

void ReturnCommandData::returnCommandData(TMInputStream* stream, const char* code) {
    if (!code) code = "";
    if (!stream) {
        // Branches and controllers always get a stream, even for a frame without one.
        const engine::RefPtr<TMInputStream> empty = engine::adopt(new TMInputStream());
        returnCommandData(empty.get(), code);
        return;
    }
    Routes& r = routes();
    if (!r.installed) installRoutes();
    if (engine::logIsOn()) engine::log("得到指令id = %s", code);

    int status = kStatusMissing;
    if (stream->getRemain() >= 4) {
        // Read where it lies: every reply has one.
        const unsigned int at = stream->getIndex();
        const unsigned char* p = stream->getBytes() + at;
        status = static_cast<int>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
        stream->seek(at + 4);
    } else {
        stream->seek(stream->getLength());
    }
    const unsigned int bodyStart = stream->getIndex();

    const bool heartbeat = code[0] == 'h' && code[1] == 'b' && code[2] == '\0';
    if (!heartbeat) {
        if (status == kStatusLoginLost) loseLogin();
        // Every reply passes here: the server is asked only when there is something to resume.
        KTServer* server = KTServer::shared();
        if (server->isHeartBeatPaused()) server->resumeHeartBeat();
    }

    Dispatching guard(r);
    const int slot = slotOf(code);
    const int i = slot < 0 ? -1 : kPosition[static_cast<size_t>(slot)];
    if (i >= 0) {
        if (const KTReplyBranch* branch = r.branches[static_cast<size_t>(i)]) (*branch)(KTReply{stream, code, status});
    }

    // Most replies belong to no controller: one look tells.
    if (slot >= 0 && r.readersSettled && r.readerBits[static_cast<size_t>(slot)] == 0) return;
    handOff(r, code, status, stream, bodyStart);
}

void ReturnCommandData::toastTip(int tipId) { KTNetShell::current()->toast(KTStatic::shared()->getTipByID(tipId)); }

void ReturnCommandData::toastText(const std::string& text) { KTNetShell::current()->toast(text); }

void ReturnCommandData::alertTip(int tipId, const char* tag) {
    KTNetShell::current()->alert(tag ? tag : "alert", KTStatic::shared()->getTipByID(tipId), "sure", nullptr);
}

void ReturnCommandData::closeWait(const char* code) { KTNetShell::current()->closeWait(code ? code : ""); }
