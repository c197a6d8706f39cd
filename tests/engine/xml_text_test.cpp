// The one way text reaches TinyXML: only well-formed UTF-8, nested within the limit.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/XmlText.h"

namespace {

struct Utf8Case {
    const char* label;
    std::string text;
    bool valid;
    size_t bad;  // offset of the first bad byte when not valid
};
// Makes a failing case print its label instead of raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.label; }

class Utf8Table : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Table, AcceptsOnlyWellFormedSequences) {
    const Utf8Case& c = GetParam();
    // No case expects an offset this large, so a check that fails to report one cannot pass by
    // chance.
    size_t bad = 999;
    EXPECT_EQ(engine::xml::isUtf8(c.text, &bad), c.valid);
    if (!c.valid) {
        EXPECT_EQ(bad, c.bad);
    }
}

// The reported offset is where the broken sequence starts, not where a byte is missing: in
// "<a>\xE4\xB8" three ASCII bytes come first, so it is 3. The case with zeros gives its length
// explicitly, as a string built from the bare literal would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Table,
    ::testing::Values(
        Utf8Case{"Ascii", "<a>x</a>", true, 0},
        Utf8Case{"TwoThreeFourBytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", true, 0},
        Utf8Case{"ByteOrderMark", "\xEF\xBB\xBF<a/>", true, 0},
        Utf8Case{"HighestCodePoint", "\xF4\x8F\xBF\xBF", true, 0}, Utf8Case{"CutTwoAtTheEnd", "<a>\xC3", false, 3},
        Utf8Case{"CutThreeAtTheEnd", "<a>\xE4\xB8", false, 3}, Utf8Case{"CutFourAtTheEnd", "<a>\xF0\x9F\x98", false, 3},
        Utf8Case{"CutMarkAtTheEnd", "\xEF\xBB", false, 0}, Utf8Case{"LeadBeforeAscii", "\xE4<a>", false, 0},
        Utf8Case{"LeadBeforeZero", std::string("\xE4\0\0", 3), false, 0},
        Utf8Case{"StrayContinuation", "a\x80", false, 1}, Utf8Case{"Overlong", "\xC0\xBC", false, 0},
        Utf8Case{"OverlongThree", "\xE0\x80\xBC", false, 0}, Utf8Case{"Surrogate", "\xED\xA0\x80", false, 0},
        Utf8Case{"AboveTheRange", "\xF4\x90\x80\x80", false, 0}, Utf8Case{"NeverALead", "ok\xF8", false, 2}),
    [](const ::testing::TestParamInfo<Utf8Case>& i) { return std::string(i.param.label); });

struct DepthCase {
    const char* label;
    std::string text;
    int depth;
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.label; }

class DepthTable : public ::testing::TestWithParam<DepthCase> {};

TEST_P(DepthTable, CountsTheOpenElementsTheReaderCouldReach) {
    EXPECT_EQ(engine::xml::nestingDepth(GetParam().text), GetParam().depth);
}

// The result is the greatest number of elements open at one time. In "<a><b><c/></b><d></d></a>",
// a and b make 2, c closes itself and adds nothing, and d brings the count back to 2. Doubtful
// tags count as opening, so "<a><1><>" gives 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, DepthTable,
    ::testing::Values(DepthCase{"Flat", "<a/><b></b>", 1}, DepthCase{"Nested", "<a><b><c/></b><d></d></a>", 2},
                      DepthCase{"EmptyElementsOpenNothing", "<a><b x='1'/><c/></a>", 1},
                      DepthCase{"CommentsAndCdataAreSkipped", "<a><!-- <b><c> --><![CDATA[<d><e>]]></a>", 1},
                      DepthCase{"QuotedValuesAreSkipped", "<a x=\"<b><c>\" y='>'><d/></a>", 1},
                      DepthCase{"DeclarationsEndAtTheirBracket", "<?xml version=\"1.0\"?><!DOCTYPE x><a></a>", 1},
                      DepthCase{"AStrayCloseDoesNotGoBelowZero", "</x></y><a><b>", 2},
                      DepthCase{"AnUnclosedTagCounts", "<a><b", 2}, DepthCase{"AnythingUnclearOpens", "<a><1><>", 3}),
    [](const ::testing::TestParamInfo<DepthCase>& i) { return std::string(i.param.label); });

