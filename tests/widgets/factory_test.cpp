// The widget factory: thing icons with their name plates, value labels, the name plate's
// squeeze, the red dot, page buttons, the removal from a list of lists and the actions'
// timing.
#include <gtest/gtest.h>

#include <string>

#include "Classes/widgets/JsonHelper.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/TMButton.h"
#include "tests/widgets/CardTestKit.h"

namespace kt::test {
namespace {

// Fixture of these tests. It adds a reader for name plates to what CardTest sets up; the
// containers it reads come from UIFactory::createCard.
class FactoryTest : public CardTest {
protected:
    // The plate's text of a createCard container, or "" without a plate.
    static std::string plateText(engine::Node* container) {
        // The icon is told apart by its tag, so the first other child counts as the plate and that
        // child's first child as its label. A child that has no children of its own is passed
        // over, and the search goes on to the next one.
        for (engine::Node* c : container->getChildren()) {
            if (c->getTag() == UIFactory::kCardIconTag) continue;
            for (engine::Node* l : c->getChildren()) return textOf(l);
        }
        return "";
    }
};

// Builds one container per kind of thing, with the name on and the plate below. The picture's
// number need not be the thing's own: gem 43205 shows 43201_small.png. A pet piece counts from 0
// in the call but from 1 on screen, so extra 2 gives "Wolf piece 3" and 30001_3.png. An id without
// a name still gets a plate, which reads "null".
TEST_F(FactoryTest, ThingIconsAndTheirPlates) {
    struct Row {
        const char* label;
        int type, id, extra;
        const char* plate;
        // The kind the face reports can differ from the type passed in: a pet piece goes in as 3
        // and comes out as 8, a currency goes in as 5 and comes out as 1000.
        int faceKind;  // -1: the skill picture
        const char* picture;
    } rows[] = {
        {"hero", 2, 10101, 0, "Blade", 2, "10101_small.png"},
        {"weapon", 0, 40101, 0, "Spear", 0, "40101_small.png"},
        {"gem", 9, 43205, 0, "Green Gem", 9, "43201_small.png"},
        {"item", 4, 47100, 0, "Bread", 4, "47100_small.png"},
        {"unknown item", 4, 49999, 0, "null", 4, "49999_small.png"},
        {"pet piece", 3, 30001, 2, "Wolf piece 3", 8, "30001_3.png"},
        {"silver", 5, 11000, 0, "Silver", 1000, "11000_other.png"},
        {"gold", 5, 11001, 0, "Gold", 1000, "11001_other.png"},
        {"honour", 5, 11002, 0, "Honour", 1000, "11002_other.png"},
        {"unknown currency", 5, 11003, 0, "null", 1000, "11003_other.png"},
        {"skill", 7, 7001, 0, "Fire", -1, "buff_3.png"},
        {"skill without name", 7, 7002, 0, "null", -1, "buff_4.png"},
        {"other thing 1", 1000, 1, 0, "Hammer", 1000, "1_other.png"},
        {"other thing", 1000, 2, 0, "Trinket", 1000, "2_other.png"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        engine::Sprite* card = UIFactory::createCard(r.type, r.id, 5, r.extra, true, false);
        // One plate and one icon. This has to stop the test on failure, because the checks below
        // reach into the children.
        ASSERT_EQ(card->getChildrenCount(), 2u);
        EXPECT_EQ(plateText(card), r.plate);
        engine::Node* icon = card->getChildByTag(UIFactory::kCardIconTag);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(card->getChildren().back(), icon);  // the plate goes in first
        EXPECT_TRUE(near(icon->getPosition(),
                         engine::Vec2(card->getContentSize().width / 2, card->getContentSize().height / 2)));
        // A skill's icon is a plain sprite with one mark on it, not a PageOfCard, so it is checked
        // here and the row ends before the cast below, which would give null.
        if (r.faceKind < 0) {
            EXPECT_EQ(static_cast<engine::Sprite*>(icon)->getPictureName(), r.picture);
            ASSERT_EQ(icon->getChildrenCount(), 1u);
            EXPECT_TRUE(near(icon->getChildren()[0]->getPosition(), engine::Vec2(36, 8)));
            continue;
        }
        auto* f = dynamic_cast<PageOfCard*>(icon);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->kind, r.faceKind);
        EXPECT_EQ(f->cardSize, PageOfCard::kHead);
        EXPECT_EQ(f->picture->getPictureName(), r.picture);
        // The container takes the size of the face's frame, so the centre checked above is also
        // the middle of the frame.
        EXPECT_EQ(card->getContentSize(), f->frame->getContentSize());
    }
    // The mark on a skill's icon has its own picture. The name is off here, so the icon has to be
    // found by its tag without a plate beside it.
    EXPECT_EQ(static_cast<engine::Sprite*>(UIFactory::createCard(7, 7001, 1, 0, false, false)
                                               ->getChildByTag(UIFactory::kCardIconTag)
                                               ->getChildren()[0])
                  ->getPictureName(),
              "skillMark_2.png");
}

// Checks where the plate stands under a head and under a pet piece, both with the picture's height
// taken into account and without it. Across, it is centred on the frame: 56 / 2 = 28.
TEST_F(FactoryTest, PlatePlaces) {
    pictures.set("10101_small.png", {40, 44});
    pictures.set("30001_1.png", {30, 34});
    // Plate 16 high; frame of a head 56 x 56.
    struct Row {
        // With byPicture the picture's height moves the plate: 40 - 44 = -4 for the head and 25 -
        // 34 = -9 for the piece. Without it the places are -8 and -18, and a change to the picture
        // sizes above should not move them.
        int type, id;
        bool byPicture;
        engine::Vec2 at;
    } rows[] = {
        {2, 10101, true, {28, 40 - 44}},
        {3, 30001, true, {28, 25 - 34}},
        {2, 10101, false, {28, -8}},
        {3, 30001, false, {28, -18}},
    };
    // The piece's frame needs its size before the loop creates a card, since the expected 28
    // across is half of this 56.
    pictures.set("monsterPieceRect.png", {56, 56});
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + (r.byPicture ? " by picture" : " below"));
        engine::Sprite* card = UIFactory::createCard(r.type, r.id, 1, 0, true, r.byPicture);
        // The plate is the front child because it is added before the icon. If that order changes,
        // this line would measure the icon instead.
        EXPECT_TRUE(near(card->getChildren().front()->getPosition(), r.at));
    }
}

