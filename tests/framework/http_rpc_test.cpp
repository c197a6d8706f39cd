// JSON-RPC over the HTTP client, against the loopback HTTP server.
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>

#include "framework/TMData.h"
#include "framework/TMHttp.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/WaitUntil.h"

namespace kt::test {
namespace {

// Keeps what the answer callback was handed, so a test can check it after the pump. The destructor
// sets the given flag, which shows a heap-allocated caller losing its last reference; the callers
// on the stack pass no flag.
class Caller : public engine::Object {
public:
    explicit Caller(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Caller() override {
        if (destroyed_) *destroyed_ = true;
    }
    // The answer is turned into text and a number during the call, so no pointer into its tree is
    // kept. A resultValue of -1 means no answer or no "result" member. The params pointer is
    // stored without a retain and serves only for comparison.
    void onAnswer(TMHttpStatus s, TMData* r, TMData* p) {
        ++calls;
        status = s;
        result = r ? tm_json_dump(r) : "(none)";
        resultValue = r && r->get("result") ? r->get("result")->intValue() : -1;
        params = p;
    }
    int calls = 0;
    TMHttpStatus status = TMHttpStatusSuccess;
    std::string result;
    int resultValue = -1;
    TMData* params = nullptr;

private:
    bool* destroyed_;
};

class RpcTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_GT(server.start(), 0);
        TMHttp::shared()->start();
        params = TMDict::create();
        // The fixture's own reference, given back in TearDown. It is the count of 1 that the tests
        // expect once a call has let go of the params.
        params->retain();
        params->set("a", TMData::createNumber(1));
        params->set("b", TMData::createString("x"));
    }
    void TearDown() override {
        // The client stops before the server it talks to, and the params are released after both.
        TMHttp::shared()->stop();
        server.stop();
        params->release();
        EngineTest::TearDown();
    }
    // Steps one frame per round until done holds, for at most five seconds; false means the time
    // ran out.
    bool pump(const std::function<bool()>& done) {
        return pumpUntil(done, std::chrono::seconds(5), [this] { stepFrames(1); });
    }

    LoopbackHttpServer server;
    TMDict* params = nullptr;
};

TEST_F(RpcTest, PostsTheCallAndHandsBackTheParsedAnswer) {
    server.setRoute("rpc", 200, R"({"jsonrpc": "2.0", "id": 1, "result": 3})", "application/json");
    Caller caller;
    Caller second;
    TMRPC* rpc = TMRPC::create(server.url("/custom/rpc"));
    // Two targets are given for one call. The wait below is on the second, and the checks then
    // expect the first to have been called once too, with the same result 3.
    rpc->call("sum", params, &caller, engine::selector(&Caller::onAnswer), 30, nullptr, nullptr, false, &second,
              engine::selector(&Caller::onAnswer));
    EXPECT_GT(params->retainCount(), 1u);  // held by the pending call
    ASSERT_TRUE(pump([&] { return second.calls == 1; }));

    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.requests()[0];
    EXPECT_EQ(request.method, "POST");
    Json::Value body;
    std::istringstream in(request.body);
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &body, nullptr)) << request.body;
    EXPECT_EQ(body["method"].asString(), "sum");
    EXPECT_EQ(body["id"].asInt(), 1);
    EXPECT_EQ(body["jsonrpc"].asString(), "2.0");
    EXPECT_EQ(body["params"]["a"].asInt(), 1);
    EXPECT_EQ(body["params"]["b"].asString(), "x");

    EXPECT_EQ(caller.calls, 1);
    EXPECT_EQ(caller.status, TMHttpStatusSuccess);
    EXPECT_EQ(caller.resultValue, 3);
    EXPECT_EQ(caller.params, params);
    EXPECT_EQ(second.resultValue, 3);
    EXPECT_EQ(params->retainCount(), 1u);  // given back with the call's record
}

TEST_F(RpcTest, AnAnswerThatIsNoJsonIsAFailure) {
    // The transport succeeds with status 200, so the failure can come only from parsing; the
    // callback then gets a null answer, logged as "(none)".
    server.setRoute("rpc", 200, "not json");
    Caller caller;
    TMRPC::create(server.url("/custom/rpc"))->call("m", params, &caller, engine::selector(&Caller::onAnswer));
    ASSERT_TRUE(pump([&] { return caller.calls == 1; }));
    EXPECT_EQ(caller.status, TMHttpStatusFailure);
    EXPECT_EQ(caller.result, "(none)");
}

TEST_F(RpcTest, AnHttpFailureKeepsItsStatus) {
    Caller caller;
    // No route is set for this path. Null params are allowed and come back as null.
    TMRPC::create(server.url("/custom/unscripted"))->call("m", nullptr, &caller, engine::selector(&Caller::onAnswer));
    ASSERT_TRUE(pump([&] { return caller.calls == 1; }));
    EXPECT_EQ(caller.status, TMHttpStatusFailure);
    EXPECT_EQ(caller.params, nullptr);
}

TEST_F(RpcTest, ACallerThatGoesCancelsItsCalls) {
    server.setRoute("rpc", 200, R"({"result": 1})");
    bool destroyed = false;
    auto* caller = new Caller(&destroyed);
    TMRPC::create(server.url("/custom/rpc"))->call("m", params, caller, engine::selector(&Caller::onAnswer));
    EXPECT_EQ(TMHttp::shared()->cancelRequestsForTarget(caller), 1u);
    // Drops the reference from new. The flag turning true at once proves that the cancelled call
    // no longer holds the caller.
    caller->release();
    EXPECT_TRUE(destroyed);
    stepFrames(1);  // the request body's tree goes with the frame
    EXPECT_EQ(params->retainCount(), 1u);
    // The condition never holds, so this runs frames for the full 300 ms and gives a late answer
    // time to reach the destroyed caller.
    pumpUntil([] { return false; }, std::chrono::milliseconds(300), [this] { stepFrames(1); });
    EXPECT_EQ(TMHttp::shared()->pendingRequestCount(), 0u);
}

}  // namespace
}  // namespace kt::test
