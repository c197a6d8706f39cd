/*
 * Checks rich text in two stages. parseMarkup turns a string with styled runs and numbered markers
 * into a list of runs, and labelTTFWithText lays such runs out as child labels, wrapped at a
 * width. The markup cases compare the run lists directly; the layout tests read the text and
 * position of each child. Expected coordinates follow from the measured text: y counts up from the
 * bottom, and the last line sits at 0.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/LabelTTF.h"
#include "engine/TextMetrics.h"
#include "framework/TMComplexLabel.h"
#include "tests/support/EngineTest.h"

namespace {

// The default colour differs from all the named ones below, so a run that wrongly kept or lost the
// default shows up in the comparison.
const engine::Color3B kInk(10, 20, 30);
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kBlue(0, 216, 216);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kRed(176, 0, 0);

// The parts of a parsed run that vary between cases. The font is the same for all of them and is
// checked separately in the test body.
struct TextRun {
    std::string text;
    unsigned size;
    engine::Color3B color;
    std::string style;
};
bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.size == b.size && a.color == b.color && a.style == b.style;
}
// The channels are converted to int because a byte-sized channel would print as a character.
void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" " << r.size << " (" << int(r.color.r) << "," << int(r.color.g) << ","
        << int(r.color.b) << ") " << r.style << "}";
}

struct MarkupCase {
    const char* name;
    std::string text;
    std::vector<std::string> args;
    std::vector<TextRun> runs;
};
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.name; }

class ComplexLabelMarkup : public kt::test::EngineTest, public ::testing::WithParamInterface<MarkupCase> {};

// The runs are split first and the arguments filled in afterwards, so braces and bars inside an
// argument can't open a new run. Filling also doesn't read its own result again: with "@2" and "B"
// as arguments, "@1 and @2" becomes "@2 and B", not "B and B".
TEST_P(ComplexLabelMarkup, ReadsTheRunsThenFillsTheMarkers) {
    const MarkupCase& c = GetParam();
    std::vector<TextRun> got;
    for (const auto& comp : TMComplexLabel::parseMarkup(c.text, "FZYHJW.ttf", 12, kInk, "normal", c.args)) {
        EXPECT_EQ(comp.font, "FZYHJW.ttf");
        got.push_back({comp.text, comp.size, comp.color, comp.style});
    }
    EXPECT_EQ(got, c.runs);
}

// A styled run is written {text|COLOUR|style|size}. Text that opens with such a run yields an
// empty default run first, while an empty string yields none. Sizes are held between 6 and 64, so
// 5000 gives 64 and -7 gives 6. Colour names are case-sensitive, and an unknown one gives black.
// "@10" means the tenth argument only if there is one; with nine, it reads as "@1" followed by "0"
// and becomes "a0".
INSTANTIATE_TEST_SUITE_P(
    Cases, ComplexLabelMarkup,
    ::testing::Values(
        MarkupCase{"three_styled_arguments",
                   "{@1|GREEN|Bold|9}{@2|BLUE|Bold|9}:{@3|BLACK|Bold|9}",
                   {"Ann", "Bo", "Cy"},
                   {{"", 12, kInk, "normal"},
                    {"Ann", 9, kGreen, "Bold"},
                    {"Bo", 9, kBlue, "Bold"},
                    {":", 12, kInk, "normal"},
                    {"Cy", 9, kBlack, "Bold"}}},
        MarkupCase{"plain_bar_is_text", "a|b", {}, {{"a|b", 12, kInk, "normal"}}},
        MarkupCase{"empty_text_no_run", "", {}, {}},
        MarkupCase{"plain_around_a_run",
                   "hello {w|RED|n|10} end",
                   {},
                   {{"hello ", 12, kInk, "normal"}, {"w", 10, kRed, "n"}, {" end", 12, kInk, "normal"}}},
        MarkupCase{"bar_right_after_a_run",
                   "{w|RED|n|10}|tail",
                   {},
                   {{"", 12, kInk, "normal"}, {"w", 10, kRed, "n"}, {"|tail", 12, kInk, "normal"}}},
        MarkupCase{"unknown_colour_is_black", "{w|red|n|10}", {}, {{"", 12, kInk, "normal"}, {"w", 10, kBlack, "n"}}},
        MarkupCase{"huge_size_clamped", "{w|RED|n|5000}", {}, {{"", 12, kInk, "normal"}, {"w", 64, kRed, "n"}}},
        MarkupCase{"negative_size_clamped", "{w|RED|n|-7}", {}, {{"", 12, kInk, "normal"}, {"w", 6, kRed, "n"}}},
        // Another player's name is text, never markup.
        MarkupCase{
            "markup_inside_an_argument_is_text",
            "{@1|GREEN|Bold|9} says: @2",
            {"{x|RED|b|64}", "a|b}{"},
            {{"", 12, kInk, "normal"}, {"{x|RED|b|64}", 9, kGreen, "Bold"}, {" says: a|b}{", 12, kInk, "normal"}}},
        MarkupCase{"marker_inside_an_argument_is_text", "@1 and @2", {"@2", "B"}, {{"@2 and B", 12, kInk, "normal"}}},
        MarkupCase{"tenth_argument",
                   "@1@2@3@4@5@6@7@8@9@10",
                   {"a", "b", "c", "d", "e", "f", "g", "h", "i", "J"},
                   {{"abcdefghiJ", 12, kInk, "normal"}}},
        MarkupCase{"nine_arguments_leave_at10_as_first_and_zero",
                   "@1@2@3@4@5@6@7@8@9@10",
                   {"a", "b", "c", "d", "e", "f", "g", "h", "i"},
                   {{"abcdefghia0", 12, kInk, "normal"}}},
        MarkupCase{"missing_at1_fills_nothing", "@2 only", {"A", "B"}, {{"@2 only", 12, kInk, "normal"}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ComplexLabel : public kt::test::EngineTest {
protected:
    TMComplexLabel* make(const char* text, float width, unsigned spacing = 1) {
        // The closing nullptr ends the variable argument list; here there are no arguments to fill
        // in.
        return TMComplexLabel::labelTTFWithText(text, "FZYHJW.ttf", 12, width, kInk, "normal", 0, spacing, nullptr);
    }
    // "text@x,y" for every child label, in order.
    std::vector<std::string> pieces(TMComplexLabel* l) {
        // Empty runs get a label too, so they appear as an entry with nothing before the "@".
        std::vector<std::string> out;
        for (engine::Node* child : l->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            std::ostringstream s;
            s << label->getString() << "@" << label->getPositionX() << "," << label->getPositionY();
            out.push_back(s.str());
        }
        return out;
    }
    const float lineHeight = engine::textLineHeight(12);  // 14.4
};

TEST_F(ComplexLabel, OneLineHasContentHeightZeroAndTwoLinesTheFirstLinePlusSpacing) {
    TMComplexLabel* one = make("abc", 200);
    EXPECT_EQ(one->getContentSize(), engine::Size(200, 0));
    EXPECT_FALSE(one->isIgnoreAnchorPointForPosition());

    TMComplexLabel* two = make("ab\ncd", 200);
    // The content height adds up every line except the last, each with its spacing: 14.4 + 1 =
    // 15.4 for two lines and 0 for one.
    EXPECT_FLOAT_EQ(two->getContentSize().height, lineHeight + 1);
    ASSERT_EQ(two->getChildrenCount(), 2u);
    // The last line rests on the bottom edge, the first stands on the top edge.
    EXPECT_FLOAT_EQ(two->getChildren()[0]->getPositionY(), lineHeight + 1);
    EXPECT_FLOAT_EQ(two->getChildren()[1]->getPositionY(), 0);
    // Unlike the content size, getHeight includes the last line: 14.4 + 1 + 14.4 = 29.8, cut to
    // 29.
    EXPECT_EQ(two->getHeight(), static_cast<int>(2 * lineHeight + 1));
}

TEST_F(ComplexLabel, WrapsAtTheWidthThroughTheMeasuredText) {
    // Twelve-point letters are 6 points wide: five to a 30-point line.
    TMComplexLabel* l = make("abcdefghij", 30);
    EXPECT_EQ(pieces(l), (std::vector<std::string>{"abcde@0,15.4", "fghij@0,0"}));
    // Characters of more than one byte are a whole font size wide.
    TMComplexLabel* wide = make("\xe4\xb8\x80\xe4\xba\x8c\xe4\xb8\x89", 24);  // three characters
    // Each of the three characters is 12 points wide, 36 in all, so two fit into 24. Each takes
    // three bytes, so the break must fall between characters and not between bytes.
    ASSERT_EQ(wide->getChildrenCount(), 2u);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(wide->getChildren()[0])->getString(), "\xe4\xb8\x80\xe4\xba\x8c");
}

TEST_F(ComplexLabel, ARunFillingTheLineExactlyPushesTheNextRunDown) {
    TMComplexLabel* l = make("abcdefghij{xy|RED|n|12}", 60);
    // Ten letters of 6 points fill the 60 exactly. Nothing of the next run fits, which leaves an
    // empty label at x 60 on the first line and puts "xy" at the start of the second.
    EXPECT_EQ(pieces(l), (std::vector<std::string>{"abcdefghij@0,15.4", "@60,15.4", "xy@0,0"}));
}

TEST_F(ComplexLabel, RunsShareALineAtTheirOffsets) {
    TMComplexLabel* l = make("ab{cd|RED|n|20}ef", 200);
    // Each run starts where the one before ended: two 6-point letters put "cd" at 12, and its two
    // letters of size 20 are 10 points each, putting "ef" at 32.
    EXPECT_EQ(pieces(l), (std::vector<std::string>{"ab@0,0", "cd@12,0", "ef@32,0"}));
    auto* red = dynamic_cast<engine::LabelTTF*>(l->getChildren()[1]);
    EXPECT_EQ(red->getColor(), kRed);
    EXPECT_FLOAT_EQ(red->getFontSize(), 20.f);
    EXPECT_EQ(red->getAnchorPoint(), engine::Vec2(0, 0));
}

TEST_F(ComplexLabel, LineFeedInsideAStyledRunKeepsItsColourAndSize) {
    TMComplexLabel* l = make("{ab\ncd|RED|n|20}", 200, 2);
    // Three labels: the empty run in front of the brace, then "ab" and "cd". The part after the
    // line feed is a label of its own and has to carry over the run's colour and size.
    ASSERT_EQ(l->getChildrenCount(), 3u);
    auto* second = dynamic_cast<engine::LabelTTF*>(l->getChildren()[2]);
    EXPECT_EQ(second->getString(), "cd");
    EXPECT_EQ(second->getColor(), kRed);
    EXPECT_FLOAT_EQ(second->getFontSize(), 20.f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 0);
    // The empty first run is a line of no height; "ab" starts the next line.
    EXPECT_FLOAT_EQ(l->getContentSize().height, 0 + 2 + engine::textLineHeight(20) + 2);
}

TEST_F(ComplexLabel, BackslashAndNBreakTheLineToo) {
    // The C++ literal holds a backslash and the letter n, two characters, rather than a line feed.
    TMComplexLabel* l = make("ab\\ncd", 200);
    EXPECT_EQ(pieces(l), (std::vector<std::string>{"ab@0,15.4", "cd@0,0"}));
}

TEST_F(ComplexLabel, ARunAfterAnEmptyRunAtTheLineStartAlsoStartsALine) {
    TMComplexLabel* l = make("{a|RED|n|12}b", 200, 3);
    // The empty first run forms a line of height 0, raised by the spacing of 3. "a" starts the
    // line below it, and "b" follows on that same line after 6 points.
    EXPECT_EQ(pieces(l), (std::vector<std::string>{"@0,3", "a@0,0", "b@6,0"}));
    EXPECT_FLOAT_EQ(l->getContentSize().height, 3);
}

TEST_F(ComplexLabel, ArgumentsFillTheDrawnText) {
    TMComplexLabel* l = TMComplexLabel::labelTTFWithText("{@1|GREEN|Bold|9}:@2", "FZYHJW.ttf", 12, 300, kInk, "normal",
                                                         0, 1, "{|}", "hi", nullptr);
    ASSERT_EQ(l->getChildrenCount(), 3u);
    // The argument consists of markup characters only, and it must reach the label unchanged.
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(l->getChildren()[1])->getString(), "{|}");
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(l->getChildren()[2])->getString(), ":hi");
}

TEST_F(ComplexLabel, NoWidthDoesNotSplitForEver) {
    // Not even one letter fits into a width of 0, so splitting would never use up the text; it
    // stays whole in one label.
    TMComplexLabel* l = make("abc", 0);
    ASSERT_EQ(l->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<engine::LabelTTF*>(l->getChildren()[0])->getString(), "abc");
}

TEST_F(ComplexLabel, HeightOfNothingIsZero) { EXPECT_EQ(make("", 100)->getHeight(), 0); }

}  // namespace
