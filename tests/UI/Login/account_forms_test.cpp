// The account forms' checks and the filter of typed text, the login backdrop's cycle, and
// ruling 1: the login answer clears the record, so no demonstration building outlives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/UI/Login/VillageMapForLogin.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/MyScrollView.h"
#include "framework/TMParallaxNode.h"
#include "tests/UI/Login/LoginRoadTest.h"

namespace {

using kt::services::HttpServer;
using kt::test::LoginRoadTest;

// Starts the login road before each test and adds readers for what the road leaves behind: the
// open notices and the posts to the account address.
class AccountFormsTest : public LoginRoadTest {
protected:
    void SetUp() override {
        LoginRoadTest::SetUp();
        startRoad();
        // startRoad only asks for the login state. Frames run here until this login screen is the
        // platform's delegate, so each test body starts from the same point of the road.
        ASSERT_TRUE(pump([this] { return TMPlatform::shared()->getPlatformDelegate() == screen(); }));
    }
    // Gives the first message of each open notice, in the order of the root's children. Closed
    // alerts and alerts with another node tag are left out, so comparing with a one-element list
    // also proves that no second notice is open.
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        for (MyAlertView* a : openAlerts())
            if (a->getTag() == LoadScreen::kNoticeTag) out.push_back(a->getMessages().front());
        return out;
    }
    // Filters all the requests the embedded web server has recorded, so the list grows through a
    // test. A caller that posts repeatedly compares it with a size taken earlier.
    std::vector<HttpServer::Request> accountPosts() {
        std::vector<HttpServer::Request> out;
        for (const auto& r : services.web().requests())
            if (r.path == "/auth/account") out.push_back(r);
        return out;
    }
    // Closes all open alerts, not only those notices() reports. The loop walks the separate vector
    // from openAlerts, so an alert leaving the root's children cannot disturb it.
    void closeNotices() {
        for (MyAlertView* a : openAlerts()) a->closeAlertView();
        stepFrames(2);
    }
};

