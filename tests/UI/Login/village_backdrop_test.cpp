#include <gtest/gtest.h>

#include "Classes/UI/Login/VillageMapForLogin.h"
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
    map->refreshBuilds();
    EXPECT_EQ(map->getBuilds().size(), static_cast<size_t>(VillageMapForLogin::kBuildings));
    map->removeFromParentAndCleanup(true);
    stepFrames(1);
}

}  // namespace
