/*
 * Checks that kt::text::bounded shortens a string to a byte limit without splitting a UTF-8
 * character. A table of texts and limits runs through one parameterised test, and a separate test
 * covers the limit used when none is given.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/TMTextBound.h"

namespace {

struct BoundCase {
    const char* name;
    std::string text;
    size_t limit;
    std::string kept;
};
void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class TextBound : public ::testing::TestWithParam<BoundCase> {};

// In limit_inside_a_character the limit of 4 falls two bytes into a three-byte character, so the
// cut moves back to 2 and keeps "ab".
TEST_P(TextBound, CutsAtTheLimitOnACharacterBoundary) {
    const BoundCase& c = GetParam();
    EXPECT_EQ(kt::text::bounded(c.text, c.limit), c.kept);
}

// "\xe4\xb8\x80" is one character of three bytes.
INSTANTIATE_TEST_SUITE_P(Cases, TextBound,
                         ::testing::Values(BoundCase{"shorter_kept_whole", "abc", 4, "abc"},
                                           BoundCase{"exact_kept_whole", "abcd", 4, "abcd"},
                                           BoundCase{"ascii_cut_at_limit", "abcdef", 4, "abcd"},
                                           BoundCase{"limit_inside_a_character", "ab\xe4\xb8\x80z", 4, "ab"},
                                           BoundCase{"limit_after_a_character", "a\xe4\xb8\x80z", 4, "a\xe4\xb8\x80"},
                                           BoundCase{"limit_on_the_last_continuation_byte", "a\xe4\xb8\x80\xe4\xb8\x80",
                                                     5, "a\xe4\xb8\x80"},
                                           BoundCase{"only_continuation_bytes", std::string(8, '\x80'), 4, ""},
                                           BoundCase{"zero_limit", "abc", 0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextBoundDefault, AMegabyteLineKeepsTheShownBound) {
    std::string line;
    while (line.size() < (1u << 20)) line += "\xe4\xb8\x80";
    const std::string kept = kt::text::bounded(line);
    // Together the three checks allow one size only: the largest multiple of three that does not
    // pass the bound.
    EXPECT_LE(kept.size(), kt::text::kMaxShownBytes);
    EXPECT_GT(kept.size(), kt::text::kMaxShownBytes - 3);
    EXPECT_EQ(kept.size() % 3, 0u);
}

}  // namespace
