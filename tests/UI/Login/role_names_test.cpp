// Role creation's name rules on the road, and the new name a merge asks for.
#include <gtest/gtest.h>

#include "Classes/UI/Login/MergeSeverResetNameLayer.h"
#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "engine/Log.h"
#include "host/services/LoginRecord.h"
#include "host/services/Wire.h"
#include "tests/UI/Login/LoginRoadTest.h"

namespace {

using kt::services::Wire;
using kt::test::LoginRoadTest;
using kt::test::tapNode;

// Adds to the login road the way to role creation and lookups for what appears on it. Each lookup
// searches the live tree again, so its result holds only until the next screen change.
class RoleNamesTest : public LoginRoadTest {
protected:
    CreateScreen* toRoleCreation() {
        startRoad();
        enter();
        // EXPECT is used because an ASSERT macro cannot return from a function with a result. On a
        // timeout the return value may be null, so callers assert on it.
        EXPECT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateCreateRole && createScreen(); }));
        return createScreen();
    }
    // The rename box is a direct child of the creation screen. A missing screen counts as one
    // without children, which makes this usable as a pump condition before the screen exists.
    MergeSeverResetNameLayer* renameBox() const {
        CreateScreen* s = createScreen();
        for (engine::Node* c : s ? s->getChildren() : std::vector<engine::Node*>{})
            if (auto* r = dynamic_cast<MergeSeverResetNameLayer*>(c)) return r;
        return nullptr;
    }
    // Text of the first notice that has a label, or an empty string when none is shown.
    std::string notice() const {
        for (auto* n : kt::test::findAll<MyMessageNotice>(root))
            if (n->getTextLabel()) return n->getTextLabel()->getString();
        return {};
    }
};

TEST_F(RoleNamesTest, TheNameRulesRefuseBeforeAnythingIsSent) {
    CreateScreen* create = toRoleCreation();
    ASSERT_NE(create, nullptr);
    struct Case {
        const char* name;  // display lengths: 1 a byte of ASCII, 1.5 a wider character
        const char* refusal;
    };
    // The shipped limits are 4 and 12. "m5xyz" is 5 long and so fails on its beginning alone, and
    // twelve letters plus one wide character give 12 + 1.5 = 13.5.
    const Case cases[] = {
        {"m5xyz", "A name may not begin with m and a digit."},
        {"abc", "That name is too short."},                      // 3.0
        {"abcdefghijkl\xe5\x90\x8d", "That name is too long."},  // 13.5
        {"", "That name is too short."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        create->getNameBox()->setText(c.name);
        tapNode(create->getStartButton());
        MyAlertView* refused = alert("alert");
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->getMessages().front(), c.refusal);
        // The alert is closed and given two frames to go, so that the next case cannot find this
        // one's alert under the same name.
        refused->closeAlertView();
        stepFrames(2);
    }
    // After four refusals no "ui" frame has left, so frame 0 further down belongs to the accepted
    // name.
    EXPECT_TRUE(framesOf("ui").empty());
    // The literal is split because a hex escape takes every hex digit that follows, and the "c"
    // would become part of \x8d. The name measures 3 + 1.5 = 4.5, just over the minimum of 4.
    create->getNameBox()->setText(
        "ab\xe5\x90\x8d"
        "c");  // 4.5
    tapNode(create->getStartButton());
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    EXPECT_EQ(framesOf("ui")[0].payload, Wire()
                                             .i32(4242)
                                             .i32(10001)
                                             .str("ab\xe5\x90\x8d"
                                                  "c")
                                             .bytes);
}

// A hot update's copy of the configuration in the cache, read in place of the shipped one.
class CachedConfiguration : public RoleNamesTest {
protected:
    static constexpr const char* kConfig = "localization_EN/static/config.json";
    // Reads the file through the normal lookup and dereferences the result, so it has to be called
    // before cache() puts another file of that name on the search path.
    std::string shipped() const { return *engine::FileUtils::shared()->getResourceFileData(kConfig); }
    // Writes the bytes under the configuration's name, makes the writable folder the search path
    // and loads new tables. Without a new KTStatic the values read earlier would stay in use.
    void cache(const std::string& bytes) {
        writable->write(kConfig, bytes);
        engine::FileUtils::shared()->setSearchPaths({writable->path()});
        auto tables = engine::adopt(new KTStatic());
        KTStatic::replaceShared(tables);
        tables->init();
    }
};

TEST_F(CachedConfiguration, ACopyCutInHalfLeavesTheShippedNameRulesToRoleCreation) {
    const std::string whole = shipped();
    engine::LogCapture log;
    // Half of a JSON object has no closing brace and cannot be parsed. This runs before the road
    // starts, so role creation already works with the fallback.
    cache(whole.substr(0, whole.size() / 2));
    CreateScreen* create = toRoleCreation();
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(log.containsSubstring("static file in the cache does not parse, the shipped one is used: "));
    // Six characters, within the shipped 4 to 12, so the name passes only if usable limits are in
    // place.
    create->getNameBox()->setText("Keldor");
    tapNode(create->getStartButton());
    ASSERT_TRUE(pump([this] { return root->getGameState() == GameLayer::kStateMainGame; }));
    EXPECT_EQ(framesOf("ui")[0].payload, Wire().i32(4242).i32(10001).str("Keldor").bytes);
}

