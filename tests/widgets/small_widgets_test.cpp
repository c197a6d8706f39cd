/*
 * Checks four small pieces: a timer that ticks at an interval, a menu item with a squeezed pressed
 * picture, a sprite drawn in grey and a rectangle overlap test. The timer tests share a fixture
 * whose watcher notes each tick and the final clean, while stepped seconds move the clock. The
 * first tick comes during the start call, so a count after n seconds is one higher than the
 * intervals passed. The other tests read sizes, touches and recorded GL calls directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Classes/widgets/MyGraySprite.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "Classes/widgets/SpriteByCollide.h"
#include "Classes/widgets/SysTimeHelper.h"
#include "engine/GLState.h"
#include "engine/GLView.h"
#include "engine/Menu.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

using kt::test::KitTest;

// Records the ticks a helper reports, with the values read at each one.
struct TimeWatcher : engine::Object, SysTimeDelegate {
    std::vector<int> surplus;
    int cleans = 0;
    // Stays at -1 until a clean arrives, so a clean without any change before it would read 0 and
    // still be told apart.
    int changesBeforeClean = -1;
    void SysTimeChange(SysTimeHelper* h) override { surplus.push_back(h->getSurplusSecond()); }
    void SysTimeClean(SysTimeHelper*) override {
        ++cleans;
        // Noting the number of changes at this moment proves the order of the two calls, which
        // separate counters could not.
        changesBeforeClean = static_cast<int>(surplus.size());
    }
};

class SysTimeHelperTest : public KitTest {
protected:
    // The watcher belongs to the fixture and is passed by address; the helper reports to it from
    // within this call, before it joins the scene.
    SysTimeHelper* start(float total, int type, float interval) {
        auto* h = SysTimeHelper::create();
        h->initWithDelegateTime(0, &watcher, total, type, interval);
        scene()->addChild(h);
        return h;
    }
    TimeWatcher watcher;
};

TEST_F(SysTimeHelperTest, CountdownOf3725SecondsReadsAsClockParts) {
    SysTimeHelper* h = start(3725, SysTimeHelperTypeDown, 1);
    // The first tick comes at once.
    ASSERT_EQ(watcher.surplus.size(), 1u);
    // One second is already gone: 3724 = 3600 + 2 x 60 + 4, read as 1, 2 and 4.
    EXPECT_EQ(h->getSurplusSecond(), 3724);
    EXPECT_EQ(h->getHour(), 1);
    EXPECT_EQ(h->getMinute(), 2);
    EXPECT_EQ(h->getSecond(), 4);
    // The extra 0.05 makes sure the sixtieth further tick has come: 3724 - 60 = 3664.
    stepSeconds(60.05);
    EXPECT_EQ(h->getSurplusSecond(), 3664);
    EXPECT_EQ(h->getHour(), 1);
    EXPECT_EQ(h->getMinute(), 1);
    EXPECT_EQ(h->getSecond(), 4);
}

TEST_F(SysTimeHelperTest, CountingUpTenSecondsTicksTenTimesThenCleans) {
    SysTimeHelper* h = start(10, SysTimeHelperTypeUp, 1);
    stepSeconds(8.5);
    // Ticks at 0, 1, ... 8 seconds make nine; the tenth comes at 9 seconds and ends the run.
    EXPECT_EQ(watcher.surplus.size(), 9u);
    EXPECT_EQ(watcher.cleans, 0);
    stepSeconds(1.0);
    EXPECT_EQ(watcher.surplus.size(), 10u);
    EXPECT_EQ(watcher.cleans, 1);
    EXPECT_EQ(watcher.changesBeforeClean, 10);  // the clean follows the tenth change
    EXPECT_EQ(h->getSurplusSecond(), 10);
    EXPECT_FALSE(h->isTicking());
    stepSeconds(3);
    EXPECT_EQ(watcher.surplus.size(), 10u);
}

TEST_F(SysTimeHelperTest, IntervalLongerThanTheTotalEndsAtOnce) {
    SysTimeHelper* h = start(2, SysTimeHelperTypeDown, 5);
    EXPECT_EQ(watcher.surplus.size(), 1u);
    EXPECT_EQ(watcher.cleans, 1);
    // The elapsed time is held at the total of 2 and does not jump to the interval of 5.
    EXPECT_FLOAT_EQ(h->getElapsedSeconds(), 2.f);
    EXPECT_FALSE(h->isTicking());
    stepSeconds(6);
    EXPECT_EQ(watcher.surplus.size(), 1u);
}

TEST_F(SysTimeHelperTest, UnknownTypeReadsZeroButStillTicks) {
    SysTimeHelper* h = start(100, 0, 1);
    // Ticks at 0, 1 and 2 seconds: the type decides only what is read, not whether time runs.
    stepSeconds(2.5);
    EXPECT_EQ(watcher.surplus.size(), 3u);
    EXPECT_EQ(h->getSurplusSecond(), 0);
    EXPECT_EQ(h->getHour(), 0);
    EXPECT_EQ(h->getMinute(), 0);
    EXPECT_EQ(h->getSecond(), 0);
}

TEST_F(SysTimeHelperTest, ResetRestartsWithNewValues) {
    SysTimeHelper* h = start(100, SysTimeHelperTypeDown, 1);
    stepSeconds(3.5);
    h->resetWithDelegateTime(0, &watcher, 20, SysTimeHelperTypeDown, 1);
    // The reset ticks at once like a first start, 20 - 1 = 19, and nothing of the old count of 100
    // is carried over.
    EXPECT_EQ(h->getSurplusSecond(), 19);
    stepSeconds(1.0);
    EXPECT_EQ(h->getSurplusSecond(), 18);
}

TEST_F(SysTimeHelperTest, DestroyedDelegateIsNotCalled) {
    auto* other = new TimeWatcher();
    auto* h = SysTimeHelper::create();
    h->initWithDelegateTime(0, other, 10, SysTimeHelperTypeDown, 1);
    scene()->addChild(h);
    other->release();  // the owner goes first
    stepSeconds(2.5);  // no call reaches the freed owner (the sanitizer would tell)
    // Time goes on without a listener: three ticks take 10 down to 7.
    EXPECT_EQ(h->getSurplusSecond(), 7);
}

struct Presses : engine::Object {
    std::vector<engine::Object*> senders;
    void on(engine::Object* sender) { senders.push_back(sender); }
};

TEST_F(KitTest, MenuItemSpriteSqueezesItsPressedPictureFromTheBottom) {
    pictures.set("btn.png", {60, 30});
    pictures.set("btn_on.png", {60, 30});
    Presses presses;
    // The pressed picture is made from the second name and scaled to 0.9 of its height. The corner
    // anchor makes the squeeze go downwards; with a centre anchor the bottom edge would rise.
    MyMenuItemSprite* item =
        MyMenuItemSprite::create("btn.png", "btn_on.png", &presses, engine::selector(&Presses::on));
    EXPECT_EQ(item->getContentSize(), engine::Size(60, 30));
    EXPECT_TRUE(item->isCascadeColorEnabled());
    EXPECT_TRUE(item->isCascadeOpacityEnabled());
    auto* pressed = item->getSelectedImage();
    EXPECT_FLOAT_EQ(pressed->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(pressed->getScaleX(), 1.f);
    EXPECT_EQ(pressed->getAnchorPoint(), engine::Vec2(0, 0));

    engine::Menu* menu = engine::Menu::create({item});
    menu->setPosition(100, 100);
    scene()->addChild(menu);
    item->setPosition(0, 0);
    const engine::Vec2 c = kt::test::worldCenter(item);
    kt::test::touchDown(c);
    EXPECT_EQ(item->getShownImage(), pressed);
    // Squeezed toward its bottom edge: the bottom stays, the top comes down.
    engine::Rect r = kt::test::worldRect(pressed);
    engine::Rect whole = kt::test::worldRect(item);
    EXPECT_FLOAT_EQ(r.getMinY(), whole.getMinY());
    // 30 x 0.9 = 27.
    EXPECT_FLOAT_EQ(r.size.height, 27.f);
    kt::test::touchUp(c);
    ASSERT_EQ(presses.senders.size(), 1u);
    EXPECT_EQ(presses.senders[0], item);
    // A touch that begins beside the item and ends on it presses nothing.
    kt::test::touchDown(c + engine::Vec2(100, 0));
    kt::test::touchUp(c);
    EXPECT_EQ(presses.senders.size(), 1u);
}

TEST_F(KitTest, GraySpriteHasItsOwnGreyProgramAndDrawsOneQuad) {
    pictures.set("grey_me.png", {20, 10});
    MyGraySprite* s = MyGraySprite::create("grey_me.png");
    EXPECT_EQ(s->getContentSize(), engine::Size(20, 10));
    engine::ShaderProgram* p = s->getGreyProgram();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isLinked());
    EXPECT_EQ(p->vertexSource(), engine::ShaderCache::standardVertexSource(engine::kShaderPositionTextureColor));
    EXPECT_NE(p->fragmentSource().find("dot(c.rgb, vec3(0.299, 0.587, 0.114))"), std::string::npos);
    EXPECT_NE(p->fragmentSource().find("vec4(grey, grey, grey, 1.0)"), std::string::npos);
    const auto& attrs = p->linkedAttributes();
    // The places are fixed because the vertex data is bound by number: a program linked with other
    // places would read colours as positions.
    EXPECT_EQ(attrs.at("a_position"), 0u);
    EXPECT_EQ(attrs.at("a_color"), 1u);
    EXPECT_EQ(attrs.at("a_texCoord"), 2u);

    scene()->addChild(s);
    auto* view = engine::Director::shared()->getOpenGLView();
    // Both the call log and the draw counter are emptied right before the draw, so that earlier
    // drawing does not count.
    view->clearGLCalls();
    engine::gl::resetDrawCalls();
    s->draw();
    EXPECT_EQ(engine::gl::drawCallCount(), 1u);
    bool strip = false;
    // Four vertices from the first one on, drawn as one strip, make up the quad.
    for (const auto& call : view->glCalls()) strip = strip || call.what == "drawArrays 5 0 4";
    EXPECT_TRUE(strip);
}

TEST(SpriteByCollideTest, TouchingEdgesCollide) {
    EXPECT_TRUE(SpriteByCollide::isRectCollide({0, 0, 10, 10}, {10, 0, 5, 5}));
    EXPECT_FALSE(SpriteByCollide::isRectCollide({0, 0, 10, 10}, {10.5f, 0, 5, 5}));
    // The second rectangle spans y from -6 to -1 and ends below the first. The last case lies
    // wholly inside, where no edges cross but the areas still overlap.
    EXPECT_FALSE(SpriteByCollide::isRectCollide({0, 0, 10, 10}, {0, -6, 5, 5}));
    EXPECT_TRUE(SpriteByCollide::isRectCollide({0, 0, 10, 10}, {2, 2, 1, 1}));
}

}  // namespace
