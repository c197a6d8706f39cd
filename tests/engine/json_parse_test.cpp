// The one JSON parse of outside text: nesting past the limit is a failure, never a throw.
#include <gtest/gtest.h>

#include <string>

#include "engine/JsonParse.h"

namespace {

std::string nested(int depth, char open, const std::string& inner, char close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}
std::string deepObjects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    for (int i = 0; i < depth; ++i) s += "}";
    return s;
}

struct ParseCase {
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
    Json::Value out = Json::Value("stale");
    std::string errors;
    bool ok = false;
    ASSERT_NO_THROW(ok = engine::parseJson(c.text, out, &errors, options));
    EXPECT_EQ(ok, c.parses) << errors;
    if (!c.parses) {
        EXPECT_TRUE(out.isNull());
        EXPECT_FALSE(errors.empty());
    } else {
        EXPECT_FALSE(out.isNull());
    }
}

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