TEST_F(CachedConfiguration, AWronglyTypedCopyGivesWayAndAWholeOneIsRead) {
    struct Case {
        const char* name;
        std::string bytes;
        kt::names::Limits limits;
    };
    // Three copies that parse but hold the wrong types, then a good one. Numbers given as texts
    // are not converted, and the final 2 and 20 differ from the shipped limits, which proves that
    // the cached file is read at all.
    const Case cases[] = {
        {"limits as texts", R"({"nameLength": {"min": "4", "max": "12"}})", {4, 12}},
        {"limits as a list", R"({"nameLength": [4, 12]})", {4, 12}},
        {"the table a list", "[1, 2]", {4, 12}},
        {"a whole update", R"({"nameLength": {"min": 2, "max": 20}, "newKey": "x"})", {2, 20}},
    };
    // Captured outside the loop, so the count below runs over all four loads.
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache(c.bytes);
        const kt::names::Limits limits = kt::names::configuredLimits();
        EXPECT_EQ(limits.min, c.limits.min);
        EXPECT_EQ(limits.max, c.limits.max);
    }
    // Said once a run for the file, however often the tables are read again.
    size_t said = 0;
    // Adds 1 for each line that has the phrase. Three loads fall back, yet the sum must be 1.
    for (const std::string& line : log.lines()) said += line.find("the shipped one is used") != std::string::npos;
    EXPECT_EQ(said, 1u);
    EXPECT_TRUE(log.containsSubstring("static file in the cache has values of other types, the shipped one is used: "));
}

TEST_F(CachedConfiguration, ANameLengthOutOfRangeIsReadAsMissingAndTheShippedOneUsed) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Right types but unusable values: a minimum under 1, a maximum of 5 below a minimum of 6, or
    // no limits. Each must end at 4 and 12, and not at a mix of cached and shipped numbers.
    const Case cases[] = {
        {"minimum zero", R"({"nameLength": {"min": 0, "max": 12}})"},
        {"minimum below zero", R"({"nameLength": {"min": -3, "max": 12}})"},
        {"maximum below the minimum", R"({"nameLength": {"min": 6, "max": 5}})"},
        {"no limits at all", R"({"newKey": "x"})"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache(c.bytes);
        const kt::names::Limits limits = kt::names::configuredLimits();
        EXPECT_EQ(limits.min, 4);
        EXPECT_EQ(limits.max, 12);
    }
    EXPECT_TRUE(
        log.containsSubstring("static file in the cache has a name length out of range, the shipped one is used: "));
}

TEST_F(RoleNamesTest, AMergeThatNeedsANewNameSendsItAndLogsInAgain) {
    namespace login = kt::services::login;
    login::Record record;
    // Overrides only the rows this test needs and leaves the rest to minimalRow. Row 3 is the user
    // id that comes back in the "u0" request.
    record.base.intRow = [](int row) {
        switch (row) {
        case 3: return 4242;
        case 4: return 2;  // a new name is needed after the merge
        default: return login::minimalRow(row);
        }
    };
    // Row 5 is the role's present name, which the rename box must refuse below.
    record.base.textRow = [](int row) { return row == 5 ? std::string("Keld") : std::string(); };
    const kt::services::Bytes body = login::answer(777, record);
    startRoad();
    // Has to be registered before enter() sends the login. The body is captured by value, as the
    // handler keeps its own copy for whenever the request arrives.
    services.game().onCode("ul", [body](const kt::services::GameFrame&) {
        return std::vector<kt::services::Bytes>{kt::services::encodeReply("ul", 0, body)};
    });
    enter();
    ASSERT_TRUE(pump([this] { return renameBox() != nullptr; }));
    MergeSeverResetNameLayer* box = renameBox();

    // Four characters satisfy the length rule, so the refusal comes from the match with the
    // present name, and it is made without asking the server.
    box->getNameBox()->setText("Keld");
    tapNode(box->getConfirmButton());
    EXPECT_EQ(notice(), "That name is taken.");
    EXPECT_TRUE(framesOf("u0").empty());

    box->getNameBox()->setText("Keldor");
    tapNode(box->getConfirmButton());
    ASSERT_TRUE(waitAlert("50684"));
    EXPECT_EQ(framesOf("u0")[0].payload, Wire().i32(4242).str("Keldor").bytes);
    // Confirming the alert leads back to the login state, from where the player logs in again
    // under the new name.
    press(alert("50684"), true);
    EXPECT_EQ(root->getGameState(), GameLayer::kStateLogin);
}

}  // namespace
