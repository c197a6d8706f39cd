// The loss and upgrade popups and the build menu with the "bu" they send.
#include "Classes/UI/ScreenUI/ScreenVillage/BuildLossLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BuildMenuLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/VillageUpgradeLayer.h"
#include "Classes/net/KTServer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/TouchDispatcher.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenVillage/VillageTestKit.h"

namespace kt::test {
namespace {

using VillagePopupTest = VillageTest;

TEST_F(VillagePopupTest, TheLossPopupShowsBothIncomesAndClosesBeforeAskingForMessages) {
    BuildLossLayer* loss = BuildLossLayer::create();
    // Whole-number division rounds the reduced income down: 10 * 67 = 670, and 670 / 100 gives 6.
    loss->initWithValue(10, 10 * (100 - 33) / 100);
    hub->addGameLayerChild(loss);
    EXPECT_EQ(loss->getAllLabel()->getString(), "10");
    EXPECT_EQ(loss->getNowLabel()->getString(), "6");
    EXPECT_EQ(loss->getTextLabel()->getString(), tip(BuildLossLayer::kTextTip));
    engine::RefPtr<BuildLossLayer> keep(loss);
    // Starts as true, so the test also fails if no "ml" frame is ever sent.
    bool openWhenSent = true;
    // The tap runs as the frame goes out, which is the moment to see whether the popup is still on
    // the stage.
    KTServer::shared()->setFrameTap([&](const char* code, const TMOutputStream&) {
        if (std::string(code) == "ml") openWhenSent = loss->getParent() != nullptr;
    });
    loss->sure();
    // The tap refers to local variables of this test, so it is taken off the shared server before
    // they go away.
    KTServer::shared()->setFrameTap({});
    EXPECT_FALSE(openWhenSent);
    EXPECT_EQ(loss->getParent(), nullptr);
}

// Takes the id of the building, not its position as the detail helpers do, so the record must be
// set before the call.
VillageUpgradeLayer* upgradePopup(int buildId) {
    auto popup = engine::adopt(new VillageUpgradeLayer());
    popup->init();
    popup->initVillageUpgradeLayer(buildId);
    ScreenUI::existing()->addGameLayerChild(popup);
    return popup;
}

// The picture follows the level being bought, not the current one: a farm at level 2 shows the
// stage of level 3, and at level 3 that of level 4. The number of stages differs by type, so at
// level 19 the farm shows stage 4 and the tower stage 3.
TEST_F(VillagePopupTest, TheUpgradeIconTakesTheNextLevelsStage) {
    struct Case {
        int type, level;
        const char* icon;
    };
    for (const Case& c : {Case{92101, 2, "92101_1_icon.png"}, Case{92101, 3, "92101_2_icon.png"},
                          Case{92101, 19, "92101_4_icon.png"}, Case{92201, 19, "92201_3_icon.png"}}) {
        setBuildings({{1, c.type, c.level, 0}});
        EXPECT_EQ(upgradePopup(1)->getIconName(), c.icon);
    }
}

TEST_F(VillagePopupTest, AGoldPricedUpgradeChecksTheGoldThenSends) {
    setBuildings({{1, 92100, 2, 6}});
    VillageUpgradeLayer* popup = upgradePopup(1);
    EXPECT_FALSE(popup->paysSilver());
    EXPECT_EQ(popup->getPrice(), 50);
    EXPECT_EQ(popup->getTitleLabel()->getString(), "Level 3");
    // One gold short sends nothing, and exactly the price is enough. The same popup is used for
    // both, so the gold is read at the press and not when the popup opens.
    ReturnBaseData::instance()->setGold(49);
    popup->upgrade();
    EXPECT_TRUE(sent.codes().empty());
    ReturnBaseData::instance()->setGold(50);
    popup->upgrade();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bu"});
    // The frame holds the position, the early-unlock flag and the type. An upgrade sends 0 as its
    // type, where a new building sends its own.
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{6, 0, 0}));
}

