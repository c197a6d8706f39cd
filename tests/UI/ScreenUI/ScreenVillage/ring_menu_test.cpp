// The ring menu of a slot: its items, its layout, the collection of a ready income, the
// locked site and the way into a building by type.
#include <string>

#include "Classes/UI/ScreenUI/ScreenGem/KTGemController.h"
#include "Classes/UI/ScreenUI/ScreenGem/KTGemMenuView.h"
#include "Classes/UI/ScreenUI/ScreenTraining/TrainingEntranceLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BattleBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildLossLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"
#include "engine/NineSliceSprite.h"
#include "tests/UI/ScreenUI/ScreenVillage/VillageTestKit.h"

namespace kt::test {
namespace {

using RingMenuTest = VillageTest;
using M = VillageMapBuild;

TEST_F(RingMenuTest, ItemsByTypeLevelAndReadyItem) {
    struct Case {
        const char* name;
        Building b;
        std::vector<int> items;
    };
    // This stamp is exactly one period old, so the edge itself already counts as ready.
    const int itemReady = kNow - 3600;  // the item comes every 3600 s
    const Case cases[] = {
        {"mill with its item, can upgrade", {1, 92100, 1, 0, kNow, itemReady}, {M::kMenuGetEffect, 0, 3, 2}},
        {"mill with its item, last level", {1, 92100, 3, 0, kNow, itemReady}, {M::kMenuGetEffect, 0, 3}},
        {"mill, nothing ready", {1, 92100, 1, 0}, {0, 3, 2}},
        {"pet seat, last level", {1, 92010, 2, 0}, {0}},
        {"pet seat", {1, 92010, 1, 0}, {0, 2}},
        {"recruiting house", {1, 92000, 1, 0}, {0}},
        {"training house", {1, 92303, 1, 0}, {0}},
    };
    // Each slot is made on its own, without a map, and takes its record from position 0. The order
    // of the items matters as well as their presence: it is the order of the buttons, with a ready
    // item in front and the upgrade last, left out at the top level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBuildings({c.b});
        auto b = engine::adopt(new VillageMapBuild());
        b->initBuilding(0);
        EXPECT_EQ(b->menuItems(), c.items);
    }
    setBuildings({});
    auto site = engine::adopt(new VillageMapBuild());
    site->initBuilding(0);
    EXPECT_EQ(site->menuItems(), std::vector<int>{M::kMenuBuild});
}

TEST_F(RingMenuTest, TheBackgroundAndItemsAreLaidOutByCount) {
    setBuildings({{1, 92000, 1, 0}, {2, 92100, 1, 1}});
    showMap();
    slot(0)->clicked();
    auto* bg = findAll<engine::NineSliceSprite>(slot(0)->getMenu()).front();
    // A single button sits in the middle of its background: 24 + 10.45 = 34.45, half of 68.9.
    EXPECT_NEAR(bg->getContentSize().width, 68.9f, 1e-3);
    EXPECT_NEAR(findByTag(bg, M::kMenuEnter)->getPositionX(), 24 + 10.45f, 1e-3);
    slot(1)->clicked();
    bg = findAll<engine::NineSliceSprite>(slot(1)->getMenu()).front();
    // Three buttons take 53 points each, 159 in all, and every button is centred in its share:
    // 26.5, 79.5 and 132.5.
    EXPECT_FLOAT_EQ(bg->getContentSize().width, 159);
    EXPECT_FLOAT_EQ(findByTag(bg, M::kMenuEnter)->getPositionX(), 26.5f);
    EXPECT_FLOAT_EQ(findByTag(bg, M::kMenuChange)->getPositionX(), 79.5f);
    EXPECT_FLOAT_EQ(findByTag(bg, M::kMenuUpgrade)->getPositionX(), 132.5f);
    EXPECT_NE(findByText(slot(1)->getMenu(), "Milllv:1"), nullptr) << "name plate";
}

TEST_F(RingMenuTest, ARaidedReadyIncomeOpensTheLossPopupAndCollectsAtOnce) {
    // The income was last taken 5400 s ago, which is the mill's full period, and 25 percent of it
    // has been raided.
    setBuildings({{1, 92100, 1, 4, kNow - 5400, kNow, 25}});
    showMap();
    slot(4)->clicked();
    // The tap on a ready income collects it in place of opening the ring.
    EXPECT_EQ(slot(4)->getMenu(), nullptr);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{4, 0}));
    ASSERT_EQ(onRoot<BuildLossLayer>().size(), 1u);
    BuildLossLayer* loss = onRoot<BuildLossLayer>().front();
    EXPECT_EQ(loss->getAllLabel()->getString(), "1000");
    // 1000 less 25 percent leaves 750.
    EXPECT_EQ(loss->getNowLabel()->getString(), "750");
    // No reply is posted in this test, so the collection is still under way.
    EXPECT_TRUE(slot(4)->isCoinPending());
}

