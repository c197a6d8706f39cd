// The battle's effect widgets: floating values, skill banners, hero pictures, the pet
// cut-in and the pet sprites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Battle/MyFightEffectNum.h"
#include "Classes/UI/ScreenUI/Battle/MyFightNotice.h"
#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/ScreenUI/Battle/MyPetSkillFlash.h"
#include "Classes/UI/ScreenUI/Battle/MyPetSprite.h"
#include "Classes/widgets/BoFlash.h"
#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/EffectActions.h"
#include "engine/LabelBMFont.h"
#include "framework/platform/TMResource.h"
#include "tests/UI/ScreenUI/Battle/BattleTestKit.h"

namespace kt::test {
namespace {

// Starts each test with a battle already on the screen. The record is played for 0.75 s and the
// sounds made so far are dropped, so effects() reports only what the test itself caused. The
// widgets are then created against that running player: they take positions from its hero sprites
// and pet levels from its record.
class WidgetTest : public BattleScreenTest {
protected:
    void SetUp() override {
        BattleScreenTest::SetUp();
        // Set before the record is played, so that a sprite created for the battle already finds
        // the picture's size.
        pictures.set("10101_big.png", engine::Size(80, 120));
        BattleRecordSpec r = quietBattle(1, 1);
        // The cut-in tests depend on this pet: level 4 is read back as "LV:4" on side 0, and side
        // 1 is left without such a pet.
        r.attackerPets = {{.index = 80101, .level = 4, .main = 1}};
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use player()
        // and its sprites without checking them again.
        ASSERT_TRUE(readBytes(recordBytes(r)));
        store->playWars();
        stepSeconds(0.75);  // the fighters are on
        ASSERT_TRUE(player()->attackerSprite);
        engine::AudioEngine::shared()->clearCalls();
    }
    // Lists the sound files in the order they were played. Other audio calls, such as music, are
    // left out.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& c : engine::AudioEngine::shared()->callsOf("playEffect")) out.push_back(c.file);
        return out;
    }
};

// With both values zero and no image, no label is made, but the node still lives its full time.
// The two steps bracket the limit: 1.25 s is just short of 1.3 s, and 1.35 s is just past it.
TEST_F(WidgetTest, AnEmptyValueChangeGoesAfterOnePointThreeSeconds) {
    MyFightEffectNum* effect = MyFightEffectNum::openHurtValue(0, 0, 0, nullptr);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->getParent(), player());
    EXPECT_EQ(effect->getChildrenCount(), 0u);
    // The extra reference keeps the node alive after its parent drops it, so that getParent() can
    // still be asked. The release() at the end must match it.
    effect->retain();
    stepSeconds(1.25);
    EXPECT_TRUE(effect->getParent());
    stepSeconds(0.1);
    EXPECT_FALSE(effect->getParent());
    effect->release();
}

// The sign goes before the name and the number is shown without it: 120 gives "+ATK120" and -40
// gives "-DEF40". A gain is green and a loss orange.
TEST_F(WidgetTest, ValueChangesShowGainsAndLosses) {
    MyFightEffectNum* effect = MyFightEffectNum::openHurtValue(0, 120, -40, nullptr);
    engine::Node* attack = findByText(effect, "+ATK120");
    engine::Node* defence = findByText(effect, "-DEF40");
    ASSERT_TRUE(attack && defence);
    EXPECT_EQ(attack->getColor(), engine::Color3B(0, 255, 0));
    EXPECT_EQ(defence->getColor(), engine::Color3B(255, 127, 0));
    // The attack text is anchored at its left edge and the defence text at its right, so longer
    // numbers grow in opposite directions.
    EXPECT_EQ(attack->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(defence->getAnchorPoint(), engine::Vec2(1, 0.5f));
    // The sign follows each value, not the side: on side 1 the attack can be the loss and the
    // defence the gain.
    EXPECT_TRUE(findByText(MyFightEffectNum::openHurtValue(1, -7, 3, nullptr), "-ATK7"));
}

// The image is placed at the hero's position inside the effect, and it is the effect node that
// moves. After 0.4 s it has risen by the height of the attacker's sprite, which is the measure for
// side 1 as well.
TEST_F(WidgetTest, AnImageRisesFromTheHerosFeetOnEitherSide) {
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        MyKeltoSprite* hero = side == 0 ? player()->attackerSprite : player()->defenderSprite;
        MyFightEffectNum* effect = MyFightEffectNum::openHurtValue(side, 0, 0, "zd_mianyi.png");
        ASSERT_TRUE(effect->getImage());
        EXPECT_EQ(effect->getImage()->getPosition(), hero->getPosition());
        effect->retain();
        stepSeconds(0.4);
        EXPECT_NEAR(effect->getPositionY(), player()->attackerSprite->getContentSize().height, 0.01);
        // This makes 1.2 s in all, so an effect with an image is gone sooner than the empty one,
        // which lasts 1.3 s.
        stepSeconds(0.8);
        EXPECT_FALSE(effect->getParent());
        effect->release();
    }
}

