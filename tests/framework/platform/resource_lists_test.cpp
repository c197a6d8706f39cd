// The readers of the resource store's version file and file list, on their own.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/TMData.h"
#include "framework/platform/TMResourceLists.h"
#include "tests/support/EngineTest.h"

namespace {

struct VersionText {
    const char* text;
    int version;
};

class VersionFile : public ::testing::TestWithParam<VersionText> {};

TEST_P(VersionFile, ReadsLikeAtoiWithoutOverflow) {
    const VersionText& c = GetParam();
    // The length is passed along with the text, so the reader is told where the text ends.
    EXPECT_EQ(kt::resource::readVersion(c.text, std::strlen(c.text)), c.version) << '"' << c.text << '"';
}

// Leading blanks and one sign are accepted, and reading stops at the first character that is not a
// digit: "12abc" gives 12. Without any digit the version is 0. Values outside the int range stop
// at its nearest end, INT_MAX or INT_MIN.
INSTANTIATE_TEST_SUITE_P(Table, VersionFile,
                         ::testing::Values(VersionText{"12", 12}, VersionText{" 12\n", 12}, VersionText{"12abc", 12},
                                           VersionText{"+3", 3}, VersionText{"-3", -3}, VersionText{"abc", 0},
                                           VersionText{"", 0}, VersionText{"2147483647", INT_MAX},
                                           VersionText{"99999999999999999999", INT_MAX},
                                           VersionText{"-99999999999999999999", INT_MIN}));

engine::RefPtr<TMData> tree(const std::string& text) {
    engine::RefPtr<TMData> t(tm_json_load(text.c_str(), text.size()));
    // The RefPtr holds a reference of its own, so the one that came with the loaded tree is given
    // up here; without this the tree would never be freed. Text that doesn't parse gives a null
    // pointer and skips the step.
    if (t) t->release();
    return t;
}

// The remote list goes in as raw text, the shipped and cached ones as parsed trees. With both left
// at "{}" there is nothing to compare with, so each valid remote entry counts as changed.
kt::resource::Changes changesOf(const std::string& remote, const std::string& internal = "{}",
                                const std::string& cache = "{}") {
    return kt::resource::findChanges(remote.data(), remote.size(), tree(internal), tree(cache));
}

struct ListCase {
    const char* label;
    const char* remote;
    bool ok;
    std::vector<std::string> names;
    // Wider than int because the limit of 2147483647 holds for each file, not for their sum.
    int64_t total;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }

class FileList : public ::testing::TestWithParam<ListCase> {};

TEST_P(FileList, ReadsTheChangedFiles) {
    const ListCase& c = GetParam();
    // The shipped list knows one file, "same", with stamp "k". A remote entry with that stamp is
    // unchanged even if its size differs, as in the row where 9 stands against 1.
    const kt::resource::Changes changes = changesOf(c.remote, R"({"same": ["k", 1]})");
    EXPECT_EQ(changes.ok, c.ok);
    // The order counts as well: a repeated name takes the place of its last entry, so a, b, a
    // gives b, a.
    EXPECT_EQ(changes.names, c.names);
    EXPECT_EQ(changes.totalBytes, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileList,
    ::testing::Values(
        ListCase{"Empty", "{}", true, {}, 0}, ListCase{"Spaced", " {\n} \n", true, {}, 0},
        ListCase{"Unchanged", R"({"same": ["k", 9]})", true, {}, 0},
        ListCase{"Changed", R"({"same": ["k2", 9], "new/a.png": ["x", 4]})", true, {"same", "new/a.png"}, 13},
        ListCase{"EscapedSlashIsASlash", R"({"new\/a.png": ["x", 4]})", true, {"new/a.png"}, 4},
        ListCase{"UnicodeName", R"({"\u00e9t\u00e9.png": ["x", 1]})", true, {"\xc3\xa9t\xc3\xa9.png"}, 1},
        ListCase{"ExtraElementsSkipped", R"({"a": ["x", 1, {"k": [1, true, null]}, "y"]})", true, {"a"}, 1},
        ListCase{"LaterDuplicateWins", R"({"a": ["x", 1], "b": ["y", 2], "a": ["z", 5]})", true, {"b", "a"}, 7},
        ListCase{"LaterDuplicateUnchanged", R"({"same": ["x", 1], "same": ["k", 1]})", true, {}, 0},
        ListCase{"EscapedParentRefused", R"({"\u002e\u002e/evil": ["x", 1]})", false, {}, 0},
        ListCase{"NulInNameRefused", R"({"a\u0000b": ["x", 1]})", false, {}, 0},
        ListCase{"LoneSurrogateRefused", R"({"\ud800": ["x", 1]})", false, {}, 0},
        ListCase{"TrailingText", R"({"a": ["x", 1]} trailing)", false, {}, 0},
        ListCase{"CutShort", R"({"a": ["x", 1)", false, {}, 0},
        ListCase{"MissingComma", R"({"a": ["x" 1]})", false, {}, 0},
        ListCase{"ExponentSize", R"({"a": ["x", 1e3]})", true, {"a"}, 1000},
        ListCase{"SizeAtTheLimit", R"({"a": ["x", 2147483647]})", true, {"a"}, INT_MAX},
        ListCase{"SizePastTheLimit", R"({"a": ["x", 2147483648]})", false, {}, 0},
        ListCase{"ZeroSize", R"({"a": ["x", 0]})", true, {"a"}, 0},
        ListCase{"NegativeZeroSize", R"({"a": ["x", -0]})", true, {"a"}, 0},
        ListCase{"NegativeSizeRefused", R"({"a": ["x", -4]})", false, {}, 0},
        ListCase{"FifteenDigitSizeRefused", R"({"a": ["x", 999999999999999]})", false, {}, 0},
        ListCase{"SixteenDigitSizeRefused", R"({"a": ["x", 4294967296000000]})", false, {}, 0},
        ListCase{"WholeFractionSize", R"({"a": ["x", 4.0], "b": ["y", 40e-1]})", true, {"a", "b"}, 8},
        ListCase{"FractionalSizeRefused", R"({"a": ["x", 4.5]})", false, {}, 0},
        ListCase{"SizesAddUp", R"({"a": ["x", 123456789], "b": ["y", 987654321]})", true, {"a", "b"}, 1111111110},
        ListCase{"LongNumber",
                 R"({"a": ["x", 1000000000000000000000000000000000000000000000000000000000000000000]})",
                 false,
                 {},
                 0},
        ListCase{
            "DeepExtra",
            R"({"a": ["x", 1, [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
            false,
            {},
            0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(FileListMembers, TheChangedMembersAreKeptWhole) {
    const kt::resource::Changes changes =
        changesOf(R"({"a": ["x", 2, "extra"], "same": ["k", 1]})", R"({"same": ["k", 1]})");
    ASSERT_TRUE(changes.ok);
    ASSERT_TRUE(changes.members);
    const TMData* a = changes.members->get("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->size(), 3u);
    // Elements after the stamp and the size play no part in the comparison but are still kept in
    // the member.
    EXPECT_EQ(a->at(2)->string(), "extra");
    EXPECT_EQ(changes.members->get("same"), nullptr);
}

TEST(FileListMembers, TheCacheStampIsComparedBeforeTheShippedOne) {
    // For "a" the cached stamp "old" differs from the remote "new", so it is changed although the
    // shipped stamp matches. For "b" the cached stamp matches, so the old shipped one doesn't
    // matter. The cache's "version" is a plain number among the arrays and must not upset the
    // reading.
    const auto changes = changesOf(R"({"a": ["new", 1], "b": ["new", 1]})", R"({"a": ["new", 1], "b": ["old", 1]})",
                                   R"({"a": ["old", 1], "b": ["new", 1], "version": 3})");
    EXPECT_EQ(changes.names, std::vector<std::string>{"a"});
}

// Names the cache may store a file under, component by component.
TEST(CacheNames, OnlyRelativeNamesOfPlainComponents) {
    struct Name {
        std::string name;
        bool safe;
    };
    // Only a component that is exactly "." or ".." is refused, so "..." and "..b" pass. "version"
    // and "resource_cache.lst" are refused as whole names, yet "dir/version" is allowed. The name
    // with a zero byte is built with its length, as the plain constructor would stop at the zero
    // and test "a".
    const Name names[] = {
        {"a.png", true},     {"res/dir3/file3.png", true},
        {".hidden/a", true}, {"a/...", true},
        {"a/..b", true},     {"dir/version", true},
        {"", false},         {"/abs.png", false},
        {"a//b", false},     {"a/", false},
        {".", false},        {"..", false},
        {"./a", false},      {"a/./b", false},
        {"a/../b", false},   {"a/..", false},
        {"a\\b", false},     {std::string("a\0b", 3), false},
        {"version", false},  {"resource_cache.lst", false},
    };
    for (const Name& n : names) EXPECT_EQ(kt::resource::isSafeName(n.name), n.safe) << n.name;
}

}  // namespace