TEST_F(RingMenuTest, ALockedSiteTellsItsLevel) {
    // Level 6 is one short for position 7 but enough for position 6, so the refusal and the build
    // button are seen at the same level.
    ReturnBaseData::instance()->setLevel(6);
    showMap();
    slot(7)->clicked();
    EXPECT_EQ(slot(7)->getMenu(), nullptr);
    EXPECT_TRUE(toastShown("Opens at level 7"));
    slot(6)->clicked();
    ASSERT_NE(slot(6)->getMenu(), nullptr);
    EXPECT_NE(findByTag(slot(6)->getMenu(), M::kMenuBuild), nullptr);
}

TEST_F(RingMenuTest, EnterRoutesByTypeAndGates) {
    setBuildings({{1, 92100, 1, 0}, {2, 92200, 1, 1}, {3, 92303, 1, 2}});
    showMap();
    // Level 4 is just below the training house's 5, and the mill and the tower still open at it.
    ReturnBaseData::instance()->setLevel(4);
    slot(2)->clicked();
    slot(2)->enter(nullptr);
    EXPECT_TRUE(toastShown("Opens at level 5"));
    slot(0)->clicked();
    slot(0)->enter(nullptr);
    // An empty stack gives null here, so a layer that did not open fails the check below without
    // reading a last object that is not there.
    auto* top = hub->getScreenStack()->count() ? hub->getScreenStack()->lastObject() : nullptr;
    ASSERT_NE(dynamic_cast<BizBuildDetailLayer*>(top), nullptr);
    slot(1)->clicked();
    slot(1)->enter(nullptr);
    top = hub->getScreenStack()->lastObject();
    EXPECT_NE(dynamic_cast<BattleBuildDetailLayer*>(top), nullptr);
}

TEST_F(RingMenuTest, TheTrainingHubAndTheGemMenuOpenFromTheirLevels) {
    setBuildings({{3, 92303, 1, 2}, {4, 92020, 1, 3}});
    showMap();
    struct Case {
        int position;
        int gate;  // "train" "levellimt" 5, "gem" "levelLimit" 6
        // A plain function pointer, so the lambdas in the table capture nothing and judge only the
        // object they are given.
        bool (*opened)(engine::Object*);
    };
    const Case cases[] = {
        {2, 5,
         [](engine::Object* top) {
             auto* hub = dynamic_cast<TrainingEntranceLayer*>(top);
             return hub && hub->scrollView != nullptr;
         }},
        {3, 6,
         [](engine::Object* top) {
             // The controller must also hold this very view, not merely have opened one of the
             // right type.
             return dynamic_cast<KTGemMenuView*>(top) && KTGemController::shared()->menuView() == top;
         }},
    };
    for (const Case& c : cases) {
        // The screens opened by earlier cases stay on the stack, so the count is compared with the
        // one before this case.
        const unsigned int screens = hub->getScreenStack()->count();
        // One level below the gate must refuse with the level in the text, and the gate itself
        // must let the player in.
        ReturnBaseData::instance()->setLevel(c.gate - 1);
        slot(c.position)->clicked();
        slot(c.position)->enter(nullptr);
        EXPECT_TRUE(toastShown("Opens at level " + std::to_string(c.gate))) << c.position;
        EXPECT_EQ(hub->getScreenStack()->count(), screens) << "nothing opens below the gate";
        ReturnBaseData::instance()->setLevel(c.gate);
        slot(c.position)->clicked();
        slot(c.position)->enter(nullptr);
        ASSERT_EQ(hub->getScreenStack()->count(), screens + 1) << c.position;
        EXPECT_TRUE(c.opened(hub->getScreenStack()->lastObject())) << c.position;
        stepFrames(2);
    }
    // The controller is shared and outlives the test, so it has to let go of the view it holds.
    KTGemController::shared()->releaseMenuView();
}