TEST_F(WidgetTest, SkillBannersOfTheTwoSidesAndTheExperienceNotice) {
    const engine::Size win = root->winSize;
    // The sound belongs to create(): both effects are counted before either banner has been added
    // to a parent.
    MyFightNotice* attacker = MyFightNotice::create("Fury", 0);
    MyFightNotice* defender = MyFightNotice::create("Echo", 1);
    EXPECT_EQ(effects(), (std::vector<std::string>{"sound/otherSound/os_16.mp3", "sound/otherSound/os_16.mp3"}));
    // The attacker's banner sits at 0.4 of the window height and the defender's at 0.6, so the two
    // can be shown together without sharing a line.
    EXPECT_FLOAT_EQ(attacker->getTitle()->getPositionY(), 0.4f * win.height);
    EXPECT_FLOAT_EQ(defender->getTitle()->getPositionY(), 0.6f * win.height);
    EXPECT_TRUE(attacker->getBanner()->isFlipX());
    // The title starts fully transparent and is opaque by 0.5 s, when the banner has reached the
    // middle of the window.
    EXPECT_EQ(attacker->getTitle()->getOpacity(), 0);
    player()->addChild(attacker);
    player()->addChild(defender);
    // Holds the banner past its own removal, which comes by 1.5 s, so that getParent() can still
    // be read.
    engine::RefPtr<MyFightNotice> keep(attacker);
    stepSeconds(0.5);
    EXPECT_EQ(attacker->getBanner()->getPosition(), engine::Vec2(win.width / 2, 0.4f * win.height));
    EXPECT_EQ(attacker->getTitle()->getOpacity(), 255);
    stepSeconds(1.0);
    EXPECT_FALSE(attacker->getParent()) << "gone after its fade";

    engine::AudioEngine::shared()->clearCalls();
    // Kind 2 uses the same widget with its own banner picture and plays no sound.
    MyFightNotice* experience = MyFightNotice::create("x2", 2);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(experience->getBanner()->getPictureName(), "spsj_baojijingyan.png");
    EXPECT_TRUE(findByText(experience, "x2"));
}

// A hero's picture can come from another hero's record, and the sheet is named after the picture,
// not the index: 10103 takes "10101_big.png" and so uses "TP/10101_big.png.plist". An index such
// as 55555 falls back to its own number.
TEST_F(WidgetTest, HeroPicturesFollowPidAndHoldTheirSheet) {
    struct Row {
        int index;
        const char* frame;
    };
    // 10103 names 10101's picture; 10104's "pid" " 0" and 10102 without one name their own.
    for (const Row row : {Row{10101, "10101_big.png"}, Row{10103, "10101_big.png"}, Row{10104, "10104_big.png"},
                          Row{10102, "10102_big.png"}, Row{55555, "55555_big.png"}}) {
        SCOPED_TRACE(row.index);
        const std::string sheet = std::string("TP/") + row.frame + ".plist";
        // The battle on the screen may already hold the same sheet, so the test compares with the
        // count before creation and not with a fixed number.
        const int before = TMResource::shared()->getUseCount(sheet);
        MyKeltoSprite* hero = MyKeltoSprite::createKeltoSprite(row.index);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->getPictureName(), row.frame);
        EXPECT_EQ(hero->getSheetName(), sheet);
        EXPECT_EQ(hero->getScale(), 1.4f);
        EXPECT_EQ(hero->getAnchorPoint(), engine::Vec2(0.5f, 0.05f));
        EXPECT_EQ(TMResource::shared()->getUseCount(sheet), before + 1);
        // The frame in between lets the reference from creation go. The release() after it then
        // drops the last one, and the sheet's use count can be read at once.
        hero->retain();
        stepFrames(1);
        hero->release();
        EXPECT_EQ(TMResource::shared()->getUseCount(sheet), before) << "given back with the sprite";
    }
}

