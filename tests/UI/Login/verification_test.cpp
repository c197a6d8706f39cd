// The channel's tokens verified by the auth service: what each check sends, what a
// successful reply stores, and the replies that fail.
#include <gtest/gtest.h>

#include <functional>

#include "host/services/Wire.h"
#include "tests/UI/Login/LoginRoadTest.h"

namespace {

using kt::services::HttpServer;
using kt::test::LoginRoadTest;

class VerificationTest : public LoginRoadTest {
protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        channelAnswer = "none";  // the channel's own login stays silent
        startRoad();
        ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
    }
    // Answers one verification path with this body.
    void answer(const std::string& path, const std::string& body) {
        services.web().handle("/auth/" + path, [body](const HttpServer::Request&) {
            return HttpServer::Reply{200, body, "application/json"};
        });
    }
    std::vector<HttpServer::Request> requestsOf(const std::string& path) {
        std::vector<HttpServer::Request> out;
        for (const auto& r : services.web().requests())
            if (r.path == "/auth/" + path) out.push_back(r);
        return out;
    }
    bool listed() {
        return pump([this] { return screen()->getServerListLayer() != nullptr; });
    }
    std::string loginName() const {
        const auto calls = host::JavaSide::shared()->callsOf("setPlatformLoginName");
        return calls.empty() ? std::string() : calls.back().argument;
    }
};

struct Accepted {
    const char* name;
    std::function<void(LoadScreen*)> call;
    const char* path;
    const char* userId;  // as the channel stores it
};

TEST_F(VerificationTest, AcceptedTokensStoreTheUserAndLoadTheServerList) {
    const Accepted cases[] = {
        {"360", [](LoadScreen* s) { s->onPlatformGotAuthCode("c360"); }, "new360Auth", "ANDQX_360"},
        {"uc, an integer id", [](LoadScreen* s) { s->onPlatformSendSid("sid1"); }, "ucauth", "ANDQX_1234"},
        {"x7", [](LoadScreen* s) { s->onPlatformSendAndX7Token("t7", 1); }, "x7NewLoginAuth", "ANDQX_x7"},
        {"youku", [](LoadScreen* s) { s->onPlatformSendYKSession("yk"); }, "youkuAuth", "ANDQX_55"},
        {"lenovo", [](LoadScreen* s) { s->onPlatformSendLxST("lx"); }, "lenovoAuth", "ANDQX_lx"},
        {"qov", [](LoadScreen* s) { s->onPlatformSendQOVAuth("q"); }, "qovAuth", "ANDQX_9"},
        {"pipa", [](LoadScreen* s) { s->onPlatformSendPIPAInfo("sid|user|99"); }, "pipaAuthNew", "ANDQX_pipa"},
        {"pp", [](LoadScreen* s) { s->onPlatformSendPPToken("pp"); }, "IOSPPAuth", "ANDQX_77"},
        {"tw", [](LoadScreen* s) { s->onSendTWCode("tw"); }, "andZhuoYueAuth", "ANDQX_88"},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        c.call(screen());
        ASSERT_TRUE(listed());
        EXPECT_EQ(requestsOf(c.path).size(), 1u);
        EXPECT_EQ(TMPlatform::shared()->getUserID(), c.userId);
        screen()->removeAllAccountLayer();
    }
    EXPECT_EQ(loginName(), "tw");
    // The QOV login name joins four members of the reply.
    const auto names = host::JavaSide::shared()->callsOf("setPlatformLoginName");
    bool qov = false;
    for (const auto& n : names) qov = qov || n.argument == "a|7|t|9";
    EXPECT_TRUE(qov);
    EXPECT_EQ(requestsOf("ucauth")[0].method, "POST");
    EXPECT_EQ(requestsOf("ucauth")[0].body, "code=sid1&debug=0");
    EXPECT_EQ(requestsOf("pipaAuthNew")[0].query, "sid=sid&time=99&username=user");
}

TEST_F(VerificationTest, AGuidPastTheInt64RangeIsKeptAsTextByBothX7Checks) {
    const std::function<void(LoadScreen*)> calls[] = {
        [](LoadScreen* s) { s->onPlatformSendAndX7Token("t7", 1); },
        [](LoadScreen* s) { s->onPlatformSendX7Token("t7"); },
    };
    answer("x7NewLoginAuth", R"({"ecode": 0, "guid": 18446744073709551615})");
    for (const auto& call : calls) {
        TMPlatform::shared()->setPlatformId("");
        call(screen());
        ASSERT_TRUE(listed());
        EXPECT_EQ(TMPlatform::shared()->getUserID(), "ANDQX_18446744073709551615");
        EXPECT_EQ(TMPlatform::shared()->getPlatformId(), "18446744073709551615");
        screen()->removeAllAccountLayer();
    }
    EXPECT_EQ(requestsOf("x7NewLoginAuth").size(), 2u);
}

