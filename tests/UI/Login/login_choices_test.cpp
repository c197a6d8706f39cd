// The login replies that ask the player something: roles on merged servers (888), the
// device's roles and binding (889), a device without a role (444).
#include <gtest/gtest.h>

#include "Classes/UI/Login/MergeServers.h"
#include "Classes/UI/Shell/HaveCloseBtnMyAlertView.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "framework/TMButton.h"
#include "host/services/Wire.h"
#include "tests/UI/Login/LoginRoadTest.h"

namespace {

using kt::services::GameFrame;
using kt::services::Wire;
using kt::test::LoginRoadTest;
using kt::test::tapNode;

// Two roles: uid, name, level, device code.
kt::services::Bytes twoRoles() {
    // The leading 2 is the number of roles, and each role opens with a zero before the fields
    // listed above. Row 0 is Ash with code-a and row 1 is Brook with code-b; the payload checks in
    // the rows depend on that order.
    return Wire()
        .i32(2)
        .i32(0)
        .i32(501)
        .str("Ash")
        .i32(12)
        .str("code-a")
        .i32(0)
        .i32(502)
        .str("Brook")
        .i32(30)
        .str("code-b")
        .bytes;
}

// The finders search the stage on each call and give null while the view is absent, so they serve
// as wait conditions. Their pointers own nothing and should be fetched again after a view may have
// closed.
class LoginChoicesTest : public LoginRoadTest {
protected:
    MergeServers* roleList() const {
        for (engine::Node* c : root->getChildren())
            if (auto* m = dynamic_cast<MergeServers*>(c)) return m;
        return nullptr;
    }
    // The button of a role bar (the bars' buttons carry their row as tag).
    TMButton* roleButton(int row) const {
        // Rows count from 0, so row 1 is the second role of the reply.
        for (TMButton* b : kt::test::findAll<TMButton>(roleList()))
            if (b->getTag() == row) return b;
        return nullptr;
    }
    HaveCloseBtnMyAlertView* offer() const {
        for (engine::Node* c : root->getChildren())
            if (auto* h = dynamic_cast<HaveCloseBtnMyAlertView*>(c)) return h;
        return nullptr;
    }
    // The first "ul" answers `status` with `body`; later ones are the table's answers.
    void firstLoginAnswers(int32_t status, const kt::services::Bytes& body) {
        // Status and body are captured by value, because the reply is built after the caller's
        // temporary bytes are gone.
        services.game().onCode("ul", [this, status, body](const GameFrame&) {
            services.setFault(kt::services::Fault::None);
            return std::vector<kt::services::Bytes>{kt::services::encodeReply("ul", status, body)};
        });
    }
};

// Follows three login requests on one client: the one answered with 888, the one for the chosen
// role, and a later ordinary one.
TEST_F(LoginChoicesTest, AChosenMergedRoleLogsInWithItsDeviceCodeOnceThenTheChannelUserAgain) {
    startRoad();
    // Has to be in place before enter(), which leads to the first request.
    firstLoginAnswers(888, twoRoles());
    enter();
    ASSERT_TRUE(pump([this] { return roleList() != nullptr && roleButton(1) != nullptr; }));
    // A reply that asks a question must not be treated as a lost connection.
    EXPECT_EQ(root->getDisconnectAlert(), nullptr);
    tapNode(roleButton(1));
    ASSERT_TRUE(pump([this] { return framesOf("ul").size() == 2; }));
    // Row 1 was tapped, so its code-b stands where the channel user normally goes; the first
    // number is 0 and the second 1, against 4242 and 0 in the ordinary request below.
    EXPECT_EQ(framesOf("ul")[1].payload, Wire().i32(0).i32(1).str("code-b").str("android_dev1").bytes);
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateCreateRole; }));

    // The next start-game request carries the channel user again (the resources are
    // current by now: no question on the way).
    root->setGameState(GameLayer::kStateLogin);
    ASSERT_TRUE(pump([this] { return screen()->getEnterButton() != nullptr; }));
    tapNode(screen()->getEnterButton());
    // The frames add up over the whole row, so the request of this second start is the third, at
    // index 2.
    ASSERT_TRUE(pump([this] { return framesOf("ul").size() == 3; }));
    EXPECT_EQ(framesOf("ul")[2].payload, Wire().i32(4242).i32(0).str("ANDQX_12345").str("android_dev1").bytes);
}

