// The one JSON parse of outside text: nesting past the limit is a failure, never a throw.
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonParse.h"

namespace {

// nested(2, '[', "1", ']') gives [[1]]. A depth of 0 gives inner alone.
std::string nested(int depth, char open, const std::string& inner, char close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}
// deepObjects(2) gives {"a":{"a":1}}. Objects need their own builder because each level has to
// carry a key.
std::string deepObjects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
}

struct ParseCase {
    // Also used as the test name, so it must be unique and hold just letters, digits and
    // underscores.
    const char* label;
    std::string text;
    unsigned int stackLimit;
    bool parses;
};
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.label; }

class JsonParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonParseTable, FailsWithoutThrowingAndLeavesNullOnFailure) {
    const ParseCase& c = GetParam();
    engine::JsonParseOptions options;
    options.stackLimit = c.stackLimit;
    // Starts with a value, so a failed parse that left it alone would be caught by the null check.
    Json::Value out = Json::Value("stale");
    std::string errors;
    bool ok = false;
    // The JSON library signals nesting past its limit with an exception, which parseJson has to
    // turn into false. Assigning inside the macro keeps the result for the checks below.
    ASSERT_NO_THROW(ok = engine::parseJson(c.text, out, &errors, options));
    EXPECT_EQ(ok, c.parses) << errors;
    if (!c.parses) {
        EXPECT_TRUE(out.isNull());
        EXPECT_FALSE(errors.empty());
    } else {
        EXPECT_FALSE(out.isNull());
    }
}

// 999 arrays and the number in them make 1000 nested values, right at the limit. 1001 levels fail
// whether they are closed or not, and the run of 100000 brackets must be given up at the limit as
// well. Empty text is a failure, while a trailing comment passes under the default options.
INSTANTIATE_TEST_SUITE_P(Texts, JsonParseTable,
                         ::testing::Values(ParseCase{"ArraysAtTheLimit", nested(999, '[', "1", ']'), 1000, true},
                                           ParseCase{"ArraysPastTheLimit", nested(1001, '[', "", ']'), 1000, false},
                                           ParseCase{"OpenArraysOnly", std::string(1001, '['), 1000, false},
                                           ParseCase{"ObjectsPastTheLimit", deepObjects(1001), 1000, false},
                                           ParseCase{"PastALowerLimit", nested(257, '[', "", ']'), 256, false},
                                           ParseCase{"HugeOpenRun", std::string(100000, '['), 1000, false},
                                           ParseCase{"Empty", "", 1000, false},
                                           ParseCase{"CutObject", "{\"a\": 1", 1000, false},
                                           ParseCase{"CommentedObject", "{\"a\": 1} // note", 1000, true}),
                         [](const ::testing::TestParamInfo<ParseCase>& i) { return std::string(i.param.label); });

}  // namespace

// Readers are kept between parses: each parse must still follow its own options and report
// only its own errors, whatever parse came before it on the thread (one that threw included).
TEST(JsonParseSequence, EachParseFollowsItsOwnOptionsWhateverCameBefore) {
    struct Step {
        const char* label;
        std::string text;
        bool allowComments;
        unsigned int stackLimit;
        bool parses;
    };
    // The same text passes or fails by allowComments alone.
    const std::string commented = "{\"a\": /* c */ 1}";
    // 300 levels fit under limits of 1000 and 400 and fail under 256, 200 and 100.
    const std::string deep = nested(300, '[', "1", ']');
    // The order is the point here. Neighbouring steps differ in text, comment setting or limit, so
    // a reader that kept an option, an error or a half-done parse from an earlier step would give
    // a wrong answer. The plain text right after the 100000 brackets shows that a parse cut off by
    // the limit leaves nothing behind.
    const Step steps[] = {
        {"comments taken", commented, true, 1000, true},
        {"comments refused", commented, false, 1000, false},
        {"comments taken again", commented, true, 1000, true},
        {"deep under a high limit", deep, true, 1000, true},
        {"deep past a low limit", deep, true, 256, false},
        {"past the limit by far", std::string(100000, '['), true, 256, false},
        {"plain under the low limit", "[[1]]", true, 256, true},
        {"deep past a lower limit", deep, true, 100, false},
        {"deep past another limit", deep, true, 200, false},
        {"deep under a high limit again", deep, true, 1000, true},
        {"comments refused again", commented, false, 1000, false},
        {"deep under another high limit, comments refused", deep, false, 400, true},
    };
    // The second round lets the first step follow the last one, with readers that have already
    // been through all the steps.
    for (int round = 0; round < 2; ++round) {
        for (const Step& s : steps) {
            SCOPED_TRACE(s.label);
            engine::JsonParseOptions options;
            options.allowComments = s.allowComments;
            options.stackLimit = s.stackLimit;
            Json::Value out = Json::Value("stale");
            // Starts non-empty, so a successful parse has to clear it.
            std::string errors = "stale";
            EXPECT_EQ(engine::parseJson(s.text, out, &errors, options), s.parses) << errors;
            EXPECT_EQ(errors.empty(), s.parses) << errors;
            EXPECT_EQ(out.isNull(), !s.parses);
            // The value is read just after a success, since a failed parse leaves null without a
            // member "a".
            if (s.parses && s.text == commented) EXPECT_EQ(out["a"].asInt(), 1);
        }
    }
}
