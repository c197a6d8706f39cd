/*
 * Checks the label that BoFont::createStroke builds from a text, font, size, fill colour, outline
 * width and outline colour. The label comes back autoreleased, so a caller that keeps it must
 * retain it or give it a parent.
 */
#include "Classes/widgets/BoFont.h"

#include <gtest/gtest.h>

#include "engine/TextMetrics.h"
#include "tests/support/EngineTest.h"

namespace {

class BoFontTest : public kt::test::EngineTest {};

TEST_F(BoFontTest, StrokeLabelShowsTheTextInTheFillColourWithAnOutline) {
    const engine::Color3B brown(60, 30, 10);
    engine::LabelTTF* l = BoFont::createStroke("50/200", "FZYHJW.ttf", 12, engine::Color3B::white(), 1, brown);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->getString(), "50/200");
    EXPECT_EQ(l->getFontName(), "FZYHJW.ttf");
    EXPECT_FLOAT_EQ(l->getFontSize(), 12.f);
    EXPECT_EQ(l->getColor(), engine::Color3B::white());
    EXPECT_TRUE(l->isStrokeEnabled());
    EXPECT_FLOAT_EQ(l->getStrokeWidth(), 1.f);
    EXPECT_EQ(l->getStrokeColor(), brown);
    EXPECT_EQ(l->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(l->getVerticalAlignment(), engine::TextVAlignment::Top);
    // Fitted to its text: the outline changes no size.
    EXPECT_FLOAT_EQ(l->getContentSize().width, engine::measureTextWidth("50/200", 12));
    EXPECT_FLOAT_EQ(l->getContentSize().height, engine::textLineHeight(12));
    EXPECT_EQ(l->retainCount(), 1u);  // the pool's reference only
}

TEST_F(BoFontTest, ZeroWidthGivesNoOutline) {
    engine::LabelTTF* l =
        BoFont::createStroke("x", "FZYHJW.ttf", 10, engine::Color3B(1, 2, 3), 0, engine::Color3B::black());
    // The width alone switches the outline off; the outline colour passed above makes no
    // difference.
    EXPECT_FALSE(l->isStrokeEnabled());
    EXPECT_EQ(l->getColor(), engine::Color3B(1, 2, 3));
}

}  // namespace
