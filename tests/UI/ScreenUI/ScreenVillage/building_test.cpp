// One village slot: its stage and stars, the status icons and the battle countdown, the
// coin rain after a collection, and what leaving the scene takes with it.
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenVillage/VillageTestKit.h"

namespace kt::test {
namespace {

using VillageBuildTest = VillageTest;

// Counts the sprites directly under the building that carry the filled star picture; deeper nodes
// are not searched.
int filledStars(VillageMapBuild* b) {
    int n = 0;
    for (engine::Node* c : b->getChildren()) {
        auto* s = dynamic_cast<engine::Sprite*>(c);
        if (s && s->getPictureName() == "build_dengjibiaoji.png") ++n;
    }
    return n;
}

// Levels 3, 4 and 7 of type 92100 fall in stages 1, 2 and 3. Stars are not simply the stage: 92101
// at level 20 has stage 4 but three stars, and 92000 shows three at stage 1.
TEST_F(VillageBuildTest, StageAndStarsFollowTheLevel) {
    struct Case {
        int type, level, stage, stars;
    };
    const Case cases[] = {{92100, 3, 1, 1},  {92100, 4, 2, 2}, {92100, 7, 3, 3}, {92101, 20, 4, 3},
                          {92200, 20, 3, 3}, {92000, 1, 1, 3}, {92020, 2, 1, 3}, {92303, 5, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " level " + std::to_string(c.level));
        EXPECT_EQ(VillageMapBuild::stageFor(c.type, c.level), c.stage);
        setBuildings({{1, c.type, c.level, 0}});
        auto b = engine::adopt(new VillageMapBuild());
        b->initBuilding(0);
        ASSERT_NE(b->getAnimation(), nullptr);
        // The animation is named after type and stage, for example "92100_2" for level 4.
        EXPECT_EQ(b->getAnimation()->getName(), TMFormat("%i_%i", c.type, c.stage));
        EXPECT_EQ(filledStars(b), c.stars);
    }
}

TEST_F(VillageBuildTest, AReadyIncomeShowsItsIconAndARaidedOneTheLossIcon) {
    // Income every 5400 s: collected 5400 s ago is ready.
    setBuildings({{1, 92100, 1, 0, kNow - 5400, kNow - 10, 30},
                  {2, 92100, 1, 1, kNow - 5400, kNow - 3600},
                  {3, 92100, 1, 2, kNow, kNow - 3600},
                  {4, 92100, 1, 3}});
    showMap();
    // A loss of 30 changes only the picture; the state is the same ready income as in slot 1.
    EXPECT_NE(findByPicture(slot(0)->getIconNode(), "build_income_icon_loss.png"), nullptr);
    EXPECT_EQ(slot(0)->getIconState(), VillageMapBuild::kIncomeReady);
    EXPECT_NE(findByPicture(slot(1)->getIconNode(), "build_income_icon.png"), nullptr);
    // Slot 1 has both an income and an item ready, and the income wins. Slot 2 has the same item
    // time but a fresh income, so there the item icon shows.
    EXPECT_EQ(findByPicture(slot(1)->getIconNode(), "build_effect_icon.png"), nullptr);
    EXPECT_EQ(slot(1)->getIconState(), VillageMapBuild::kIncomeReady);
    EXPECT_NE(findByPicture(slot(2)->getIconNode(), "build_effect_icon.png"), nullptr);
    EXPECT_EQ(slot(2)->getIconState(), VillageMapBuild::kItemReady);
    EXPECT_EQ(slot(3)->getIconNode()->getChildrenCount(), 0u);
}

// For this type the two time fields hold the mode and its start: slot 0 runs mode 2, while slot 1
// has mode 0 and is inactive from the beginning.
TEST_F(VillageBuildTest, ABattleModeCountsDownThenReadsInactive) {
    // The mode lasts 7200 s: started 7110 s ago, 90 s are left.
    setBuildings({{1, 92200, 1, 0, 2, kNow - 7110}, {2, 92200, 1, 1, 0, kNow}});
    showMap();
    ASSERT_NE(slot(0)->getBattleLabel(), nullptr);
    EXPECT_EQ(slot(0)->getBattleLabel()->getString(), "01:30");
    EXPECT_EQ(findByText(slot(0)->getIconNode(), "Inactive"), nullptr);
    EXPECT_NE(findByText(slot(1)->getIconNode(), "Inactive"), nullptr);
    // The 90 seconds left have just run out, yet the text must not have changed; it may turn only
    // between here and the next check, 1.2 seconds later.
    stepSeconds(90.5);
    EXPECT_EQ(findByText(slot(0)->getIconNode(), "Inactive"), nullptr);
    stepSeconds(1.2);
    EXPECT_NE(findByText(slot(0)->getIconNode(), "Inactive"), nullptr);
    EXPECT_EQ(slot(0)->getBattleLabel(), nullptr);
}

TEST_F(VillageBuildTest, MessageFortyFourRainsTwentyCoinsOnlyOnItsBuilding) {
    setBuildings({{7, 92100, 1, 0}, {8, 92100, 1, 1}});
    showMap();
    // The message carries the building's id in its pointer argument, not its position: id 8 stands
    // in slot 1.
    TMMessageManager::shared()->postMessage(kt::msg::kBizIncomeTaken, reinterpret_cast<engine::Object*>(intptr_t{8}));
    // No coin has fallen after 0.05 seconds, one after 0.15, and all twenty by 2.65; the half
    // second at the end shows that no further coin follows.
    stepSeconds(0.05);
    EXPECT_EQ(slot(1)->getDropLayer()->getChildrenCount(), 0u);
    stepSeconds(0.1);
    EXPECT_EQ(slot(1)->getDropLayer()->getChildrenCount(), 1u);
    stepSeconds(2.5);
    EXPECT_EQ(slot(1)->getDropLayer()->getChildrenCount(), 20u);
    EXPECT_EQ(slot(0)->getDropLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(TMPhysics::shared()->bodyCount(), 21u);  // the coins and the ground
    stepSeconds(0.5);
    EXPECT_EQ(slot(1)->getDropLayer()->getChildrenCount(), 20u);
}

TEST_F(VillageBuildTest, LeavingDuringARainTakesEveryBodyAway) {
    setBuildings({{7, 92100, 1, 0}});
    showMap();
    slot(0)->emitCoin();
    stepSeconds(1.05);
    EXPECT_GT(TMPhysics::shared()->bodyCount(), 5u);
    map->removeFromParentAndCleanup(true);
    // Cleared so that TearDown does not touch the removed map.
    map = nullptr;
    // Zero includes the ground body, not just the coins.
    EXPECT_EQ(TMPhysics::shared()->bodyCount(), 0u);
    // Runs on past the time a full rain would take, so a timer left behind by the removed slot
    // would fire within the test.
    stepSeconds(4);
}

TEST_F(VillageBuildTest, ARecordWithoutAStaticRowReadsZeroAndEmptyTexts) {
    setBuildings({{1, 92999, 4, 0}, {2, 92100, 99, 1, kNow - 5400}});
    showMap();
    // Type 92999 has no static row, but its stage still comes from the level: 4 gives stage 2.
    EXPECT_EQ(slot(0)->getAnimation()->getName(), "92999_2");
    EXPECT_FALSE(slot(0)->ableToUpgrade());
    slot(0)->clicked();
    ASSERT_NE(slot(0)->getMenu(), nullptr);
    EXPECT_NE(findByText(slot(0)->getMenu(), "lv:4"), nullptr);
    slot(1)->clicked();  // a ready income at a level without a row
    // The collection starts although level 99 has no row to read an amount from.
    EXPECT_TRUE(slot(1)->isCoinPending());
}

}  // namespace
}  // namespace kt::test
