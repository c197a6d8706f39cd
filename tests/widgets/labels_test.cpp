/*
 * Checks the label builders of BoFont and the two number labels by building them under an engine
 * fixture and reading back their text, colour, outline, shadow and size. Fixed cases cover the
 * boxed, outlined and shadowed builders, while tables of inputs and expected results cover shadow
 * opacity, thousands separators and short number forms. The rolling label is also driven by hand:
 * a target is set, a current value is put in place, and roundFunction is called once per step.
 * That order matters, because setRollingNum also replaces the shown text and setNum leaves the
 * target alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMoneyNumLabel.h"
#include "Classes/widgets/MyRollingNumLabel.h"
#include "engine/TextMetrics.h"
#include "tests/support/EngineTest.h"

namespace {

class LabelsTest : public kt::test::EngineTest {};

const engine::Color3B kBrown(80, 40, 10);

TEST_F(LabelsTest, BoxedStrokeLabelKeepsBoxAlignmentsAndOutline) {
    // The box is 60 wide with a height of 0. The width has to survive as the content width, which
    // forces this text onto more than one line.
    engine::LabelTTF* l = BoFont::createStrokeAndShadow("a long text that wraps", engine::Size(60, 0),
                                                        engine::TextHAlignment::Left, engine::TextVAlignment::Center,
                                                        "FZYHJW.ttf", 10, engine::Color3B::white(), 1, kBrown, 3, 4);
    EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::Left);
    EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::Center);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 60.f);
    EXPECT_GT(l->getLines().size(), 1u);
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_EQ(l->getStrokeColor(), kBrown);
    // The shadow values change nothing.
    EXPECT_FALSE(l->isShadowEnabled());
}

TEST_F(LabelsTest, PlainBuildersHaveNoOutline) {
    EXPECT_FALSE(BoFont::create("x", "FZYHJW.ttf", 12, engine::Color3B::white())->isStrokeEnabled());
    engine::LabelTTF* s = BoFont::createShadow("x", "FZYHJW.ttf", 12, engine::Color3B(1, 2, 3), 2, 2);
    EXPECT_FALSE(s->isStrokeEnabled());
    EXPECT_FALSE(s->isShadowEnabled());
    EXPECT_EQ(s->getColor(), engine::Color3B(1, 2, 3));
    // Null text and a null font name still give a label, and its string is empty.
    EXPECT_EQ(BoFont::create(nullptr, nullptr, 12, engine::Color3B::white())->getString(), "");
}

TEST_F(LabelsTest, OutlinedLabelIsOneNodeCarryingItsOutline) {
    engine::LabelTTF* l = BoFont::textAddStroke("abcd", "FZYHJW.ttf", 10, engine::Color3B::white(), 2, kBrown);
    EXPECT_EQ(l->getString(), "abcd");
    EXPECT_EQ(l->getColor(), engine::Color3B::white());
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_EQ(l->getStrokeColor(), kBrown);
    EXPECT_FLOAT_EQ(l->getStrokeWidth(), 2.f);
    EXPECT_FALSE(l->isShadowEnabled());
    // No copies behind it, and the outline takes no room: sized as the plain text.
    EXPECT_EQ(l->getChildrenCount(), 0u);
    // The plain label differs in colour but has the same text, font and size, so equal content
    // sizes show that the 2-wide outline adds nothing to the layout.
    EXPECT_EQ(l->getContentSize(), BoFont::create("abcd", "FZYHJW.ttf", 10, kBrown)->getContentSize());
    // A width of 0 turns the outline off even though an outline colour is passed.
    EXPECT_FALSE(BoFont::textAddStroke("abcd", "FZYHJW.ttf", 10, kBrown, 0, kBrown)->isStrokeEnabled());
}

TEST_F(LabelsTest, FakeShadowIsABlackLabelCarryingTheTextUpAndLeft) {
    // The returned node is the black label, and the coloured text hangs below it as its child.
    // Callers that position or remove the result therefore move both together. The opacity 120.9
    // is cut to 120, not rounded to 121.
    engine::LabelTTF* shadow = BoFont::textAddShadow("ab", "FZYHJW.ttf", 10, kBrown, 1.5f, 120.9f);
    EXPECT_EQ(shadow->getColor(), engine::Color3B::black());
    EXPECT_EQ(shadow->getOpacity(), 120);
    // Fatal on purpose of order: the next line indexes the first child, which must exist.
    ASSERT_EQ(shadow->getChildrenCount(), 1u);
    auto* front = dynamic_cast<engine::LabelTTF*>(shadow->getChildren()[0]);
    const engine::Size s = shadow->getContentSize();
    EXPECT_EQ(front->getColor(), kBrown);
    // The child sits at the parent's centre moved by (-1.5, +1.5), so the black copy shows below
    // and to the right of the text.
    EXPECT_TRUE(front->getPosition().fuzzyEquals({s.width / 2 - 1.5f, s.height / 2 + 1.5f}));
}

// Inputs of textAddOutlineAndShadow with the expected result. The input opacity is on a 0-255
// scale while the label reports 0-1, so 90 goes in and 90 / 255 comes out.
struct OutlineAndShadowCase {
    float width, offset, opacity;
    float shownOpacity;  // the label's shadow opacity, 0-1
};
// googletest finds this printer through the argument's namespace, so it has to stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const OutlineAndShadowCase& c, std::ostream* os) { *os << c.width << "/" << c.offset << "/" << c.opacity; }

class OutlineAndShadowTest : public LabelsTest, public ::testing::WithParamInterface<OutlineAndShadowCase> {};
TEST_P(OutlineAndShadowTest, OneNodeWithOutlineAndAShadowDownAndRight) {
    const OutlineAndShadowCase& c = GetParam();
    engine::LabelTTF* l = BoFont::textAddOutlineAndShadow("ab", "FZYHJW.ttf", 10, engine::Color3B::white(), c.width,
                                                          c.offset, c.opacity, kBrown);
    EXPECT_EQ(l->getString(), "ab");
    EXPECT_EQ(l->getColor(), engine::Color3B::white());
    EXPECT_EQ(l->getChildrenCount(), 0u);
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_EQ(l->getStrokeColor(), kBrown);
    EXPECT_FLOAT_EQ(l->getStrokeWidth(), c.width);
    ASSERT_TRUE(l->isShadowEnabled());
    // One offset serves both axes. The y part is negated because y grows upwards: an offset of 2
    // gives (2, -2), down and to the right.
    EXPECT_EQ(l->getShadowOffset(), engine::Vec2(c.offset, -c.offset));
    EXPECT_FLOAT_EQ(l->getShadowOpacity(), c.shownOpacity);
}
// The opacity is a byte, truncated and kept inside 0-255.
INSTANTIATE_TEST_SUITE_P(Table, OutlineAndShadowTest,
                         ::testing::Values(OutlineAndShadowCase{1, 2, 90, 90 / 255.f},
                                           OutlineAndShadowCase{2, 2, 255, 1.f},
                                           OutlineAndShadowCase{1, 1, 120.9f, 120 / 255.f},
                                           OutlineAndShadowCase{1, 1, 400, 1.f}, OutlineAndShadowCase{1, 1, -3, 0.f}));

struct CommaCase {
    const char* in;
    const char* out;
};
void PrintTo(const CommaCase& c, std::ostream* os) { *os << '"' << c.in << '"'; }

class CommaTest : public ::testing::TestWithParam<CommaCase> {};
// Digits are grouped in threes from the right end of the integer part: 1234567.89 splits into 1,
// 234 and 567, and the decimals stay as they are. Exactly three digits get no leading comma, and
// an empty string stays empty.
TEST_P(CommaTest, ThousandsSeparatorsInTheIntegerPart) {
    EXPECT_EQ(BoFont::addCommaToNumber(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Table, CommaTest,
                         ::testing::Values(CommaCase{"1234567", "1,234,567"}, CommaCase{"1234567.89", "1,234,567.89"},
                                           CommaCase{"123456.7", "123,456.7"}, CommaCase{"123", "123"},
                                           CommaCase{"1000", "1,000"}, CommaCase{"100000", "100,000"},
                                           CommaCase{"", ""}, CommaCase{"1.2.3456", "1.2.3456"},
                                           CommaCase{"-123", "-,123"}));

// One value with its text in both labels. The money label shortens from 100000 on, the rolling
// label only from 1000000 on, so 123456 reads 123K in one and 123456 in the other. Thousands are
// cut, not rounded: 999999 gives 999K. The largest case does not fit 32 bits and needs a 64-bit
// long.
struct NumCase {
    long value;
    const char* money;
    const char* rolling;
};
void PrintTo(const NumCase& c, std::ostream* os) { *os << c.value; }

class NumberLabelTest : public LabelsTest, public ::testing::WithParamInterface<NumCase> {};
TEST_P(NumberLabelTest, ShortForms) {
    const NumCase& c = GetParam();
    MyMoneyNumLabel* money = MyMoneyNumLabel::create(c.value, "FZYHJW.ttf", 12);
    EXPECT_EQ(money->getString(), c.money);
    // Shortening touches the text only; the full value is still held by the label.
    EXPECT_EQ(money->getNum(), c.value);
    MyRollingNumLabel* rolling = MyRollingNumLabel::create(c.value, "FZYHJW.ttf", 12);
    EXPECT_EQ(rolling->getString(), c.rolling);
    EXPECT_EQ(rolling->getNum(), c.value);
}
INSTANTIATE_TEST_SUITE_P(Table, NumberLabelTest,
                         ::testing::Values(NumCase{0, "0", "0"}, NumCase{99999, "99999", "99999"},
                                           NumCase{100000, "100K", "100000"}, NumCase{123456, "123K", "123456"},
                                           NumCase{999999, "999K", "999999"}, NumCase{1000000, "1000K", "1000K"},
                                           NumCase{1234567, "1234K", "1234K"}, NumCase{-5, "-5", "-5"},
                                           NumCase{5000000000L, "5000000K", "5000000K"}));

TEST_F(LabelsTest, RollingLabelTargetRules) {
    MyRollingNumLabel* l = MyRollingNumLabel::create(7, "FZYHJW.ttf", 12);
    EXPECT_EQ(l->getTargetNum(), 0);  // creation shows the value without aiming at it
    l->setRollingNum(0, 0);
    EXPECT_EQ(l->getString(), "1");
    l->setRollingNum(0, 1);
    EXPECT_EQ(l->getString(), "0");
    l->setRollingNum(1234567, 1);
    EXPECT_EQ(l->getString(), "1234K");
    l->setRollingNum(9, 1);
    // setNum changes the held number and the text but not the target, so the label now shows 5
    // while still aiming at 9.
    l->setNum(5);
    EXPECT_EQ(l->getString(), "5");
    EXPECT_EQ(l->getTargetNum(), 9);
    EXPECT_EQ(l->getNum(), 5);
}

TEST_F(LabelsTest, RollingStepMovesTowardTheTargetAndLandsOnIt) {
    MyRollingNumLabel* l = MyRollingNumLabel::create(0, "FZYHJW.ttf", 12);
    // Falling with the rising flag clear: steps of 2, and the last step lands on the target.
    l->setRollingNum(3, 1);
    // The current value is set after the target because setRollingNum changes what the label
    // shows. From 10 the steps give 8, 6 and 4; a further 2 would pass the target 3, so the value
    // stops there, and another call leaves it in place.
    l->setNum(10);
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 8);
    l->roundFunction();
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 4);
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 3);
    EXPECT_EQ(l->getString(), "3");
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 3);
    // Rising with a step base above 100: tenths of the base while the value is at most
    // the base, steps of 2 above it.
    l->setStepBase(500);
    l->setRising(true);
    l->setRollingNum(1000, 1);
    l->setNum(0);
    l->roundFunction();
    // With a base of 500 a tenth is 50, so the first step from 0 reaches 50.
    EXPECT_EQ(l->getNum(), 50);
    // 600 lies above the base, so the step drops back to 2 and gives 602.
    l->setNum(600);
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 602);
    // 999 plus 2 would be 1001, past the target, so the value lands on 1000.
    l->setNum(999);
    l->roundFunction();
    EXPECT_EQ(l->getNum(), 1000);
    EXPECT_EQ(l->getString(), "1000");
}

}  // namespace