TEST_F(VerificationTest, ValuesAreEncodedSoAnAmpersandStaysInItsField) {
    screen()->onPlatformGotAuthCode("a&b=c");
    ASSERT_TRUE(listed());
    EXPECT_EQ(requestsOf("new360Auth")[0].query, "token=a&b=c");
    screen()->removeAllAccountLayer();
    screen()->onPlatformSendSid("x&debug=1");
    ASSERT_TRUE(listed());
    EXPECT_EQ(requestsOf("ucauth")[0].body, "code=x%26debug%3D1&debug=0");
}

struct Refused {
    const char* name;
    const char* path;
    const char* body;
    std::function<void(LoadScreen*)> call;
};

TEST_F(VerificationTest, AReplyLackingItsErrorMemberOrItsIdOrAResultFails) {
    const Refused cases[] = {
        {"no error member", "new360Auth", R"({"id": "360"})", [](LoadScreen* s) { s->onPlatformGotAuthCode("c"); }},
        {"an error", "new360Auth", R"({"error_code": 3, "id": "360"})",
         [](LoadScreen* s) { s->onPlatformGotAuthCode("c"); }},
        {"no id", "ucauth", R"({"error_code": 0})", [](LoadScreen* s) { s->onPlatformSendSid("s"); }},
        {"PIPA result 0", "pipaAuthNew", R"({"error_code": 0, "data": {"result": 0, "uid": "p"}})",
         [](LoadScreen* s) { s->onPlatformSendPIPAInfo("a|b|c"); }},
        {"not JSON", "qovAuth", "<html>", [](LoadScreen* s) { s->onPlatformSendQOVAuth("q"); }},
        {"an error as text", "kyAuth", R"({"code": "x", "data": {"refer_type": "1", "guid": "g"}})",
         [](LoadScreen* s) { s->onPlatformSendKYToken("k"); }},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.path, c.body);
        c.call(screen());
        ASSERT_TRUE(waitAlert("getID"));
        EXPECT_EQ(alert("getID")->getMessages().front(), "Could not reach the login service. Please retry.");
        EXPECT_EQ(screen()->getServerListLayer(), nullptr);
        alert("getID")->closeAlertView();
        stepFrames(2);
    }
    // Too few fields to verify: nothing is asked.
    const size_t before = services.web().requests().size();
    screen()->onPlatformSendPIPAInfo("only|two");
    EXPECT_NE(alert("getID"), nullptr);
    EXPECT_EQ(services.web().requests().size(), before);
}

TEST_F(VerificationTest, TheFailureAlertGoesBackToANewLoginScreen) {
    answer("new360Auth", R"({"error_code": 1})");
    screen()->onPlatformGotAuthCode("c");
    ASSERT_TRUE(waitAlert("getID"));
    LoadScreen* first = screen();
    engine::RefPtr<LoadScreen> held(first);
    press(alert("getID"), true);
    stepFrames(1);
    EXPECT_NE(screen(), first);
}

TEST_F(VerificationTest, AKYOwnAccountLogsInWithTheAccountRequest) {
    // The road's resource check first, so its question does not stand over the enter button:
    // answered, and the road goes on to the channel's login, which stays silent here.
    ASSERT_TRUE(waitAlert("updateResource"));
    press(alert("updateResource"), true);
    ASSERT_TRUE(pump([] { return !host::JavaSide::shared()->callsOf("PlatformLogin").empty(); }));
    answer("kyAuth", R"({"code": 0, "data": {"refer_type": "2", "refer_name": "kyname"}})");
    screen()->onPlatformSendKYToken("tok&1");
    ASSERT_TRUE(listed());
    EXPECT_FALSE(root->isChannelLogin);
    EXPECT_EQ(root->accountName, "kyname");
    kt::test::tapNode(screen()->getEnterButton());
    ASSERT_TRUE(pump([this] { return !framesOf("ua").empty(); }));
    EXPECT_TRUE(framesOf("ul").empty());
    EXPECT_EQ(framesOf("ua")[0].payload,
              kt::services::Wire().i32(0).i32(0).str("").str("kyname").str("tok&1").str("android_dev1").bytes);
}

TEST_F(VerificationTest, AnOwnAccountHandedOverByTheSDKIsCheckedByItsDigits) {
    struct Case {
        const char* body;
        bool accepted;
    };
    for (const Case& c : {Case{"0", true}, Case{"0\n", true}, Case{"7", false}, Case{"abc", false}, Case{"", false}}) {
        SCOPED_TRACE(c.body);
        const std::string body = c.body;
        services.web().handle("/auth/account", [body](const HttpServer::Request&) {
            return HttpServer::Reply{200, body, "text/plain"};
        });
        LoadScreen* s = screen();
        engine::RefPtr<LoadScreen> held(s);
        s->onSDKOriginLogin("me@example.org", "pw");
        EXPECT_FALSE(root->isChannelLogin);
        if (c.accepted) {
            ASSERT_TRUE(listed());
            screen()->removeAllAccountLayer();
        } else {
            ASSERT_TRUE(pump([&] { return screen() != s; }));
            ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
        }
    }
    const auto posts = services.web().requests();
    bool sent = false;
    for (const auto& r : posts) sent = sent || (r.path == "/auth/account" && r.body == "_id=me%40example.org&pass=pw");
    EXPECT_TRUE(sent);
}

}  // namespace