TEST_F(RingMenuTest, UpgradeAndChangeWarnWhileAnItemWaits) {
    // The item stamp is 3600 s old, so an item is waiting and the upgrade asks before it goes on.
    // Button 1 keeps the popup shut, and button 0 opens it.
    setBuildings({{1, 92100, 1, 0, kNow, kNow - 3600}});
    showMap();
    slot(0)->clicked();
    slot(0)->upgrade(nullptr);
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "111");
    alert()->pressedTag = 1;
    slot(0)->AlertViewButtDown(alert());
    EXPECT_TRUE(onRoot<VillageUpgradeLayer>().empty());
    alert()->pressedTag = 0;
    slot(0)->AlertViewButtDown(alert());
    EXPECT_EQ(onRoot<VillageUpgradeLayer>().size(), 1u);
}

TEST_F(RingMenuTest, AFullEnergyBarRefusesTheItem) {
    setBuildings({{1, 92100, 1, 0, kNow, kNow - 3600}});
    showMap();
    ReturnBaseData* r = ReturnBaseData::instance();
    // Exactly the maximum counts as full. The refusal must leave nothing pending, or the second
    // try on the same slot would be blocked.
    r->setEnergy(r->getCurrentLevelMaxEnergy());
    slot(0)->getEffect(nullptr);
    EXPECT_TRUE(sent.codes().empty());
    EXPECT_FALSE(slot(0)->isBoxPending());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "444");
    r->setEnergy(0);
    slot(0)->getEffect(nullptr);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    // The 1 asks for the item; a ready income is collected with 0.
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{0, 1}));
}

TEST_F(RingMenuTest, AFullStaminaBarRefusesTheFarmsItem) {
    // The farm's period is shown as 2 hours only after rounding up, and 6000 s are already enough
    // for its item.
    setBuildings({{1, 92101, 1, 0, kNow, kNow - 6000}});
    showMap();
    ReturnBaseData* r = ReturnBaseData::instance();
    // The energy bar is emptied, so a check against the wrong bar would let the item through.
    r->setEnergy(0);
    r->setStamina(r->getCurrentLevelMaxStamina());
    slot(0)->getEffect(nullptr);
    EXPECT_TRUE(sent.codes().empty()) << "the stamina bar counts, not the empty energy bar";
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "444");
    EXPECT_TRUE(findByText(alert(), tip(50126)));
    r->setStamina(0);
    slot(0)->getEffect(nullptr);
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{0, 1}));
}

TEST_F(RingMenuTest, TappingAMenuButtonOnTheMapRunsIt) {
    setBuildings({{1, 92100, 1, 0}});
    showMap();
    engine::Node* body = slot(0)->getBodyNode();
    // The same point as in the map's tap test: the base of the body in world space, raised by 40
    // points.
    tap(body->getParent()->convertToWorldSpace(body->getPosition()) + engine::Vec2(0, 40));
    ASSERT_NE(slot(0)->getMenu(), nullptr);
    // The button is reached by a real touch, unlike the direct calls to enter() above, so this
    // also covers the way from the touch to the handler.
    tapNode(findByTag(slot(0)->getMenu(), M::kMenuEnter));
    stepFrames(2);
    ASSERT_GT(hub->getScreenStack()->count(), 0u);
    EXPECT_NE(dynamic_cast<BizBuildDetailLayer*>(hub->getScreenStack()->lastObject()), nullptr);
}

}  // namespace
}  // namespace kt::test