TEST_F(LoginChoicesTest, ADeviceRoleIsBoundToANewAccountAndTheGameGoesOn) {
    // Opened before the road starts, so the checks at the end cover everything logged during the
    // login and the binding.
    engine::LogCapture log;
    startRoad();
    firstLoginAnswers(889, twoRoles());
    enter();
    ASSERT_TRUE(pump([this] { return roleList() != nullptr && roleButton(0) != nullptr; }));
    tapNode(roleButton(0));
    ASSERT_TRUE(pump([this] { return offer() != nullptr; }));
    // Confirming accepts the offer and leads to the sign-up form, which serves as the binding form
    // here.
    tapNode(offer()->getConfirmButton());
    ASSERT_TRUE(pump([this] { return screen()->getSignupLayer() != nullptr; }));
    EXPECT_EQ(roleList(), nullptr);  // the list closed itself on the binding form
    EXPECT_EQ(screen()->getServerListLayer(), nullptr);
    EXPECT_EQ(screen()->getMergeInfoButton(), nullptr);

    screen()->getNameBox()->setText("me@example.org");
    // The & shows that the password travels as typed: the payload below expects it without any
    // escaping.
    screen()->getPasswordBox()->setText("s3cret&more");
    screen()->getConfirmBox()->setText("s3cret&more");
    screen()->bindingSure();
    ASSERT_TRUE(pump([this] { return !framesOf("ud").empty(); }));
    // The code-a at the end belongs to the role in row 0, which ties the new account to the role
    // tapped earlier.
    EXPECT_EQ(framesOf("ud")[0].payload, Wire().i32(0).str("me@example.org").str("s3cret&more").str("code-a").bytes);
    ASSERT_TRUE(waitAlert("bindingSuccess"));
    press(alert("bindingSuccess"), true);
    // The default is false, so a true here must have been written by the binding.
    EXPECT_TRUE(engine::UserDefault::shared()->getBoolForKey("is_binding", false));
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateCreateRole; }));
    // Neither the password nor the device id reaches the log.
    EXPECT_FALSE(log.containsSubstring("s3cret"));
    // Part of android_dev1, so the id is found with or without its prefix.
    EXPECT_FALSE(log.containsSubstring("dev1"));
}

TEST_F(LoginChoicesTest, DecliningTheBindingStartsTheGameAndOnlyTheCloseButtonDeclines) {
    startRoad();
    firstLoginAnswers(889, twoRoles());
    enter();
    ASSERT_TRUE(pump([this] { return roleButton(0) != nullptr; }));
    tapNode(roleButton(0));
    ASSERT_TRUE(pump([this] { return offer() != nullptr; }));
    // Taps beside the box decline nothing.
    kt::test::tap({2, 2});
    stepFrames(2);
    // Still only the first request: a tap outside the box neither closes the offer as a refusal
    // nor starts the game.
    EXPECT_TRUE(framesOf("ul").size() == 1);
    tapNode(offer()->getCloseButton());
    // Declining sends a second login request, and the game goes on from its answer without a
    // binding.
    ASSERT_TRUE(pump([this] { return framesOf("ul").size() == 2; }));
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateCreateRole; }));
}

TEST_F(LoginChoicesTest, ADeviceWithoutARoleIsSentToTheAccountView) {
    startRoad();
    // This status comes with an empty body, as there is no role to list.
    firstLoginAnswers(444, {});
    enter();
    ASSERT_TRUE(waitAlert("deviceIdLoginNoRole"));
    EXPECT_EQ(alert("deviceIdLoginNoRole")->getMessages().front(), "No role was found for this device.");
    press(alert("deviceIdLoginNoRole"), true);
    // Checked without stepping a frame: the press itself opens the account view.
    ASSERT_NE(screen()->getAccountLayer(), nullptr);
    EXPECT_EQ(screen()->getServerListLayer(), nullptr);
    // The account button stays untouchable: the own-account forms are not reached.
    EXPECT_FALSE(screen()->getAccountButton()->isTouchEnabled());
    EXPECT_TRUE(screen()->getStartButton()->isTouchEnabled());  // a server is selected
    // Without a saved account the start button only tells so.
    tapNode(screen()->getStartButton());
    ASSERT_TRUE(pump([this] { return !openAlerts().empty(); }));
    EXPECT_EQ(openAlerts()[0]->getMessages().front(), "No account is saved on this device.");
    // The count is unchanged, so the start button sent no login request.
    EXPECT_EQ(framesOf("ul").size(), 1u);
}

TEST_F(LoginChoicesTest, TheMergeAnnouncementShowsItsButtonAndItsNotices) {
    struct Case {
        const char* body;
        bool shown;
    };
    // The number in isShow decides, not the length of the list: 1 with no messages still shows the
    // button. The last body gives isShow as the text "1" and has no list, and the button stays
    // hidden.
    const Case cases[] = {
        {R"({"isShow": 1, "messages": [{"title": "Merged", "content": "Servers 1 and 2 are one."}]})", true},
        {R"({"isShow": 1, "messages": []})", true},  // an empty list divides nothing
        {R"({"isShow": 0, "messages": []})", false},
        {R"({"isShow": "1"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string body = c.body;
        startRoad();
        services.web().handle("/auth/", [body](const kt::services::HttpServer::Request&) {
            return kt::services::HttpServer::Reply{200, body, "application/json"};
        });
        toServerList();
        if (!c.shown) {
            // There is no event to wait for when nothing should appear, so 30 frames pass first to
            // give a wrong button time to show.
            stepFrames(30);
            EXPECT_FALSE(screen()->getMergeInfoButton()->isVisible());
        } else {
            ASSERT_TRUE(pump([this] { return screen()->getMergeInfoButton()->isVisible(); }));
            EXPECT_TRUE(screen()->getMergeInfoButton()->isTouchEnabled());
            tapNode(screen()->getMergeInfoButton());
            // The notices open in the same view class as the role list, so the same finder serves
            // both.
            ASSERT_NE(roleList(), nullptr);
            stepFrames(3);
        }
        // Each case needs a fresh client and fresh services, so the fixture is taken down and set
        // up again by hand. The last pass ends with a set-up too, which the framework's own
        // TearDown then matches.
        TearDown();
        SetUp();
    }
}

}  // namespace
