/*
 * Checks how the text labels measure themselves, split text into lines and place those lines, by
 * comparing exact sizes with hand-computed ones. One group runs a table of inputs through
 * LabelTTF, which measures by a fixed rule instead of real glyphs, and also holds the Java bridge
 * to the same widths. Another writes small font files first and checks LabelBMFont against the
 * advances in them, or against the default metric when a font cannot be used. A last test covers
 * the fixed cells of LabelAtlas. Changing a width rule, the line height or the wrapping therefore
 * means recomputing the numbers here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "host/JavaSide.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;

struct MetricCase {
    const char* title;
    std::string text;
    float fontSize;
    // Zero leaves an axis free: zero width means no wrapping, and zero height lets the lines
    // decide. A value above zero becomes the label's size on that axis.
    Size dimensions;
    Size expectedSize;
    std::vector<std::string> expectedLines;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MetricCase. It prints the title in place of the raw bytes of the struct.
void PrintTo(const MetricCase& c, std::ostream* os) { *os << c.title; }

// EngineTest already brings in the GoogleTest base class, so the parameter is added with
// WithParamInterface; TestWithParam would bring that base in a second time.
class LabelMetrics : public kt::test::EngineTest, public ::testing::WithParamInterface<MetricCase> {};

TEST_P(LabelMetrics, SizeAndLines) {
    const auto& c = GetParam();
    engine::LabelTTF* l =
        engine::LabelTTF::create(c.text, "FZYHJW.ttf", c.fontSize, c.dimensions, TextHAlignment::Left);
    EXPECT_FLOAT_EQ(l->getContentSize().width, c.expectedSize.width);
    EXPECT_FLOAT_EQ(l->getContentSize().height, c.expectedSize.height);
    std::vector<std::string> lines;
    for (const auto& line : l->getLines()) lines.push_back(line.text);
    EXPECT_EQ(lines, c.expectedLines);
    // With a box the content size reports the box width, so a line that is too long would not show
    // in it. Each line is measured here instead, with a little room for float rounding.
    if (c.dimensions.width > 0) {
        for (const auto& line : l->getLines()) EXPECT_LE(line.width, c.dimensions.width + 1e-3f) << line.text;
    }
}

// A narrow character is half the font size wide, a wide one the full size, and a line is 1.2 times
// the size high. "a中b" at 10 gives 5 + 10 + 5 = 20 by 12. A line may fill the box exactly: "ab cd"
// is 25 wide and stays whole in 25, and the space at a wrap is dropped. A final line feed adds an
// empty line, while empty text has no lines at all. The titles become test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelMetrics,
    ::testing::Values(MetricCase{"Ascii", "abc", 12, {}, {18, 14.4f}, {"abc"}},
                      MetricCase{"Chinese", "中文", 12, {}, {24, 14.4f}, {"中文"}},
                      MetricCase{"Mixed", "a中b", 10, {}, {20, 12}, {"a中b"}},
                      MetricCase{"FullWidthColon", "Page：1 / 2", 10, {}, {55, 12}, {"Page：1 / 2"}},
                      MetricCase{"FractionalSize", "ab", 15.6f, {}, {15.6f, 18.72f}, {"ab"}},
                      MetricCase{"LineFeeds", "ab\ncde\n", 10, {}, {15, 36}, {"ab", "cde", ""}},
                      MetricCase{"Empty", "", 12, {}, {0, 0}, {}},
                      MetricCase{"CutSequenceIsOneWideCharacter", "ab\xE4\xB8", 10, {}, {20, 12}, {"ab\xE4\xB8"}},
                      MetricCase{"StrayByteIsOneNarrowCharacter", "a\x80", 10, {}, {10, 12}, {"a\x80"}},
                      MetricCase{"CutSequenceInABox", "ab\xE4\xB8", 10, {40, 0}, {40, 12}, {"ab\xE4\xB8"}},
                      MetricCase{"WrapAtSpaces", "hello world", 10, {30, 0}, {30, 24}, {"hello", "world"}},
                      MetricCase{"WrapKeepsWordsThatFit", "ab cd ef", 10, {25, 0}, {25, 24}, {"ab cd", "ef"}},
                      MetricCase{"WrapChinese", "一二三四五", 10, {25, 0}, {25, 36}, {"一二", "三四", "五"}},
                      MetricCase{"WrapMixed", "ab一二", 10, {20, 0}, {20, 24}, {"ab一", "二"}},
                      MetricCase{"LongWordBreaks", "abcdefgh", 10, {20, 0}, {20, 24}, {"abcd", "efgh"}},
                      MetricCase{"ExactFitDoesNotWrap", "abcd", 10, {20, 0}, {20, 12}, {"abcd"}},
                      MetricCase{"WrapAndLineFeed", "一二三\n四", 10, {20, 0}, {20, 36}, {"一二", "三", "四"}},
                      MetricCase{"BoxIsTheSize", "x", 10, {100, 50}, {100, 50}, {"x"}},
                      MetricCase{"HeightOnly", "abc", 10, {0, 40}, {15, 40}, {"abc"}},
                      MetricCase{"OverflowKeepsTheBox", "一二三四", 10, {10, 15}, {10, 15}, {"一", "二", "三", "四"}}),
    [](const auto& info) { return std::string(info.param.title); });

class LabelTest : public kt::test::EngineTest {};

TEST_F(LabelTest, TheBridgeMeasuresLikeTheLabels) {
    struct Sample {
        std::string text;
        float size;
    };
    for (const Sample& s : {Sample{"abc", 12}, Sample{"中文字", 12}, Sample{"a中b", 10}, Sample{"Lv.99 勇者", 14},
                            Sample{"●：", 15}, Sample{"", 12}}) {
        const float width = engine::LabelTTF::create(s.text, "FZYHJW.ttf", s.size)->getContentSize().width;
        char size[32];
        // %g writes a whole size without decimals, 12 as "12", where std::to_string would give
        // "12.000000".
        std::snprintf(size, sizeof size, "%g", s.size);
        const std::string answer =
            host::JavaSide::shared()->invoke("MeasureStringWidth", s.text + "###FZYHJW.ttf###" + size, "");
        // The bridge answers with a whole number as text, so the label's width is rounded before
        // comparing. "Lv.99 勇者" at 14 has six narrow and two wide characters: 42 + 28 = 70.
        EXPECT_EQ(answer, std::to_string(std::lround(width))) << s.text;
    }
}

TEST_F(LabelTest, LabelsOneAfterAnotherEachLayOutTheirOwnText) {
    // The same text, then one differing only in its size, its width or a character: each
    // label has the lines and size of its own text whatever the label made before it.
    struct Step {
        std::string text;
        float size;
        Size box;
        Size expected;
        size_t lines;
    };
    // The order of the rows matters, since each is checked against what the previous label could
    // have left behind. At size 20 "ab cd" is 50 wide, so a box of 30 splits it into two lines of
    // 20, and the size becomes 30 by 2 * 24.
    const Step steps[] = {{"ab cd", 10, {}, {25, 12}, 1},
                          {"ab cd", 10, {}, {25, 12}, 1},
                          {"ab cd", 20, {}, {50, 24}, 1},
                          {"ab cd", 20, {30, 0}, {30, 48}, 2},
                          {"ab ce", 20, {30, 0}, {30, 48}, 2},
                          {"ab cd", 10, {}, {25, 12}, 1},
                          {"", 10, {}, {0, 0}, 0}};
    for (const Step& s : steps) {
        engine::LabelTTF* l = engine::LabelTTF::create(s.text, "FZYHJW.ttf", s.size, s.box, TextHAlignment::Left);
        EXPECT_EQ(l->getContentSize(), s.expected) << s.text << " at " << s.size;
        // Stops the test on a wrong count, because the checks below index into the lines.
        ASSERT_EQ(l->getLines().size(), s.lines) << s.text << " at " << s.size;
        // Two lines wrap at the space.
        if (s.lines == 1) {
            EXPECT_EQ(l->getLines()[0].text, s.text);
        }
        // substr(3) skips the space at index 2, which belongs to neither line.
        if (s.lines == 2) {
            EXPECT_EQ(l->getLines()[0].text + "|" + l->getLines()[1].text,
                      s.text.substr(0, 2) + "|" + s.text.substr(3));
        }
    }
}

TEST_F(LabelTest, SetStringRelaysOutAndAlignmentPlacesLines) {
    engine::LabelTTF* l = engine::LabelTTF::create("ab", "FZYHJW.ttf", 10, Size(40, 30), TextHAlignment::Right,
                                                   engine::TextVAlignment::Bottom);
    ASSERT_EQ(l->getLines().size(), 1u);
    // Origins are measured from the bottom left of the box. "ab" is 10 wide, so right alignment
    // puts it at 40 - 10 = 30.
    EXPECT_EQ(l->getLines()[0].origin, Vec2(30, 0));
    l->setHorizontalAlignment(TextHAlignment::Center);
    l->setVerticalAlignment(engine::TextVAlignment::Top);
    // Centred gives (40 - 10) / 2 = 15, and top gives 30 - 12 = 18. The setters take effect
    // without a new setString.
    EXPECT_EQ(l->getLines()[0].origin, Vec2(15, 18));
    // An empty size removes the box, so from here the text alone decides the size.
    l->setDimensions(Size());
    l->setString("一二\nabc");
    EXPECT_EQ(l->getContentSize(), Size(20, 24));
    // The second line is the lower one, hence y = 0. Its 15 is centred in the 20 of the widest
    // line, leaving 2.5 on the left.
    EXPECT_EQ(l->getLines()[1].origin, Vec2(2.5f, 0));
    l->setFontSize(20);
    EXPECT_EQ(l->getContentSize(), Size(40, 48));
}

TEST_F(LabelTest, StrokeAndShadowAreKeptAndChangeNoSize) {
    engine::LabelTTF* l = engine::LabelTTF::create("名字", "FZYHJW.ttf", 12);
    const Size before = l->getContentSize();
    l->enableStroke(engine::Color3B(47, 17, 3), 0.02f);
    l->enableShadow(Vec2(2, -2), 0.5f);
    // Effects must stay out of the measurement, or turning them on would shift a layout built on
    // the content size.
    EXPECT_EQ(l->getContentSize(), before);
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_FLOAT_EQ(l->getStrokeWidth(), 0.02f);
    EXPECT_EQ(l->getStrokeColor(), engine::Color3B(47, 17, 3));
    EXPECT_EQ(l->getShadowOffset(), Vec2(2, -2));
    EXPECT_NE(l->describe().find("text=\"名字\""), std::string::npos);
    EXPECT_NE(l->describe().find("stroke=(47,17,3)"), std::string::npos);
    EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
}

// A font with 'A' (20 px), 'B' (24 px) and a kerning of -2 between them; lines 30 px.
const char* kFont = R"(info face="test" size=32 bold=0
common lineHeight=30 base=24 scaleW=256 scaleH=256 pages=1
page id=0 file="test.png"
chars count=3
char id=65 x=0 y=0 width=18 height=28 xoffset=1 yoffset=2 xadvance=20 page=0 chnl=15
char id=66 x=20 y=0 width=22 height=28 xoffset=1 yoffset=2 xadvance=24 page=0 chnl=15
char id=21566 x=50 y=0 width=30 height=30 xoffset=0 yoffset=0 xadvance=32 page=0 chnl=15
kernings count=1
kerning first=65 second=66 amount=-2
)";

class BitmapLabelTest : public kt::test::EngineTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so the base version has to be called by
        // hand, before writable is used.
        EngineTest::SetUp();
        writable->write("fonts/test.fnt", kFont);
        writable->write("fonts/broken.fnt", "not a font\n");
        engine::FileUtils::shared()->addSearchPath(writable->path(), true);
    }
};

TEST_F(BitmapLabelTest, AdvancesKerningAndLineHeightFromTheFontFile) {
    engine::LabelBMFont* l = engine::LabelBMFont::create("AB", "fonts/test.fnt");
    EXPECT_TRUE(l->hasFontFile());
    // 20 + 24 - 2 for the kerning pair gives 42. The glyph widths of 18 and 22 play no part.
    EXPECT_EQ(l->getContentSize(), Size(42, 30));
    l->setString("A\nBA");
    // The kerning is listed for A before B and not for B before A, so the second line is the full
    // 24 + 20 = 44.
    EXPECT_EQ(l->getContentSize(), Size(44, 60));
    l->setString("A吾Z");  // 'Z' is not in the font: it takes no room
    // Character 21566 in the font is 吾, so the width is 20 + 32.
    EXPECT_EQ(l->getContentSize(), Size(52, 30));
    l->setScale(0.5f);
    EXPECT_EQ(l->boundingBox().size, Size(26, 15));
}

TEST_F(BitmapLabelTest, PixelsBecomePointsAtContentScaleTwo) {
    engine::Director::shared()->setContentScaleFactor(2);
    engine::LabelBMFont* l = engine::LabelBMFont::create("AB", "fonts/test.fnt");
    EXPECT_EQ(l->getContentSize(), Size(21, 15));
    // The director is shared, so the factor is put back to 1 for whatever runs next. The check
    // above is an EXPECT, which lets a failing run still get here.
    engine::Director::shared()->setContentScaleFactor(1);
}

TEST_F(BitmapLabelTest, WithoutAReadableFontTheSharedMetricMeasures) {
    engine::LogCapture log;
    engine::LabelBMFont* missing = engine::LabelBMFont::create("12", "buld_huangsezi.fnt");
    engine::LabelBMFont* broken = engine::LabelBMFont::create("吾\n乃", "fonts/broken.fnt");
    engine::LabelBMFont::create("3", "buld_huangsezi.fnt");
    EXPECT_FALSE(missing->hasFontFile());
    // The default metric works here as a font of size 20: two narrow characters are 2 * 10 wide
    // and a line is 24 high. A font file that exists but cannot be parsed gets the same treatment
    // below.
    EXPECT_EQ(missing->getContentSize(), Size(20, 24));
    EXPECT_EQ(broken->getContentSize(), Size(20, 48));
    // Two labels asked for this font, yet the message is expected once, so repeated use does not
    // flood the log.
    EXPECT_EQ(log.count("bitmap font buld_huangsezi.fnt: cannot be read, measuring with the default metric"), 1u);
    EXPECT_NE(missing->describe().find("text=\"12\" fnt=buld_huangsezi.fnt"), std::string::npos);
}

TEST_F(BitmapLabelTest, WrapsInsideAWidth) {
    engine::LabelBMFont* l = engine::LabelBMFont::create("AB AB", "fonts/test.fnt", 50, TextHAlignment::Left);
    // One "AB" is 42 wide and fits in 50, but two need at least 84.
    ASSERT_EQ(l->getLines().size(), 2u);
    EXPECT_EQ(l->getContentSize().height, 60);
}

TEST_F(LabelTest, AtlasLabelHasFixedCellsPerCharacter) {
    engine::LabelAtlas* l = engine::LabelAtlas::create("123", "powerFont.png", 16, 24, '0');
    // The width is the character count times the cell width, 3 * 16 = 48, and the height is one
    // cell.
    EXPECT_EQ(l->getContentSize(), Size(48, 24));
    l->setString("12345");
    EXPECT_EQ(l->getContentSize(), Size(80, 24));
    EXPECT_EQ(l->getString(), "12345");
}

}  // namespace
