// The village map: dragging and the slide, the tap on a slot, scrolling to a building, the
// free-site hint and the construction after a build.
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Classes/widgets/BoFlash.h"
#include "engine/Armature.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenVillage/VillageTestKit.h"

namespace kt::test {
namespace {

using VillageMapTest = VillageTest;

// The scroll position of the map: 0 at the start, and negative once it has moved on.
float offset(VillageMap* m) { return m->getParallaxNode()->getPositionX(); }

// One step of `dx` points taken `ms` after the press.
void stepAfter(engine::ManualClock& clock, engine::Vec2 from, float dx, int ms) {
    // The clock moves between press and move because the speed is the distance over that time: 10
    // points in 5 ms give 2 points per ms. The finger stays down, so the caller has to lift it.
    touchDown(from);
    clock.setWallMillis(clock.wallMillis() + ms);
    touchMove(from + engine::Vec2(dx, 0));
}

TEST_F(VillageMapTest, ASlideStartsAtTheLastStepsSpeedAndDecaysToAStop) {
    showMap();
    // Starting well away from 0 leaves the slide room, so that it ends by decay and not at the
    // edge of the map.
    map->getParallaxNode()->setPositionX(-2000);
    stepAfter(*clock, engine::Vec2(100, 200), 10, 5);
    EXPECT_FLOAT_EQ(map->getVelocity(), 2.f);
    touchUp(engine::Vec2(110, 200));
    const float released = offset(map);
    stepFrames(1);
    // At 2 points per ms a frame of 1/60 s covers about 33 points.
    EXPECT_NEAR(offset(map) - released, 33, 1);
    int frames = 1;
    // The bound of 200 frames ends the loop even if the speed never reaches 0. The count starts at
    // 1 for the frame already stepped above.
    while (map->getVelocity() != 0 && frames < 200) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 59);
    const float stopped = offset(map);
    stepFrames(5);
    EXPECT_EQ(offset(map), stopped);
}

// 60 points in 5 ms would be 12 points per ms, which is cut to 5. The new press has to clear the
// speed at once, before any frame runs, and the map then holds still under the finger.
TEST_F(VillageMapTest, AFastFlickIsClampedAndANewTouchStopsTheSlide) {
    showMap();
    map->getParallaxNode()->setPositionX(-2000);
    stepAfter(*clock, engine::Vec2(100, 200), 60, 5);
    EXPECT_FLOAT_EQ(map->getVelocity(), 5.f);
    touchUp(engine::Vec2(160, 200));
    stepFrames(3);
    touchDown(engine::Vec2(50, 200));
    EXPECT_EQ(map->getVelocity(), 0);
    const float held = offset(map);
    stepFrames(3);
    EXPECT_EQ(offset(map), held);
    touchUp(engine::Vec2(50, 200));
}

TEST_F(VillageMapTest, MovesStayInsideTheMap) {
    showMap();
    map->getParallaxNode()->setPositionX(-10);
    map->moveParallaxNodeByDeltaX(30);
    EXPECT_EQ(offset(map), -10);
    map->getParallaxNode()->setPositionX(0);
    map->moveParallaxNodeByDeltaX(-10);
    EXPECT_EQ(offset(map), -10);
    map->moveParallaxNodeByDeltaX(-3.7f);
    EXPECT_EQ(offset(map), -13);
}

TEST_F(VillageMapTest, ADragFromOverTheTopBarNeitherScrollsNorSlides) {
    showMap();
    map->setTopBarBottom(400);
    map->getParallaxNode()->setPositionX(-2000);
    // The press at height 420 lies above the bar's lower edge at 400. The same step elsewhere
    // would both scroll the map and leave it enough speed to slide.
    stepAfter(*clock, engine::Vec2(100, 420), -30, 5);
    EXPECT_EQ(offset(map), -2000);
    touchUp(engine::Vec2(70, 420));
    EXPECT_TRUE(map->isTouching());
    stepFrames(10);
    EXPECT_EQ(offset(map), -2000);
}

TEST_F(VillageMapTest, ATapOpensThatSlotsMenuAndClosesTheOthers) {
    setBuildings({{1, 92000, 1, 0}, {2, 92200, 1, 1}});
    showMap();
    // Slot 1 gets its menu first, so the tap on slot 0 has something to close.
    slot(1)->clicked();
    ASSERT_NE(slot(1)->getMenu(), nullptr);
    engine::Node* body = slot(0)->getBodyNode();
    // The body's position is relative to its parent, so the parent converts it to the world point
    // a touch needs. The tap lands 40 points higher, above that base point.
    const engine::Vec2 base = body->getParent()->convertToWorldSpace(body->getPosition());
    tap(base + engine::Vec2(0, 40));
    EXPECT_NE(slot(0)->getMenu(), nullptr);
    EXPECT_EQ(slot(1)->getMenu(), nullptr);
    EXPECT_EQ(ReturnBaseData::instance()->selectedBuildingPos, 0);
}

TEST_F(VillageMapTest, EachSlotShowsTheFirstBuildingAtItsPlaceOrTheLevelThatOpensIt) {
    // Two at place 3 (the first stands); places off the map are left out.
    setBuildings({{1, 92100, 1, 3}, {2, 92200, 1, 3}, {3, 92000, 1, 12}, {4, 92200, 1, 13}, {5, 92200, 1, -1}});
    showMap();
    // Positions run from 0 to 12, so 12 is the last valid one, while 13 and -1 must not create or
    // disturb a slot.
    const std::set<int> built = {3, 12};
    for (int p = 0; p < VillageMap::kSlotCount; ++p) {
        VillageMapBuild* s = slot(p);
        ASSERT_NE(s, nullptr) << p;
        if (built.count(p)) {
            EXPECT_EQ(s->getEmptySite(), nullptr) << p;
            // Place 3 has two records, and the first in the list, id 1, must win over id 2.
            EXPECT_EQ(kt::json::intAt(s->getRecord(), "build_id"), p == 3 ? 1 : 3) << p;
            continue;
        }
        ASSERT_NE(s->getEmptySite(), nullptr) << p;
        const int opens = KTStatic::shared()->getRequiredLevelForBuildingAtIndex(p);
        EXPECT_EQ(findAllByText(s->getEmptySite(), std::to_string(opens)).size(), 1u) << p;
        // Both sides of the limit are tried, one level below and the level itself. No refresh
        // comes between them, so the slot has to read the player's level at the time of the call.
        ReturnBaseData::instance()->setLevel(opens - 1);
        EXPECT_FALSE(s->isAvailableEmptySlot()) << p;
        ReturnBaseData::instance()->setLevel(opens);
        EXPECT_TRUE(s->isAvailableEmptySlot()) << p;
    }
}

TEST_F(VillageMapTest, AMapTakenOffTheStageIsFreedAfterTheFrameThatFollows) {
    showMap();
    // Holding a reference makes the release visible: once the map is let go elsewhere, this is the
    // only one left.
    engine::RefPtr<VillageMap> held(map);
    map->removeFromParentAndCleanup(true);
    // The fixture's pointer is cleared because the map is no longer on the stage.
    map = nullptr;
    stepFrames(1);
    EXPECT_FALSE(held->isSingleReference());  // still kept through this frame
    stepFrames(2);
    EXPECT_TRUE(held->isSingleReference());
}

// The request counts only while the map stands at 0; from -50 it is ignored, so a player who has
// already scrolled is not pulled away.
TEST_F(VillageMapTest, TheTutorialCentresTheMillOnlyFromTheStart) {
    setBuildings({{1, 92100, 1, 3}});
    showMap();
    map->getParallaxNode()->setPositionX(-50);
    TMMessageManager::shared()->postMessage(kt::msg::kTutorialShowsNoodleHouse);
    EXPECT_EQ(offset(map), -50);
    map->getParallaxNode()->setPositionX(0);
    TMMessageManager::shared()->postMessage(kt::msg::kTutorialShowsNoodleHouse);
    // The distance from the middle of the screen is divided by 0.6 and cut to whole points. A slot
    // 300 points right of the middle would give -500.
    const float expected = std::trunc(-(slot(3)->getReportedPosition().x - win().width / 2) / 0.6f);
    EXPECT_EQ(offset(map), expected);
    // Guards against a vacuous pass: the mill must be off-centre enough for the map to move at
    // all.
    EXPECT_LT(offset(map), 0);
}

TEST_F(VillageMapTest, EachScrollRequestCentresItsBuilding) {
    // The training house at 6, the gem house at 9, the others empty sites.
    setBuildings({{1, 92303, 1, 6}, {2, 92020, 1, 9}, {3, 92100, 1, 0}});
    showMap();
    struct Case {
        int message;
        float start;
        int position;  // -1: the map stays
        float from;    // the offset the centring delta is added to
    };
    // 62 and 63 only from the start; 60 (the first empty site) from anywhere; 206 goes back
    // to the start, then centres position 4 a frame later.
    const Case cases[] = {
        {kt::msg::kTutorialShowsTrainingHouse, 0, 6, 0},      {kt::msg::kTutorialShowsGemHouse, 0, 9, 0},
        {kt::msg::kTutorialShowsTrainingHouse, -50, -1, -50}, {kt::msg::kTutorialShowsGemHouse, -50, -1, -50},
        {kt::msg::kTutorialShowsEmptySite, -50, 1, -50},      {kt::msg::kDailyTaskGoesToVillage, -50, 4, 0},
    };
    // With the mill at 0, the first empty site is position 1, which is why the empty-site case
    // expects 1. Each case sets its own start, so the order of the cases does not matter.
    for (const Case& c : cases) {
        map->getParallaxNode()->setPositionX(c.start);
        stepFrames(1);
        // The expected shift is worked out before the message is posted, in the same way as for
        // the mill above. For an ignored request it is 0, so the map must still be at its start.
        const float delta = c.position < 0 ? 0 : -(slot(c.position)->getReportedPosition().x - win().width / 2) / 0.6f;
        TMMessageManager::shared()->postMessage(c.message);
        // This request works in two steps, so the return to 0 is checked before a frame is stepped
        // and the centring after it.
        if (c.message == kt::msg::kDailyTaskGoesToVillage) {
            EXPECT_EQ(offset(map), 0);
            stepFrames(1);
        }
        EXPECT_EQ(offset(map), std::trunc(c.from + delta)) << c.message << " from " << c.start;
    }
    // No building of the type: nothing moves.
    setBuildings({});
    // Changing the records alone leaves the old slots standing; the refresh rebuilds them, so the
    // gem house is really gone when it is asked for.
    map->refreshBuilds();
    map->getParallaxNode()->setPositionX(0);
    TMMessageManager::shared()->postMessage(kt::msg::kTutorialShowsGemHouse);
    EXPECT_EQ(offset(map), 0);
}

TEST_F(VillageMapTest, TheFreeSiteHintComesOncePerRunAndNeverAtQuietLevels) {
    ReturnBaseData* r = ReturnBaseData::instance();
    showMap();
    // The quiet levels go first because the flag is shared by the whole run: once the hint has
    // been shown, it could no longer be seen to stay away.
    for (int level : {10, 20, 25, 28, 30, 40, 15, 3}) {
        r->setLevel(level);
        TMMessageManager::shared()->postMessage(kt::msg::kBackToVillage);
        EXPECT_FALSE(VillageMap::hintShown()) << level;
    }
    r->setLevel(12);
    TMMessageManager::shared()->postMessage(kt::msg::kBackToVillage);
    EXPECT_TRUE(VillageMap::hintShown());
    EXPECT_EQ(findAllByText(root, tip(VillageMap::kFreeSiteTip)).size(), 1u);
    TMMessageManager::shared()->postMessage(kt::msg::kBackToVillage);
    // The count is still 1, so the second return to the village did not add another hint.
    EXPECT_EQ(findAllByText(root, tip(VillageMap::kFreeSiteTip)).size(), 1u);
}

TEST_F(VillageMapTest, ABuildShowsTheConstructionThenAFreshSlot) {
    showMap();
    engine::RefPtr<VillageMapBuild> before(slot(5));  // held, so a new one cannot reuse its address
    ASSERT_NE(before->getEmptySite(), nullptr);
    setBuildings({{9, 92100, 1, 5}});
    // The message carries the position itself in the object pointer. It points to nothing, so a
    // receiver must turn it back into a number and never follow it.
    TMMessageManager::shared()->postMessage(kt::msg::kBuildingBuilt, reinterpret_cast<engine::Object*>(intptr_t{5}));
    EXPECT_EQ(before->getParent(), nullptr);
    // The old slot has left the scene and the construction stands in its place, found by the
    // position as its tag.
    EXPECT_NE(findByTag(map->getParallaxNode(), 5), nullptr);
    stepSeconds(5.4);
    // Until the construction ends, the map's list still holds the old slot although it is off the
    // stage. The swap falls between 5.4 and 5.6 seconds.
    EXPECT_EQ(slot(5), before.get());
    stepSeconds(0.2);
    ASSERT_NE(slot(5), before.get());
    EXPECT_EQ(slot(5)->getBuildType(), 92100);
    EXPECT_EQ(slot(5)->getParent(), map->getParallaxNode());
    // The fresh slot replaces the old entry and is not appended, so the list keeps its 13 slots.
    EXPECT_EQ(map->getBuilds().size(), 13u);
}

TEST_F(VillageMapTest, TheGroundComesWithTheSceneAndEveryBodyGoesWithIt) {
    TMPhysics* physics = TMPhysics::shared();
    // The physics object is shared, so bodies left from elsewhere are cleared before counting.
    physics->unbindAll();
    showMap();
    EXPECT_EQ(physics->bodyCount(), 1u);
    TMMessageManager::shared()->postMessage(kt::msg::kGroundAway);
    EXPECT_EQ(physics->bodyCount(), 0u);
    TMMessageManager::shared()->postMessage(kt::msg::kGroundBack);
    EXPECT_EQ(physics->bodyCount(), 1u);
    // Taking the map off the stage has to release the ground at once; no frame is stepped before
    // the count.
    map->removeFromParentAndCleanup(true);
    map = nullptr;
    EXPECT_EQ(physics->bodyCount(), 0u);
}

// ---- the scenery's life -------------------------------------------------------------------

bool playing(BoFlash* actor) {
    // An actor without an armature or animation counts as not playing, so callers need no checks
    // of their own.
    engine::Armature* a = actor ? actor->getArmature() : nullptr;
    return a && a->getAnimation() && a->getAnimation()->isPlaying();
}

TEST_F(VillageMapTest, TheCloudsTurnRoundAtEachEndOfTheirCrossing) {
    showMap();
    ASSERT_EQ(map->getClouds().size(), 2u);
    engine::Sprite* east = map->getClouds()[0];
    engine::Sprite* west = map->getClouds()[1];
    const float eastStart = east->getPositionX();
    const float westStart = west->getPositionX();
    const float w = GameLayer::instance()->winSize.width;
    // Steps until the east cloud faces the wanted way and returns the time in seconds. The bound
    // of 12000 frames is 200 seconds, so a cloud that never turns fails the 160 second limit
    // instead of hanging the test.
    auto untilFlipIs = [&](bool flipped) {
        int frames = 0;
        while (east->isFlipX() != flipped && frames < 60 * 200) {
            stepFrames(1);
            ++frames;
        }
        return frames / 60.f;
    };
    const float crossing = untilFlipIs(true);
    EXPECT_GE(crossing, 150.f);
    EXPECT_LT(crossing, 160.f);
    EXPECT_TRUE(west->isFlipX()) << "both turn at once";
    // One crossing covers two screen widths, and the clouds go opposite ways.
    EXPECT_NEAR(east->getPositionX() - eastStart, 2 * w, 1);
    EXPECT_NEAR(west->getPositionX() - westStart, -2 * w, 1);
    EXPECT_NEAR(untilFlipIs(false), crossing, 0.1f) << "back in the same time, and turned back";
    EXPECT_FALSE(west->isFlipX());
    EXPECT_NEAR(east->getPositionX(), eastStart, 1);
}

TEST_F(VillageMapTest, TheMountainCharacterPeeksAgainAtOneOfItsTwoPlaces) {
    showMap();
    BoFlash* hill = map->getHillCharacter();
    ASSERT_NE(hill, nullptr);
    engine::Sprite* mountain = map->getFarMountain();
    EXPECT_EQ(hill->getParent(), mountain);
    EXPECT_EQ(hill->getZOrder(), -1) << "behind the mountain";
    const engine::Size ms = mountain->getContentSize();
    // The character is a child of the mountain, so its two places are fractions of the mountain's
    // own size.
    const engine::Vec2 low(0.13f * ms.width, 0.9f * ms.height);
    const engine::Vec2 high(0.23f * ms.width, 0.91f * ms.height);
    EXPECT_EQ(hill->getPosition(), low);
    EXPECT_TRUE(playing(hill));
    // The peek lasts the fixture's 1 s; the next starts 3 to 7 s after it ended. Halfway
    // the map leaves the scene and comes back: the peeks go on.
    std::vector<int> starts{0};
    std::set<std::pair<float, float>> places;
    bool was = true;
    // Ninety seconds at 60 frames each, with the break exactly in the middle.
    for (int frame = 1; frame <= 60 * 90; ++frame) {
        if (frame == 60 * 45) {
            // The extra reference keeps the map alive while it has no parent, and the release
            // below returns it once the stage holds the map again. Removing it without cleanup
            // keeps its running actions.
            map->retain();
            map->removeFromParentAndCleanup(false);
            // These 20 seconds are not counted in `frame`, so the break does not stretch the
            // measured gap.
            stepSeconds(20);
            root->addChild(map, -1);
            map->release();
        }
        stepFrames(1);
        const bool now = playing(hill);
        // Only the change from still to playing counts as a start; the first peek is already
        // entered as frame 0.
        if (now && !was) {
            starts.push_back(frame);
            places.insert({hill->getPositionX(), hill->getPositionY()});
        }
        was = now;
    }
    // Even at 8 seconds apart, 90 seconds hold eleven further starts, so eight is a loose lower
    // bound that also keeps the loop below from passing on an empty list.
    ASSERT_GE(starts.size(), 8u);
    for (size_t i = 1; i < starts.size(); ++i) {
        // Start to start is the 1 s peek plus the pause of 3 to 7 s, so 4 to 8 s, with 0.1 s
        // allowed on either side for whole frames.
        const float gap = static_cast<float>(starts[i] - starts[i - 1]) / 60;
        EXPECT_GE(gap, 3.9f) << i;
        EXPECT_LE(gap, 8.1f) << i;
    }
    // Comparing the sets fails both when one place is never used and when a third one appears.
    EXPECT_EQ(places, (std::set<std::pair<float, float>>{{low.x, low.y}, {high.x, high.y}}));
}

TEST_F(VillageMapTest, TheJungleCharacterPeeksFromTheFirstFrontJungle) {
    showMap();
    BoFlash* peeker = map->getJungleCharacter();
    ASSERT_NE(peeker, nullptr);
    // The cast yields null for any other kind of parent, and the vertical scale of 0.9 then tells
    // a front jungle from the other sprites.
    auto* jungle = dynamic_cast<engine::Sprite*>(peeker->getParent());
    ASSERT_NE(jungle, nullptr);
    EXPECT_EQ(jungle->getScaleY(), 0.9f) << "a front jungle sprite";
    const engine::Size js = jungle->getContentSize();
    EXPECT_EQ(peeker->getPosition(), engine::Vec2(0.68f * js.width, 0.46f * js.height));
    stepSeconds(5);
    EXPECT_TRUE(playing(peeker)) << "it loops";
}

}  // namespace
}  // namespace kt::test