TEST_F(VillagePopupTest, TheLevelLockShowsUnlessTheVipPrivilegeLiftsIt) {
    setBuildings({{1, 92101, 1, 0}});
    VillageUpgradeLayer* locked = upgradePopup(1);
    EXPECT_TRUE(locked->isLocked());
    EXPECT_NE(locked->getLock(), nullptr);
    EXPECT_NE(findByText(locked, "LV: 30"), nullptr);
    // A locked upgrade stops at an alert, and nothing is sent until that alert is answered.
    locked->upgrade();
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "222");
    // The privilege is granted after the first popup was made, so a second one is opened to see
    // its effect.
    ReturnBaseData::instance()->setvip_level(1);
    VillageUpgradeLayer* open = upgradePopup(1);
    EXPECT_FALSE(open->isLocked());
    EXPECT_EQ(open->getLock(), nullptr);
}

TEST_F(VillagePopupTest, ASuccessfulUpgradeClosesThePopupBeforeTheConstruction) {
    setBuildings({{1, 92100, 1, 2}});
    showMap();
    // The popup is removed while the message is being delivered, and the reference lets both the
    // probe and the last check still read it.
    engine::RefPtr<VillageUpgradeLayer> popup(upgradePopup(1));
    bool closedFirst = false;
    struct Probe : engine::Object {
        VillageUpgradeLayer* popup;
        bool* closed;
        // Notes whether the popup was already off the stage when the message got here.
        void on(engine::Object*) { *closed = popup->getParent() == nullptr; }
    };
    auto probe = engine::adopt(new Probe());
    probe->popup = popup;
    probe->closed = &closedFirst;
    // Registered after the popup: it hears 8 after the popup did.
    TMMessageManager::shared()->registerObserver(kt::msg::kBuildingReplaced, probe.get(), &Probe::on);
    // The object is the building's position, 2, written as a pointer value.
    TMMessageManager::shared()->postMessage(kt::msg::kBuildingReplaced, reinterpret_cast<engine::Object*>(intptr_t{2}));
    // The probe belongs to this test, so it is unregistered before it is released.
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBuildingReplaced, probe.get(), &Probe::on);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(popup->getParent(), nullptr);
}

// ---- build menu ---------------------------------------------------------------------------

BuildMenuLayer* buildMenu(int currentType, int tab = 0) {
    // A `currentType` of 0 stands for an empty site; otherwise it is the type being replaced. Tab
    // 0 is the one the menu opens with, so only another tab needs a press.
    auto menu = engine::adopt(new BuildMenuLayer());
    menu->init();
    menu->initMenu(currentType);
    if (tab != 0) menu->buttonDown(tab);
    ScreenUI::existing()->addScreenUiChild(menu);
    return menu;
}

// Returns null when the menu does not offer the type. Most callers use the result directly, so a
// missing cell there ends in a crash and not in a failed check.
BuildCell* cellOf(BuildMenuLayer* menu, int type) {
    for (BuildCell* c : menu->getCells()) {
        if (c->getType() == type) return c;
    }
    return nullptr;
}

TEST_F(VillagePopupTest, AnEmptySiteBuildsAnUnlockedTypeAtOnce) {
    // The menu is not told the position: the 5 in the frame comes from this shared value, so it is
    // set before building.
    ReturnBaseData::instance()->selectedBuildingPos = 5;
    BuildMenuLayer* menu = buildMenu(0);
    ASSERT_EQ(menu->getCells().size(), 2u);
    cellOf(menu, 92100)->build();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bu"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{5, 0, 92100}));
    EXPECT_EQ(alert(), nullptr);
}

