#include <gtest/gtest.h>

#include "Classes/UI/Login/VillageMapForLogin.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "tests/widgets/KitTest.h"

namespace {

using VillageBackdrop = kt::test::RootLayerTest;

// The map keeps its landscape and slots while it lives; taking it off the screen and
// letting it go must free each of them once.
TEST_F(VillageBackdrop, ComesAndGoesWithItsLandscapeAndSlots) {
    VillageMapForLogin* map = VillageMapForLogin::create();
    ASSERT_NE(map, nullptr);
    root->addChild(map);
    stepFrames(3);
    ASSERT_NE(map->getParallaxNode(), nullptr);
    EXPECT_EQ(map->getParallaxNode()->getParent(), map);
    EXPECT_EQ(map->getBuilds().size(), static_cast<size_t>(VillageMapForLogin::kBuildings));
    // The demo buildings are written as the building list alone: the card list's indexes stay.
    const KTRecordDocument& doc = ReturnBaseData::instance()->baseDataJson;
    const uint64_t whole = doc.wholeGeneration();
    const uint64_t cards = doc.changeGeneration("cardListJson");
    map->refreshBuilds();
    EXPECT_EQ(map->getBuilds().size(), static_cast<size_t>(VillageMapForLogin::kBuildings));
    EXPECT_EQ(doc.wholeGeneration(), whole);
    EXPECT_EQ(doc.changeGeneration("cardListJson"), cards);
    EXPECT_GT(doc.memberGeneration("buildListJson"), whole);
    EXPECT_EQ(kt::json::size(kt::json::member(doc.read(), "buildListJson")), VillageMapForLogin::kBuildings);
    map->removeFromParentAndCleanup(true);
    stepFrames(1);
}

}  // namespace
