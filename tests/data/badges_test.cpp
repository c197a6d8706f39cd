// The element-advantage badge and the card-capacity label, read from the node tree.
#include "Classes/data/KTJson.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

using BadgesTest = StaticDataTest;

// Checks the nodes KTStatic builds for the advantage badge and the card count by walking their
// children, because child order, picture, position and colour are the result to be tested.
// spriteAt gives null for a child that is not a Sprite, and the badge tests assert the child count
// before they ask for one.
engine::Sprite* spriteAt(engine::Node* parent, size_t i) {
    return dynamic_cast<engine::Sprite*>(parent->getChildren().at(i));
}

// The pair 1 and 0 is the reverse of 0 and 1, which does give a badge, so the order of the
// arguments matters.
TEST_F(BadgesTest, NoBadgeWithoutAdvantage) {
    EXPECT_EQ(st()->showBasedOnMark(5, 5), nullptr);
    EXPECT_EQ(st()->showBasedOnMark(1, 0), nullptr);
}

TEST_F(BadgesTest, DefenderFirstPairPointsRightWithTheFirstIconGrey) {
    auto* badge = dynamic_cast<engine::Sprite*>(st()->showBasedOnMark(0, 1));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPictureName(), "zd_heisediwen.png");
    const float w = badge->getContentSize().width, h = badge->getContentSize().height;
    ASSERT_EQ(badge->getChildrenCount(), 3u) << badge->dump();
    auto* a = spriteAt(badge, 0);
    auto* b = spriteAt(badge, 1);
    auto* arrow = spriteAt(badge, 2);
    EXPECT_EQ(a->getPictureName(), "zd_lei.png");
    EXPECT_EQ(a->getPosition(), engine::Vec2(0, 0));
    // One icon is grey and the arrow points to the other: right towards the second icon here, left
    // towards the first when the second is grey.
    EXPECT_TRUE(a->isGrayScale());
    EXPECT_EQ(b->getPictureName(), "zd_tu.png");
    EXPECT_EQ(b->getPosition(), engine::Vec2(w, h));
    EXPECT_FALSE(b->isGrayScale());
    EXPECT_EQ(arrow->getPictureName(), "zd_right.png");
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(w / 2, h / 2));
}

TEST_F(BadgesTest, SecondClassStyleGetsARingUnderItsIcon) {
    auto* badge = st()->showBasedOnMark(12, 3);
    ASSERT_NE(badge, nullptr);
    const float h = badge->getContentSize().height, w = badge->getContentSize().width;
    // The ring takes child index 0 and moves both icons and the arrow up by one, which makes four
    // children instead of three.
    ASSERT_EQ(badge->getChildrenCount(), 4u) << badge->dump();
    auto* ring = spriteAt(badge, 0);
    auto* a = spriteAt(badge, 1);
    auto* b = spriteAt(badge, 2);
    EXPECT_EQ(ring->getPictureName(), "zd_diwen.png");
    EXPECT_EQ(ring->getPosition(), engine::Vec2(0, h));
    EXPECT_FALSE(ring->isGrayScale());
    EXPECT_EQ(a->getPictureName(), "zd_shui.png");
    EXPECT_EQ(a->getPosition(), engine::Vec2(0, h));
    EXPECT_EQ(b->getPictureName(), "zd_huo.png");
    EXPECT_EQ(b->getPosition(), engine::Vec2(w, 0));
    EXPECT_TRUE(b->isGrayScale());
    EXPECT_EQ(spriteAt(badge, 3)->getPictureName(), "zd_left.png");
}

TEST_F(BadgesTest, CapacityLabelColoursTheCountRedOnlyAboveTheCapacity) {
    // Four cards against a capacity of 4 is the limit case: the count is full but not yet red.
    for (int id = 1; id <= 4; ++id) doc()["cardListJson"][kt::json::key(id)]["card_id"] = id;
    auto* capacity = dynamic_cast<engine::LabelTTF*>(st()->makeCardNums());
    ASSERT_NE(capacity, nullptr);
    EXPECT_EQ(capacity->getString(), "/4");
    EXPECT_EQ(capacity->getFontName(), "FZYHJW.ttf");
    EXPECT_EQ(capacity->getFontSize(), 12.f);
    EXPECT_EQ(capacity->getColor(), engine::Color3B(0, 0, 0));
    ASSERT_EQ(capacity->getChildrenCount(), 1u);
    auto* count = dynamic_cast<engine::LabelTTF*>(capacity->getChildren()[0]);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "4");
    EXPECT_EQ(count->getColor(), engine::Color3B(25, 140, 10));
    EXPECT_EQ(count->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
    // Anchored at its right middle and placed at x = 0, the count ends where "/4" begins, so
    // longer numbers grow to the left.
    EXPECT_EQ(count->getPosition(), engine::Vec2(0, capacity->getContentSize().height / 2));

    // One gem takes the count from 4 to 5, so gems use the same capacity as cards. The label is
    // built anew to show it.
    doc()["gemListJson"]["9"]["gem_id"] = 9;
    auto* over = dynamic_cast<engine::LabelTTF*>(st()->makeCardNums()->getChildren()[0]);
    EXPECT_EQ(over->getString(), "5");
    EXPECT_EQ(over->getColor(), engine::Color3B(255, 0, 0));
}

}  // namespace
}  // namespace kt::test