// Whether the handler of `delegate` holds a touch.
bool holdsATouch(engine::TargetedTouchDelegate* delegate) {
    // Handlers marked as removed are skipped, and a delegate without a live handler holds nothing.
    for (const auto& h : engine::Director::shared()->getTouchDispatcher()->targetedHandlers()) {
        if (h->getDelegate() == delegate && !h->isRemoved()) return !h->claimedTouches().empty();
    }
    return false;
}

TEST_F(VillagePopupTest, TheListDoesNotKeepItsTouchesFromTheMenuBehindIt) {
    ReturnBaseData::instance()->selectedBuildingPos = 5;
    BuildMenuLayer* menu = buildMenu(0);
    stepFrames(1);
    MyScrollView* list = menu->getScrollView();
    ASSERT_NE(list, nullptr);
    // Were the list to swallow its touches, the menu behind it would never receive them.
    EXPECT_FALSE(list->getIsSwallowTouch());
    // Beside the cells, inside the list: both the list and the menu behind it hold the
    // touch, and the list follows the drag.
    const engine::Rect view = list->getRect();
    // Four points inside the left edge misses the cells, so no button takes the touch.
    const engine::Vec2 at(view.origin.x + 4, view.origin.y + view.size.height / 2);
    const float before = list->getContainer()->getPositionY();
    touchDown(at);
    EXPECT_TRUE(holdsATouch(list));
    EXPECT_TRUE(holdsATouch(menu));
    touchMove(at + engine::Vec2(0, 20));
    touchMove(at + engine::Vec2(0, 40));
    EXPECT_NE(list->getContainer()->getPositionY(), before);
    touchUp(at + engine::Vec2(0, 40));
    // The wait lets the list come to rest, and the drag must not have set off a build.
    stepSeconds(1);
    EXPECT_TRUE(sent.codes().empty());
    // The cells' buttons still take their taps.
    tapNode(cellOf(menu, 92100)->getButton());
    EXPECT_EQ(sent.codes(), std::vector<std::string>{"bu"});
}

TEST_F(VillagePopupTest, DraggingTheListUpBringsItsLowerCellsIntoView) {
    BuildMenuLayer* menu = buildMenu(0, 1);
    stepFrames(1);
    MyScrollView* list = menu->getScrollView();
    const std::vector<BuildCell*> cells = menu->getCells();
    ASSERT_EQ(cells.size(), 4u) << "four battle types, more than the list shows at once";
    const engine::Rect view = list->getClippingRect();
    // Without this the four rows would fit and there would be nothing to scroll.
    ASSERT_LT(view.size.height, 4 * BuildMenuLayer::kRowHeight);
    // A cell counts as shown when its centre lies inside the clipped area; part of it may still be
    // cut off.
    auto shown = [&](BuildCell* c) { return view.containsPoint(worldCenter(c)); };
    EXPECT_TRUE(shown(cells.front()));
    EXPECT_FALSE(shown(cells.back()));
    engine::Vec2 at(view.getMidX() + 100, view.origin.y + 20);
    touchDown(at);
    // Ten moves of 30 points drag the list 300 points up, in steps as a finger would.
    for (int i = 0; i < 10; ++i) {
        at.y += 30;
        touchMove(at);
    }
    touchUp(at);
    // The list may still be moving when the finger lifts, so the cells are checked after it has
    // had time to settle.
    stepSeconds(2);
    EXPECT_TRUE(shown(cells.back())) << "offset " << list->getContentOffset().y;
    EXPECT_FALSE(shown(cells.front()));
    EXPECT_TRUE(sent.codes().empty());
}

