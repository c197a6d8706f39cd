// Test helpers for the server connection, the dispatcher and the request builders.
// Header-only: it uses the game's classes, which kt_test_support does not link.
//
//   SentFrames sent;                       // every frame KTServer sends, decoded
//   ScopedBranch hp("hp", [&](const KTReply& r) { ... });   // a branch for one test
//   DispatchLog log({"hp", "ip"});         // records what those codes' branches get
//
// The builder table: one row per request (label, call, code, fields after the first int,
// wait, context checks), one test body for all rows:
//
//   class HubBuilders : public kt::test::BuilderTableTest {};
//   TEST_P(HubBuilders, SendsItsLayout) { runCase(); }
//   INSTANTIATE_TEST_SUITE_P(Hub, HubBuilders, ::testing::ValuesIn(hubCases()),
//                            kt::test::builderCaseName);
//
// runCase() sets the user id to kUserId, the token to kToken and the device id to
// kDeviceId, turns the heartbeat on, runs the row's arrange and call, then asserts: one
// frame, well formed, with the row's code, the client version and the token; payload ==
// first int (kUserId unless the row says otherwise) + the row's fields; the wait overlay
// shown and the heartbeat paused exactly when the row waits; then the row's check.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "framework/TMStream.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestGameServer.h"

namespace kt::test {

// The frames KTServer sends while it lives, decoded as the server would read them.
class SentFrames {
public:
    SentFrames() {
        KTServer::shared()->setFrameTap([this](const char*, const TMOutputStream& frame) {
            reader_.feed(frame.getBytes(), frame.getLength());
            GameStreamReader::Item item;
            while (reader_.next(item)) {
                if (item.kind == GameStreamReader::Kind::Frame) {
                    frames_.push_back(item.frame);
                } else {
                    errors_.push_back(item.error);
                }
            }
        });
    }
    ~SentFrames() { KTServer::shared()->setFrameTap({}); }
    SentFrames(const SentFrames&) = delete;
    SentFrames& operator=(const SentFrames&) = delete;

    const std::vector<GameFrame>& frames() const { return frames_; }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (const auto& f : frames_) out.push_back(f.code);
        return out;
    }
    size_t count(const std::string& code) const {
        size_t n = 0;
        for (const auto& f : frames_) n += f.code == code;
        return n;
    }
    // The ints after the user id of the last frame of that code (none when it was not sent).
    std::vector<int32_t> lastInts(const std::string& code) const {
        std::vector<int32_t> out;
        for (const auto& f : frames_) {
            if (f.code != code) continue;
            out.clear();
            kt::services::WireReader in(f.payload);
            in.i32();
            while (true) {
                const int32_t v = in.i32();
                if (!in.ok()) break;
                out.push_back(v);
            }
        }
        return out;
    }
    // The bytes after the user id of the last frame of that code (none when it was not sent).
    kt::services::Bytes lastArgs(const std::string& code) const {
        kt::services::Bytes out;
        for (const auto& f : frames_)
            if (f.code == code) out.assign(f.payload.begin() + std::min<size_t>(4, f.payload.size()), f.payload.end());
        return out;
    }
    // Frames that were not well formed (bad markers, L, N).
    const std::vector<std::string>& errors() const { return errors_; }
    void clear() {
        frames_.clear();
        errors_.clear();
    }

private:
    GameStreamReader reader_;
    std::vector<GameFrame> frames_;
    std::vector<std::string> errors_;
};

// Gives a code a branch for the scope of a test, and puts the previous one back.
class ScopedBranch {
public:
    ScopedBranch(const char* code, KTReplyBranch branch) : code_(code) {
        ReturnCommandData::installRoutes();
        previous_ = ReturnCommandData::replaceBranch(code, std::move(branch));
    }
    ~ScopedBranch() { ReturnCommandData::replaceBranch(code_.c_str(), std::move(previous_)); }
    ScopedBranch(const ScopedBranch&) = delete;
    ScopedBranch& operator=(const ScopedBranch&) = delete;

private:
    std::string code_;
    KTReplyBranch previous_;
};

// One reply as a branch or a controller got it.
struct Dispatched {
    std::string code;
    int status = 0;
    Bytes body;  // the unread bytes after the status
    bool operator==(const Dispatched& o) const { return code == o.code && status == o.status && body == o.body; }
};
inline void PrintTo(const Dispatched& d, std::ostream* os) {
    *os << d.code << "/" << d.status << " [" << hexDump(d.body) << "]";
}

inline Bytes unreadBytes(TMInputStream* s) {
    if (!s || s->getRemain() <= 0) return {};
    return Bytes(s->getBytes() + s->getIndex(), s->getBytes() + s->getLength());
}

// Replaces the branches of the codes with recorders that read nothing.
class DispatchLog {
public:
    explicit DispatchLog(std::initializer_list<const char*> codes) {
        for (const char* c : codes) {
            scopes_.push_back(std::make_unique<ScopedBranch>(c, [this](const KTReply& r) {
                replies.push_back({r.code, r.status, unreadBytes(r.stream)});
            }));
        }
    }
    std::vector<Dispatched> replies;

private:
    std::vector<std::unique_ptr<ScopedBranch>> scopes_;
};