// Well formed at any depth, so the depth is the only reason the parser could have to refuse it.
std::string nestedElements(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

TEST(XmlText, NestingUpToTheLimitParsesAndDeeperIsRefusedBeforeTinyXmlRecurses) {
    TiXmlDocument ok;
    // The limit itself is still allowed.
    EXPECT_TRUE(engine::xml::parse(ok, nestedElements(engine::xml::kMaxDepth)));
    TiXmlDocument deep;
    std::string error;
    // Deep enough to overflow the stack inside TinyXML.
    std::string opens;
    for (int i = 0; i < 60000; ++i) opens += "<a>";
    EXPECT_FALSE(engine::xml::parse(deep, opens, &error));
    // A refused text leaves the document marked as failed and without a root, so callers can test
    // the document as well as the return value.
    EXPECT_TRUE(deep.Error());
    EXPECT_EQ(deep.RootElement(), nullptr);
    TiXmlDocument one;
    // One level above the limit, which pins the boundary from the other side.
    EXPECT_FALSE(engine::xml::parse(one, nestedElements(engine::xml::kMaxDepth + 1), &error));
    EXPECT_EQ(error, "elements nested deeper than 256");
}

// Text placed so that its terminating zero is the last byte before an unreadable page:
// a read past the end faults at once.
class GuardedText {
public:
    explicit GuardedText(const std::string& text) {
        // Protection works on whole pages, so the page size is asked for at run time.
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        base_ =
            static_cast<char*>(mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(base_ + page_, page_, PROT_NONE);
        // For a text of 4 bytes the copy starts 5 bytes before the page border, which puts the
        // zero on the last readable byte. Text and zero together must fit in one page.
        data_ = base_ + page_ - (text.size() + 1);
        std::memcpy(data_, text.c_str(), text.size() + 1);
        size_ = text.size();
    }
    ~GuardedText() { munmap(base_, 2 * page_); }
    const char* c_str() const { return data_; }
    // The view leaves the zero out, while c_str relies on it.
    std::string_view view() const { return {data_, size_}; }

private:
    size_t page_ = 0;
    char* base_ = nullptr;
    char* data_ = nullptr;
    size_t size_ = 0;
};

// In each text the last lead byte announces more bytes than follow it.
const char* const kCutTexts[] = {"<a>\xE4", "<a b='\xF0'", "<a>\xC3", "<a>\xE4\xB8"};

TEST(XmlTextDeathTest, TinyXmlAloneReadsPastTheEndOfCutText) {
    // This style starts the test program afresh for the child process instead of going on from a
    // bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* text : kCutTexts) {
        SCOPED_TRACE(text);
        // The block runs in a child process, so the fault ends only that child. It calls TinyXML
        // directly, without the check in engine::xml::parse.
        EXPECT_DEATH(
            {
                GuardedText guarded(text);
                TiXmlDocument doc;
                doc.Parse(guarded.c_str(), nullptr, TIXML_ENCODING_UTF8);
            },
            "");
    }
}

TEST(XmlText, CutTextIsAFailureThatNeverReachesTinyXml) {
    for (const char* text : kCutTexts) {
        SCOPED_TRACE(text);
        GuardedText guarded(text);
        TiXmlDocument doc;
        std::string error;
        // Here the guarded text is read in the test's own process, so one read past its end would
        // crash the whole run.
        EXPECT_FALSE(engine::xml::parse(doc, guarded.view(), &error));
        EXPECT_TRUE(doc.Error());
        EXPECT_EQ(doc.RootElement(), nullptr);
        // Searching backwards from position 0 tests for a prefix. The offset after it differs from
        // text to text and is not compared.
        EXPECT_EQ(error.rfind("not UTF-8 at byte ", 0), 0u) << error;
    }
    TiXmlDocument fine;
    // The counterpart: complete sequences in an attribute and in the content are accepted, and the
    // content comes back byte for byte.
    EXPECT_TRUE(engine::xml::parse(fine, "<a b='\xC3\xA9'>\xE4\xB8\xAD</a>"));
    EXPECT_STREQ(fine.RootElement()->GetText(), "\xE4\xB8\xAD");
}

}  // namespace