// Uses the currency without a name, which would otherwise get a "null" plate. With the name off
// there is no plate, even though placing by picture is asked for.
TEST_F(FactoryTest, WithoutNameOnlyTheIcon) {
    engine::Sprite* card = UIFactory::createCard(5, 11003, 1, 0, false, true);
    ASSERT_EQ(card->getChildrenCount(), 1u);
    EXPECT_EQ(card->getChildren()[0]->getTag(), UIFactory::kCardIconTag);
}

TEST_F(FactoryTest, LongNameIsSqueezedAcrossOnly) {
    // 10-point text: one-byte characters are 5 wide; the plate is 60 wide.
    engine::Sprite* plate = UIFactory::createFlagName("ABCDEFGHIJKLMNOPQRSTUVWX");  // 120 wide
    EXPECT_TRUE(near(plate->getPosition(), engine::Vec2(120, 60)));
    auto* label = dynamic_cast<engine::LabelTTF*>(plate->getChildren()[0]);
    ASSERT_NE(label, nullptr);
    // The 24 letters are 24 x 5 = 120 wide, so the scale across has to be 60 / 120 = 0.5. The
    // height stays as it was, and the label sits in the middle of the 60 x 16 plate.
    EXPECT_FLOAT_EQ(label->getScaleX() * label->getContentSize().width, 60.f);
    EXPECT_FLOAT_EQ(label->getScaleY(), 1.f);
    EXPECT_TRUE(near(label->getPosition(), engine::Vec2(30, 8)));
    // Five letters are 25 wide and fit into 60, so a short name is not stretched to fill the
    // plate.
    auto* shortLabel = UIFactory::createFlagName("Blade")->getChildren()[0];
    EXPECT_FLOAT_EQ(shortLabel->getScaleX(), 1.f);
}

