/*
 * Checks a progress bar built from a 220 x 30 background, a 200 x 20 fill and a 10 x 10 head. The
 * fixture registers the picture sizes first, then make builds a bar of the wanted style and
 * maximum, and the tests read back its value, caption and child sprites. A table of cases ties a
 * value to the caption text, to the cut of the fill's texture rectangle and to the places of fill
 * and head. The last test puts the bar in the scene and steps frames, since there the value
 * changes over time.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LabelTTF.h"
#include "engine/PictureSizes.h"
#include "engine/Scene.h"
#include "framework/TMProgressBar.h"
#include "framework/platform/TMResource.h"
#include "tests/support/EngineTest.h"

namespace {

class ProgressBar : public kt::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The sizes have to be known before make creates the sprites: the margin (220 - 200) / 2 =
        // 10 and the centre (110, 15) expected below follow from them.
        engine::PictureSizes::shared()->set("bar_bg.png", {220, 30});
        engine::PictureSizes::shared()->set("bar_head.png", {10, 10});
        TMResource::shared()->useResource("TP/widgets.plist");  // "bar_fill.png" 200 x 20 at (0, 80)
    }
    TMProgressBar* make(TMProgressBarStyle style, int maximum) {
        return TMProgressBar::progressBarWithBgAndSize(
            engine::Sprite::create("bar_bg.png"), engine::Sprite::createWithSpriteFrameName("bar_fill.png"),
            engine::Sprite::create("bar_head.png"), style, "FZYHJW.ttf", 10, maximum);
    }
};

TEST_F(ProgressBar, BuildsFromTheBackgroundAtValueZero) {
    TMProgressBar* p = make(kTMProgressBarStyleValue, 200);
    EXPECT_EQ(p->getContentSize(), engine::Size(220, 30));
    EXPECT_FALSE(p->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(p->getProgress(), 0);
    EXPECT_EQ(p->getCaptionText(), "0/200");
    EXPECT_EQ(p->getBackground()->getPosition(), engine::Vec2(110, 15));
    // With the anchor at the middle of its left edge, the head's x position is exactly the end of
    // the shown part.
    EXPECT_EQ(p->getHead()->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // Background, bar, head, then the caption on top.
    ASSERT_EQ(p->getChildrenCount(), 4u);
    EXPECT_EQ(p->getChildren()[3], p->getCaption());
}

struct BarCase {
    const char* name;
    TMProgressBarStyle style;
    int maximum;
    unsigned value;
    std::string caption;
    float shown;  // of 200
};
// GoogleTest finds this by argument type, so it must stay in the namespace of BarCase; a failure
// then prints the case name instead of raw bytes.
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.name; }

class ProgressBarCases : public ProgressBar, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarCases, ShowsThePartAndTheCaptionOfTheValue) {
    const BarCase& c = GetParam();
    TMProgressBar* p = make(c.style, c.maximum);
    p->setProgress(c.value);
    EXPECT_EQ(p->getCaptionText(), c.caption);
    // Only the caption is missing in this style; the fill and the head must still follow the
    // value, so the checks below run for it too.
    if (c.style == kTMProgressBarStyleNone) {
        EXPECT_EQ(p->getCaption(), nullptr);
    }
    EXPECT_FLOAT_EQ(p->getShownWidth(), c.shown);
    const engine::Rect rect = p->getBar()->getTextureRect();
    EXPECT_EQ(rect, engine::Rect(0, 80, c.shown, 20));
    EXPECT_EQ(p->getBar()->getContentSize(), engine::Size(200, 20));  // the sprite keeps the full size
    // The head rides the end of the shown part; the shown part starts where the full bar does.
    const float start = (220 - 200) * 0.5f;
    EXPECT_FLOAT_EQ(p->getHead()->getPositionX(), start + c.shown);
    EXPECT_FLOAT_EQ(p->getHead()->getPositionY(), 30 * 0.54f);
    // The position is the centre of the shown part: 50 shown gives 10 + 25 = 35, the full 200
    // gives 110, the middle of the background.
    EXPECT_FLOAT_EQ(p->getBar()->getPositionX(), start + c.shown / 2);
}

// The shown width is 200 x value / maximum, with the value held at the maximum, so 300 of 200
// counts as 200. The countdown caption tells what is left: 3600 - 600 = 3000 seconds, "50:00". A
// maximum of zero must give an empty bar, not a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressBarCases,
                         ::testing::Values(BarCase{"quarter_value", kTMProgressBarStyleValue, 200, 50, "50/200", 50},
                                           BarCase{"quarter_percent", kTMProgressBarStylePercent, 200, 50, "25%", 50},
                                           BarCase{"over_full", kTMProgressBarStyleValue, 200, 300, "200/200", 200},
                                           BarCase{"countdown", kTMProgressBarStyleCountdown, 3600, 600, "50:00",
                                                   200.f / 6},
                                           BarCase{"max_zero_percent", kTMProgressBarStylePercent, 0, 10, "0%", 0},
                                           BarCase{"max_zero_value", kTMProgressBarStyleValue, 0, 0, "0/0", 0},
                                           BarCase{"no_caption", kTMProgressBarStyleNone, 100, 100, "", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressBar, CaptionIsTheStrokedGameFontAtTwelveInTheCaptionColour) {
    TMProgressBar* p = make(kTMProgressBarStyleValue, 10);
    auto* caption = dynamic_cast<engine::LabelTTF*>(p->getCaption());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getFontName(), "FZYHJW.ttf");
    EXPECT_FLOAT_EQ(caption->getFontSize(), 12.f);
    EXPECT_EQ(caption->getColor(), engine::Color3B::black());
    EXPECT_TRUE(caption->isStrokeEnabled());
    EXPECT_FLOAT_EQ(caption->getStrokeWidth(), 1.f);
    EXPECT_EQ(caption->getPosition(), engine::Vec2(110, 15));
    p->setProgressLabelColor(engine::Color3B(255, 255, 0));
    // The colour change replaces the label, so the pointer has to be fetched again.
    caption = dynamic_cast<engine::LabelTTF*>(p->getCaption());
    EXPECT_EQ(caption->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(caption->getString(), "0/10");
    EXPECT_EQ(p->getChildrenCount(), 4u);  // the old caption went
}

TEST_F(ProgressBar, LoweringTheMaximumLowersTheValue) {
    TMProgressBar* p = make(kTMProgressBarStyleValue, 200);
    p->setProgress(50);
    p->setProgressMax(40);
    EXPECT_EQ(p->getProgress(), 40);
    EXPECT_EQ(p->getCaptionText(), "40/40");
    // Raising the maximum does not bring back the 50 that was cut to 40.
    p->setProgressMax(100);
    EXPECT_EQ(p->getProgress(), 40);
    EXPECT_EQ(p->getCaptionText(), "40/100");
}

TEST_F(ProgressBar, AnimationPassesHalfwayAndEndsExactlyOnTheTarget) {
    TMProgressBar* p = make(kTMProgressBarStyleValue, 100);
    scene()->addChild(p);
    p->progressTo(100, 1.f);
    stepSeconds(0.5);
    // Frames are whole steps, so half a second may land slightly beside 50.
    EXPECT_NEAR(p->getProgress(), 50, 2);
    stepSeconds(0.6);
    EXPECT_EQ(p->getProgress(), 100);
    EXPECT_EQ(p->getCaptionText(), "100/100");
    p->progressTo(20, 0.f);  // no duration: the target at the next frame
    stepFrames(1);
    EXPECT_EQ(p->getProgress(), 20);
}

}  // namespace