TEST_F(AccountFormsTest, TheNameNeedsAnAtAndADotAndThePasswordsMustMatch) {
    LoadScreen* s = screen();
    struct Case {
        const char* name;
        const char* password;
        const char* confirm;
        const char* notice;  // empty: the form is posted
    };
    // "me@example" has no dot and the empty name has neither sign, while "me.example@org" passes
    // with its dot before the at. The last two rows use a good name so that the password check is
    // reached; two empty passwords match and are still refused.
    const Case cases[] = {
        {"me@example", "pw", "pw", "That account name is not valid."},
        {"", "pw", "pw", "That account name is not valid."},
        {"me.example@org", "pw", "pw", ""},  // both, in any order
        {"me@example.org", "secret1", "secret2", "The passwords are empty or do not match."},
        {"me@example.org", "", "", "The passwords are empty or do not match."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = accountPosts().size();
        s->signup();
        s->getNameBox()->setText(c.name);
        s->getPasswordBox()->setText(c.password);
        s->getConfirmBox()->setText(c.confirm);
        s->signupSure();
        // Tests the first character, so the empty string selects the branch that expects a post.
        if (*c.notice) {
            EXPECT_EQ(notices(), std::vector<std::string>{c.notice});
            EXPECT_EQ(accountPosts().size(), before);
        } else {
            // The request goes out over the running HTTP client, so its arrival is awaited by
            // count, not expected at once.
            ASSERT_TRUE(pump([&] { return accountPosts().size() == before + 1; }));
            // The at sign arrives encoded as %40 and the dot unchanged; the device code is the
            // platform's user id.
            EXPECT_EQ(accountPosts().back().body,
                      "_id=me.example%40org&pass=pw&isNew=1&deviceCode=" + TMPlatform::shared()->getUserID());
        }
        closeNotices();
    }
}

TEST_F(AccountFormsTest, ASignUpAnswerOfTwoLeavesTheFormOpenWithoutANotice) {
    // Replaces the answer for this path before the form is sent; the request is still recorded,
    // which the wait below relies on.
    services.web().handle("/auth/account", [](const HttpServer::Request&) { return HttpServer::Reply{200, "2"}; });
    screen()->signup();
    screen()->getNameBox()->setText("me@example.org");
    screen()->getPasswordBox()->setText("pw");
    screen()->getConfirmBox()->setText("pw");
    screen()->signupSure();
    ASSERT_TRUE(pump([this] { return !accountPosts().empty(); }));
    // A recorded request proves only that the server received it. These frames let the answer
    // reach the form before it is checked.
    stepFrames(10);
    EXPECT_NE(screen()->getSignupLayer(), nullptr);
    EXPECT_TRUE(notices().empty());
}

TEST_F(AccountFormsTest, TypedTextKeepsOnlyVisibleCharactersAfterTheWriteBack) {
    // Drops the space, the tab and the three bytes above 0x7f, but keeps '~', the last visible
    // ASCII character.
    EXPECT_EQ(LoadScreen::filterTyped("a b\tc\xe5\x90\x8d~!"), "abc~!");
    screen()->showSigninScreen();
    engine::EditBox* name = screen()->getNameBox();
    name->setText("a b");
    screen()->editBoxTextChanged(name, "a b");
    EXPECT_EQ(name->getText(), "a b");  // written back 0.01 s later
    // A frame is about 0.017 s, as the backdrop test's 45 * 60 frames for 45 seconds show, so two
    // frames outlast the delay.
    stepFrames(2);
    EXPECT_EQ(name->getText(), "ab");
    // Text of nothing but spaces filters down to an empty string, which must be written back as
    // well.
    name->setText("   ");
    screen()->editBoxTextChanged(name, "   ");
    stepFrames(2);
    EXPECT_EQ(name->getText(), "");

    // Emptied: no placeholder; left empty with the return key: the hint again.
    screen()->editBoxTextChanged(name, "");
    EXPECT_EQ(name->getPlaceHolder(), "");
    screen()->editBoxReturn(name);
    EXPECT_EQ(name->getPlaceHolder(), "E-mail");
}

TEST_F(AccountFormsTest, TheWriteBackDiesWithItsForm) {
    screen()->showSigninScreen();
    // Holds a reference of its own, so the box can still be read after its form is gone.
    engine::RefPtr<engine::EditBox> name(screen()->getNameBox());
    screen()->editBoxTextChanged(name.get(), "x y");
    screen()->removeAllAccountLayer();
    stepFrames(3);
    // The box was never given "x y" itself, so only a late write-back could put "xy" in it.
    EXPECT_NE(name->getText(), "xy");
    EXPECT_EQ(screen()->getNameBox(), nullptr);
}

TEST_F(AccountFormsTest, TheFormsAreBuiltButTheirEntryStaysShut) {
    EXPECT_FALSE(screen()->getAccountSelectEnabled());
    screen()->showLoginScreen_deviceId();
    EXPECT_FALSE(screen()->getAccountButton()->isTouchEnabled());
    EXPECT_FALSE(screen()->getServerButton()->isTouchEnabled());
    EXPECT_EQ(kt::test::textOf(kt::test::findByText(screen()->getAccountButton(), "Create an account")),
              "Create an account");
    screen()->changePassword();
    EXPECT_NE(screen()->getChangePasswordLayer(), nullptr);
    EXPECT_EQ(screen()->getAccountLayer(), nullptr);  // one view at a time
    // startRoad cleared the account name and password, so there is no saved account to change and
    // the form answers with a notice.
    screen()->changeSure();
    EXPECT_EQ(notices(), std::vector<std::string>{"No account is saved for a password change."});
}

// ---- the backdrop and the record ----------------------------------------------------------

TEST_F(AccountFormsTest, TheBackdropPansAwayAndIsBackAtItsStartAfterFortyFiveSeconds) {
    // It comes in on the frame after the configuration's answer.
    ASSERT_TRUE(pump([this] { return !kt::test::findAll<VillageMapForLogin>(screen()).empty(); }));
    VillageMapForLogin* village = kt::test::findAll<VillageMapForLogin>(screen()).front();
    engine::Node* moving = village->getParallaxNode();
    ASSERT_NE(moving, nullptr);
    // A cycle from wherever it is now: 1000 points out to the left, then back.
    const engine::Vec2 start = moving->getPosition();
    float leftmost = start.x;
    // The position is sampled on each of 2700 frames because the far point falls inside the cycle,
    // not at its end.
    for (int frame = 0; frame < 45 * 60; ++frame) {
        stepFrames(1);
        leftmost = std::min(leftmost, moving->getPositionX());
    }
    // This is the node's own x, not a distance from the start. A full cycle passes the far end
    // wherever it began, so a start in mid-pan also works.
    EXPECT_NEAR(leftmost, -1000.f, 1);
    EXPECT_NEAR(moving->getPositionX(), start.x, 1);
    EXPECT_NEAR(moving->getPositionY(), start.y, 1);
}

TEST_F(AccountFormsTest, TheLoginAnswerLeavesNoDemonstrationBuildingInTheRecord) {
    // The backdrop puts its buildings in the record when it comes in.
    ASSERT_TRUE(pump([this] { return !kt::test::findAll<VillageMapForLogin>(screen()).empty(); }));
    // Fixes the state before login; without these ten buildings the later count of four would not
    // show that anything was cleared.
    EXPECT_EQ(kt::json::size(kt::json::member(ReturnBaseData::instance()->baseDataJson, "buildListJson")), 10);
    // Must be set before enter(), because the login answer then leads to the main game, which the
    // wait below expects.
    services.world().player.hasRole = true;
    enter();
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    // Only what the login answer carries is left: the recruiting building, the pet house, the
    // gem workshop and the training building of the embedded world.
    const Json::Value& buildings = kt::json::member(ReturnBaseData::instance()->baseDataJson, "buildListJson");
    std::set<int> kinds;
    for (const Json::Value& b : buildings) kinds.insert(kt::json::intAt(b, "build_index"));
    // The set hides duplicates, so the size is checked too: a second building of one kind would
    // give 5 here with the same four kinds.
    EXPECT_EQ(kt::json::size(buildings), 4);
    EXPECT_EQ(kinds, (std::set<int>{92000, 92010, 92020, 92303}));
}

}  // namespace