TEST_F(VillagePopupTest, ALockedTypeCostsItsEarlyGoldAndSendsTheFlagAfterConfirming) {
    ReturnBaseData::instance()->selectedBuildingPos = 5;
    BuildMenuLayer* menu = buildMenu(0);
    BuildCell* farm = cellOf(menu, 92101);
    EXPECT_TRUE(farm->isLocked());
    EXPECT_NE(findByText(farm, "Lv:30"), nullptr);
    // The early price is 80 gold; the next test shows 50 for the same type once it counts as
    // unlocked.
    EXPECT_EQ(textOf(findByName(farm, "price")), "80");
    farm->build();
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_NE(alert(), nullptr);
    // Button 1 declines and must send nothing. The same alert is then confirmed with 0, and the 1
    // in the middle of the frame marks the early unlock.
    alert()->pressedTag = 1;
    farm->AlertViewButtDown(alert());
    EXPECT_TRUE(sent.codes().empty());
    alert()->pressedTag = 0;
    farm->AlertViewButtDown(alert());
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bu"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{5, 1, 92101}));
}

TEST_F(VillagePopupTest, WithThePrivilegeALockedTypeIsAnOrdinaryGoldOne) {
    // Set before the menu is made, so the cells are built with the privilege in force.
    ReturnBaseData::instance()->setvip_level(1);
    ReturnBaseData::instance()->selectedBuildingPos = 3;
    BuildCell* farm = cellOf(buildMenu(0), 92101);
    EXPECT_FALSE(farm->isLocked());
    EXPECT_EQ(farm->getGoldPrice(), 50);
    farm->build();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bu"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{3, 0, 92101}));
}

// The type being replaced is missing from its own tab, which leaves one cell, while the battle tab
// keeps all four. A replacement waits for an answer even though the tower is not locked.
TEST_F(VillagePopupTest, AReplacementLeavesTheOwnTypeOutAndAsksFirst) {
    setBuildings({{1, 92100, 1, 2}});
    ReturnBaseData::instance()->selectedBuildingPos = 2;
    BuildMenuLayer* biz = buildMenu(92100);
    EXPECT_EQ(cellOf(biz, 92100), nullptr);
    EXPECT_EQ(biz->getCells().size(), 1u);
    BuildMenuLayer* battle = buildMenu(92100, 1);
    ASSERT_EQ(battle->getCells().size(), 4u);
    cellOf(battle, 92200)->build();
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_NE(findByText(alert(), "Replace Mill with Tower?"), nullptr);
}

TEST_F(VillagePopupTest, TheOwnedLimitComesBeforeTheLockAndThePrice) {
    // The player already owns a farm, is below its level and has no gold, so three refusals could
    // apply. The text found shows that the owned limit is checked first.
    setBuildings({{1, 92101, 1, 2}});
    ReturnBaseData::instance()->setGold(0);
    cellOf(buildMenu(0), 92101)->build();
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_NE(findByText(alert(), tip(51283)), nullptr);
}

TEST_F(VillagePopupTest, DuringTheTutorialTheMillIsBuiltWithoutAnyCheck) {
    TutorialManager::shared()->setTutStateForTests(33);
    // With the silver at 0, a silver check would have something to refuse, and the build must go
    // out all the same.
    ReturnBaseData::instance()->setSilver(0);
    ReturnBaseData::instance()->selectedBuildingPos = 4;
    BuildCell* mill = cellOf(buildMenu(0), 92100);
    EXPECT_EQ(mill->getButton()->getTutorialTag(), BuildCell::kTutorialTag);
    mill->build();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bu"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{4, 0, 92100}));
}

TEST_F(VillagePopupTest, ABuildReplyClosesTheMenu) {
    BuildMenuLayer* menu = buildMenu(0);
    engine::RefPtr<BuildMenuLayer> keep(menu);
    // The reply to an upgrade must leave the menu open; only the message of a finished build
    // closes it.
    TMMessageManager::shared()->postMessage(kt::msg::kBuildingUpgradeReplied);
    EXPECT_NE(menu->getParent(), nullptr);
    TMMessageManager::shared()->postMessage(kt::msg::kBuildingBuilt, reinterpret_cast<engine::Object*>(intptr_t{5}));
    stepFrames(1);
    EXPECT_EQ(menu->getParent(), nullptr);
}

}  // namespace
}  // namespace kt::test