// The first argument picks the icon: 1 gives the gongji picture and 2 the fangyu one. The icon is
// a child of the label, so it moves with the number.
TEST_F(FactoryTest, ValueLabelsCarryTheirIcon) {
    pictures.set("common_gongjiIcon.png", {14, 12});
    pictures.set("common_fangyuIcon.png", {16, 12});
    engine::LabelTTF* attack = UIFactory::createAtkAndDefWithValue(1, 250);
    EXPECT_EQ(textOf(attack), "250");
    EXPECT_EQ(attack->getStrokeColor(), engine::Color3B(47, 17, 3));
    ASSERT_EQ(attack->getChildrenCount(), 1u);
    auto* icon = static_cast<engine::Sprite*>(attack->getChildren()[0]);
    EXPECT_EQ(icon->getPictureName(), "common_gongjiIcon.png");
    // The negative x puts the icon to the left of the number.
    EXPECT_TRUE(near(icon->getPosition(), engine::Vec2(-12, 6)));
    EXPECT_EQ(icon->getZOrder(), -1);
    EXPECT_EQ(
        static_cast<engine::Sprite*>(UIFactory::createAtkAndDefWithValue(2, 1)->getChildren()[0])->getPictureName(),
        "common_fangyuIcon.png");
    engine::LabelTTF* credit = UIFactory::createIconWithValue("common_gongjiIcon.png", 7);
    // The same 14-wide picture stands at -9 here and at -12 above, so the two functions keep
    // different gaps between icon and number.
    EXPECT_TRUE(near(credit->getChildren()[0]->getPosition(), engine::Vec2(-9, credit->getContentSize().height / 2)));
}

// Covers three small builders. The head of card 10106 draws 10101_small.png, so cards can share a
// picture, and it is scaled to 0.7 inside its frame.
TEST_F(FactoryTest, SmallHeadDotAndNumberBadge) {
    engine::Sprite* head = UIFactory::createHeadSmall(10106, 99);
    EXPECT_EQ(head->getPictureName(), "squadRectNormal_0.png");
    auto* picture = static_cast<engine::Sprite*>(head->getChildren()[0]);
    EXPECT_EQ(picture->getPictureName(), "10101_small.png");
    EXPECT_TRUE(near(picture->getPosition(), engine::Vec2(32, 37)));
    EXPECT_FLOAT_EQ(picture->getScale(), 0.7f);

    DotNumber* dot = UIFactory::createDotNumber(3);
    EXPECT_EQ(textOf(dot->getNumberLabel()), "3");
    EXPECT_EQ(dot->getNumberLabel()->getColor(), engine::Color3B(47, 17, 3));
    // The dot takes any text, not just the number it was made with, and its colour can be replaced
    // after creation.
    dot->setString("9+");
    dot->setLabelColor(engine::Color3B::white());
    EXPECT_EQ(textOf(dot->getNumberLabel()), "9+");
    EXPECT_EQ(dot->getNumberLabel()->getColor(), engine::Color3B::white());

    engine::LabelTTF* number = UIFactory::createFlagNumber(12);
    EXPECT_EQ(number->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(static_cast<engine::Sprite*>(number->getChildren()[0])->getPictureName(), "common_jiaobiao.png");
}

// Stands in for a screen that owns page buttons and counts how often its handler is called.
struct PageTarget : engine::Object {
    int pressed = 0;
    void onPage(engine::Object*) { ++pressed; }
};

TEST_F(FactoryTest, PageButtonsCallTheirTarget) {
    pictures.set("squadCellBg02.png", {80, 40});
    engine::RefPtr<PageTarget> target(new PageTarget());
    // Gives up the reference that came with new, so the one held by the RefPtr keeps the target
    // alive until the test ends.
    target->release();
    TMButton* next = UIFactory::makeNextPage(target.get(), engine::selector(&PageTarget::onPage));
    EXPECT_NE(findByText(next, "Next"), nullptr);
    engine::Node* arrow = findByPicture(next, "publicArrowIcon.png");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    // Both buttons use an arrow that is turned, 90 degrees for next and -90 for last. The arrow is
    // the second child here, so adding a child before it breaks this check.
    EXPECT_FLOAT_EQ(
        UIFactory::makeLastPage(target.get(), engine::selector(&PageTarget::onPage))->getChildren()[1]->getRotation(),
        -90);
    // The tap is aimed at a point of the scene, so the button has to be placed there and added
    // before it.
    next->setPosition(160, 240);
    scene()->addChild(next);
    tap(engine::Vec2(160, 240));
    EXPECT_EQ(target->pressed, 1);
}

TEST_F(FactoryTest, WorldPositionOfANode) {
    // A null node gives the origin instead of a crash. Below, the parent's place is added to the
    // child's: 100 + 5 and 50 + 6.
    EXPECT_EQ(UIFactory::getConvertToWorldSpace(nullptr), engine::Vec2(0, 0));
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 50);
    engine::Node* child = engine::Node::create();
    child->setPosition(5, 6);
    parent->addChild(child);
    EXPECT_EQ(UIFactory::getConvertToWorldSpace(child), engine::Vec2(105, 56));
}