// Records the hand-off to the three controllers, in order ("boss", "gems", "contest"),
// in place of the controllers themselves, which get their readers back afterwards.
class HandOffLog {
public:
    HandOffLog() {
        set(KTReplyController::WorldBoss, "boss");
        set(KTReplyController::Gems, "gems");
        set(KTReplyController::Contest, "contest");
    }
    ~HandOffLog() {
        ReturnCommandData::setReplyReader(KTReplyController::WorldBoss, std::move(previous_[0]));
        ReturnCommandData::setReplyReader(KTReplyController::Gems, std::move(previous_[1]));
        ReturnCommandData::setReplyReader(KTReplyController::Contest, std::move(previous_[2]));
    }
    HandOffLog(const HandOffLog&) = delete;
    HandOffLog& operator=(const HandOffLog&) = delete;

    struct Call {
        std::string controller;
        Dispatched reply;
    };
    std::vector<Call> calls;
    std::vector<std::string> controllers() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.controller);
        return out;
    }

private:
    void set(KTReplyController which, std::string name) {
        ReturnCommandData::installRoutes();
        previous_[static_cast<size_t>(which)] =
            ReturnCommandData::setReplyReader(which, [this, name](const char* code, int status, TMInputStream* s) {
                calls.push_back({name, {code, status, unreadBytes(s)}});
            });
    }
    KTReplyReader previous_[3];
};

// The dispatcher's input as KTServer hands it over: a stream at the payload.
// The server as the process makes it: the heartbeat on with nothing scheduled, no token,
// no code sent or counted, the client version read again with the next frame.
inline void restartServer() {
    KTServer* server = KTServer::shared();
    server->stopHeartBeat();
    server->init();
}

inline void dispatchReply(const std::string& code, int32_t status, const Bytes& body = {}) {
    const Bytes payload = Wire().i32(status).raw(body).bytes;
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(payload));
    ReturnCommandData::returnCommandData(s.get(), code.c_str());
}

// ---- the builder table ---------------------------------------------------------------------

struct BuilderCase {
    std::string label;                            // unique; also the test's name
    std::function<void()> call;                   // the builder call, with distinct sentinel arguments
    std::string code;                             // the code it must send
    Wire fields;                                  // the payload after its first int
    bool waits = true;                            // overlay and heartbeat pause expected
    std::optional<int32_t> first = std::nullopt;  // the first int; the user id when empty
    std::function<void()> arrange = {};           // state the builder reads (squad, tutorial...)
    std::function<void()> check = {};             // context the builder recorded in models
};

inline void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.label << " -> \"" << c.code << "\""; }

inline std::string builderCaseName(const ::testing::TestParamInfo<BuilderCase>& info) {
    std::string name;
    for (char ch : info.param.label) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        name += ok ? ch : '_';
    }
    return name.empty() ? "case" + std::to_string(info.index) : name;
}

class BuilderTableTest : public EngineTest, public ::testing::WithParamInterface<BuilderCase> {
public:
    static constexpr int32_t kUserId = 4242;
    static constexpr int32_t kToken = 90909;
    static constexpr const char* kDeviceId = "android_dev-0042";

protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameLayer* root = GameLayer::instance();
        root->setUserID(kUserId);
        root->set_deviceID(kDeviceId);
        KTServer* server = KTServer::shared();
        server->setToken(kToken);
        // The heartbeat on and counting, so a pause is visible.
        server->stopHeartBeat();
        server->startHeartBeat();
        WaitForNetwork::closeAllNetwork();
    }

    void runCase() {
        const BuilderCase& c = GetParam();
        if (c.arrange) c.arrange();
        SentFrames sent;
        c.call();

        ASSERT_TRUE(sent.errors().empty()) << sent.errors().front();
        ASSERT_EQ(sent.frames().size(), 1u) << "frames sent";
        const GameFrame& f = sent.frames().front();
        EXPECT_EQ(f.code, c.code);
        EXPECT_EQ(f.version, KTServer::shared()->clientVersion());
        EXPECT_EQ(f.token, kToken);
        EXPECT_EQ(f.reserved, 0);
        const Bytes expected = Wire().i32(c.first.value_or(kUserId)).raw(c.fields.bytes).bytes;
        EXPECT_EQ(f.payload, expected) << "sent:     " << hexDump(f.payload, 256)
                                       << "\nexpected: " << hexDump(expected, 256);

        const bool overlay = WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(c.code);
        EXPECT_EQ(overlay, c.waits) << "wait overlay for " << c.code;
        EXPECT_EQ(KTServer::shared()->isHeartBeatPaused(), c.waits) << "heartbeat paused";
        if (c.check) c.check();
    }
};

}  // namespace kt::test