// Needs no battle, since the sound id is worked out from the skill number alone. The 81xxx numbers
// lose 1000, so 81105 gives 80105. Both 81098 and 80098 give 80106, and a number outside these,
// such as 70000, is returned unchanged.
TEST(PetSkillSoundTest, KnockOutsSoundAsTheirFirstForm) {
    struct Row {
        int skill;
        int sound;
    };
    for (const Row row : {Row{81099, 80099}, Row{81098, 80106}, Row{80098, 80106}, Row{81106, 80106}, Row{81105, 80105},
                          Row{81107, 80107}, Row{81108, 80108}, Row{80103, 80103}, Row{70000, 70000}}) {
        EXPECT_EQ(MyPetSkillFlash::getPetSkillSoundId(row.skill), row.sound) << row.skill;
    }
}

TEST_F(WidgetTest, PetCutInPlaysItsAnimationsAndCallsBackWhenTheWordHasPlayed) {
    int called = 0;
    // A target for the callback action. It counts through a pointer to the test's own variable, so
    // the count can be read whatever has become of the probe.
    struct Probe : engine::Object {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* probe = new Probe();
    probe->n = &called;
    MyPetSkillFlash* cut = MyPetSkillFlash::createPetSkillFlash(
        0, 80101, engine::CallFunc::create(probe, engine::selector(&Probe::hit)), 10101);
    // The test gives up its reference here although the callback comes later, so from now on the
    // action has to keep the probe alive.
    probe->release();
    ASSERT_TRUE(cut);
    engine::RefPtr<MyPetSkillFlash> keep(cut);
    player()->addChild(cut, 5);
    EXPECT_EQ(effects(), std::vector<std::string>{"sound/petSkillSound/80101.mp3"});
    ASSERT_TRUE(cut->getFire() && cut->getWord() && cut->getDark() && cut->getTargetHero());
    EXPECT_EQ(cut->getPicture()->getPictureName(), "80101_big.png");
    EXPECT_EQ(cut->getTargetHero()->getPictureName(), "10101_big.png");
    // The level comes from the attacker's pet in the battle record; it is not passed to the
    // cut-in.
    EXPECT_TRUE(findByText(cut, "LV:4"));
    EXPECT_EQ(cut->getWord()->getPosition(), engine::Vec2(root->winSize.width / 2, 0.2f * root->winSize.height));
    // The word is still playing at 0.4 s and has finished by 0.8 s. The two further seconds show
    // that the callback is not repeated.
    stepSeconds(0.4);
    EXPECT_EQ(called, 0);
    stepSeconds(0.4);
    EXPECT_EQ(called, 1) << "the word has played once";
    stepSeconds(2);
    EXPECT_EQ(called, 1);

    // The callback does not take the cut-in away. Its owner has to call clearPetSkillFlash(),
    // which plays the leaving animation and then removes the node, here within 0.7 s.
    cut->clearPetSkillFlash();
    stepSeconds(0.7);
    EXPECT_FALSE(cut->getParent()) << "tiled away and gone";
}

TEST_F(WidgetTest, APetCutInWhoseWordDidNotLoadCallsBackAtOnce) {
    int called = 0;
    struct Probe : engine::Object {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* probe = new Probe();
    probe->n = &called;
    // The fixture set has no "80105_word" skeleton.
    MyPetSkillFlash* cut = MyPetSkillFlash::createPetSkillFlash(
        0, 80105, engine::CallFunc::create(probe, engine::selector(&Probe::hit)), 0);
    probe->release();
    ASSERT_TRUE(cut);
    engine::RefPtr<MyPetSkillFlash> keep(cut);
    player()->addChild(cut, 5);
    // A battle waiting for this callback would stand still if it never came, so without a word
    // animation it has to arrive within the first frames, and still only once.
    stepFrames(2);
    EXPECT_EQ(called, 1) << "nothing to wait for";
    stepSeconds(2);
    EXPECT_EQ(called, 1);
}

// Side 1 mirrors the animations with a negative x scale, while the picture uses its flip flag. The
// callback may be null, and a target of 0 makes no hero sprite.
TEST_F(WidgetTest, TheDefendersCutInIsMirrored) {
    MyPetSkillFlash* cut = MyPetSkillFlash::createPetSkillFlash(1, 80101, nullptr, 0);
    player()->addChild(cut);
    EXPECT_LT(cut->getFire()->getScaleX(), 0);
    EXPECT_LT(cut->getDark()->getScaleX(), 0);
    EXPECT_TRUE(cut->getPicture()->isFlipX());
    EXPECT_FALSE(cut->getTargetHero()) << "no target, no hero";
    EXPECT_FALSE(findByText(cut, "LV:4")) << "the defender has no such pet";
}

// For this skill the widget is reduced to one darkening child, without sound, picture or word. The
// layer stops at opacity 200, so the battle stays visible through it.
TEST_F(WidgetTest, APetSkillWithoutACutInOnlyDarkens) {
    int called = 0;
    struct Probe : engine::Object {
        int* n = nullptr;
        void hit() { ++*n; }
    };
    auto* probe = new Probe();
    probe->n = &called;
    MyPetSkillFlash* cut = MyPetSkillFlash::createPetSkillFlash(
        0, 21001, engine::CallFunc::create(probe, engine::selector(&Probe::hit)), 10101);
    probe->release();
    player()->addChild(cut);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(cut->getChildrenCount(), 1u);
    ASSERT_TRUE(findByName(cut, "darkening"));
    stepSeconds(0.3);
    EXPECT_EQ(findByName(cut, "darkening")->getOpacity(), 200);
    stepSeconds(3);
    // The callback was passed in but has not been called after 3.3 s. This differs from a cut-in
    // whose word is missing, which calls back at once.
    EXPECT_EQ(called, 0);
}

TEST_F(WidgetTest, PetSpritesAndTheEmptySeat) {
    // Index 0 stands for a seat without a pet. It has a picture of its own but neither fog nor
    // light, so both getters return null.
    MyPetSprite* empty = MyPetSprite::createMyPetSprite(0);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getPicture()->getPictureName(), "0_fight.png");
    EXPECT_FALSE(empty->getFog());
    EXPECT_FALSE(empty->getLight());
    player()->addChild(empty);
    // Both calls have to accept the missing nodes, and the two seconds give anything they might
    // have started time to run.
    empty->setPetLightPlay(true);
    empty->setPetInFog();
    stepSeconds(2);

    MyPetSprite* pet = MyPetSprite::createMyPetSprite(80101);
    player()->addChild(pet);
    EXPECT_EQ(pet->getPicture()->getPictureName(), "80101_fight.png");
    EXPECT_EQ(pet->getContentSize(), pet->getPicture()->getContentSize());
    // For a real pet both effects are made at creation and kept hidden until asked for.
    EXPECT_FALSE(pet->getFog()->isVisible());
    EXPECT_FALSE(pet->getLight()->isVisible());
    pet->setPetLightPlay(true);
    EXPECT_TRUE(pet->getLight()->isVisible());
    stepSeconds(0.4);
    EXPECT_NE(pet->getLight()->getRotation(), 0) << "it turns";
    // The fog replaces the light at once, but the grey comes only after the fog has played.
    // showRevive() brings the full colour back.
    pet->setPetInFog();
    EXPECT_FALSE(pet->getLight()->isVisible());
    EXPECT_TRUE(pet->getFog()->isVisible());
    stepSeconds(2.5);
    EXPECT_EQ(pet->getColor(), engine::Color3B(100, 100, 100)) << "greyed once the fog has gone";
    pet->showRevive();
    stepSeconds(1);
    EXPECT_EQ(pet->getColor(), engine::Color3B(255, 255, 255));
}

}  // namespace
}  // namespace kt::test