// Among the first n entries, the first one holding k elements is taken out. The later ones of
// those n move up and the last of the n places is left empty; entries past n stay where they are.
// With n 2 and k 2, [1, 2] goes, [3] moves to the front, the second place becomes [] and [4, 5] is
// not touched.
TEST_F(FactoryTest, RemovingTheFirstListOfASize) {
    struct Row {
        const char* before;
        // An n of zero or less changes nothing, and one beyond the end is cut to the length of the
        // list. Objects count by their members, and the emptied place keeps the kind of what stood
        // there last, {} or []. An outer value that is an object is left alone.
        int n, k;
        const char* after;
    } rows[] = {
        {"[[1, 2], [3], [4, 5]]", 3, 1, "[[1, 2], [4, 5], []]"},
        {"[[1, 2], [3], [4, 5]]", 3, 3, "[[1, 2], [3], [4, 5]]"},
        {"[[1, 2], [3], [4, 5]]", 2, 2, "[[3], [], [4, 5]]"},
        {"[[1, 2], [3], [4, 5]]", 0, 1, "[[1, 2], [3], [4, 5]]"},
        {"[[1, 2], [3], [4, 5]]", -4, 1, "[[1, 2], [3], [4, 5]]"},
        {"[[1, 2], [3]]", 2147483647, 1, "[[1, 2], []]"},
        {"[{\"a\": 1}, [7, 8]]", 2, 1, "[[7, 8], []]"},
        {"[[1], {\"a\": 1}]", 2, 1, "[{\"a\": 1}, {}]"},
        {"{\"a\": [1]}", 1, 1, "{\"a\": [1]}"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.before) + " n " + std::to_string(r.n) + " k " + std::to_string(r.k));
        // The call edits its argument in place, so each row parses a fresh value.
        Json::Value v = json(r.before);
        JsonHelper::subJsonWithSize(v, r.n, r.k);
        EXPECT_EQ(v, json(r.after));
    }
}

// The shake takes its delay plus 0.3 seconds whatever the amplitude: 0.4 + 0.3 = 0.7 and 0 + 0.3 =
// 0.3. The flip adds up to 1.85 seconds and can be built without its two nodes.
TEST_F(FactoryTest, ActionsLastWhatTheirStepsAdd) {
    struct Row {
        const char* label;
        engine::FiniteTimeAction* action;
        float seconds;
    } rows[] = {
        {"shake of amplitude 0", UIFactory::createShakeAnimationAction(0, 0.4f), 0.7f},
        {"shake of amplitude 6", UIFactory::createShakeAnimationAction(6, 0.f), 0.3f},
        {"card flip", UIFactory::makeBigCardAnimation(nullptr, nullptr), 4 * 0.4f + 0.15f + 0.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        // The durations are sums of floats, so they are compared with a small tolerance.
        EXPECT_NEAR(r.action->getDuration(), r.seconds, 1e-5);
    }
}

TEST_F(FactoryTest, ShakeEndsWhereItStarted) {
    engine::Sprite* s = engine::Sprite::create();
    s->setPosition(50, 60);
    scene()->addChild(s);
    s->runAction(UIFactory::createShakeAnimationAction(4, 0.1f));
    // At 0.2 seconds the 0.1 delay is over and the shake is under way. It ends at 0.1 + 0.3 = 0.4,
    // well before the second check at 0.7.
    stepSeconds(0.2);
    EXPECT_NE(s->getPosition(), engine::Vec2(50, 60));
    stepSeconds(0.5);
    EXPECT_TRUE(near(s->getPosition(), engine::Vec2(50, 60)));
}

}  // namespace
}  // namespace kt::test
