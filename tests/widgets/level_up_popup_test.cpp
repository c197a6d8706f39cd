/*
 * Opens the level-up popup over a running main game and checks what it shows, when a tap closes it
 * and what closing sets off. The fixture installs small static tables, then puts the tutorial at a
 * step where the popup pops in. Each test sets the player's level before the popup is created, and
 * adds it through the hub, which places it on the popup stack. The follow-up table closes the
 * popup at different levels and compares the screen, the messages, the tutorial step and the open
 * alerts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTLevelUpPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "tests/support/MessageLog.h"
#include "tests/support/TouchHelpers.h"
#include "tests/widgets/KitTest.h"

namespace {

class LevelUpPopupTest : public kt::test::RootLayerTest {
protected:
    void SetUp() override {
        RootLayerTest::SetUp();
        Json::Value users(Json::arrayValue);
        // Row i describes level i + 1, so level 2 reads row 1 and its old values come from row 0.
        // The 45 rows reach past level 40, the highest level the follow-up table opens.
        for (int i = 0; i < 45; ++i) {
            Json::Value row;
            row["maxEnergy"] = 100 + i;
            row["heroSlots"] = 3 + i;
            row["buildingSlots"] = 10 + i;
            users.append(row);
        }
        Json::Value buildings;
        buildings["92100"].append(Json::Value());
        buildings["92100"][0]["name"] = "Mine";
        buildings["92100"][0]["limit"] = 1;
        buildings["92100"][1]["limit"] = 2;
        // Each of the two buildings has an entry whose limit is 2, and both names are expected on
        // the plate at level 2.
        buildings["92200"][0]["name"] = "Farm";
        buildings["92200"][0]["limit"] = 2;
        Json::Value vip(Json::arrayValue);
        // Row i stands for VIP level i + 1. Reaching level 3 therefore matches VIP 1 and 2, level
        // 9 matches VIP 3, and level 2 matches none.
        for (int free : {3, 3, 9}) {
            Json::Value row;
            row["freeLevel"] = free;
            vip.append(row);
        }
        Json::Value config;
        // The follow-up table has a case at this same level, 33.
        config["itemtrain"]["openlevel"] = 33;
        Json::Value tips;
        tips["50256"] = "Gifts for level @1";
        tips["50718"] = "A third hero slot";
        installStatic({{"user", users}, {"building", buildings}, {"vip", vip}, {"config", config}, {"tip", tips}});
        ReturnBaseData::resetForTests();
        root->setGameState(GameLayer::kStateMainGame);
        stepFrames(1);
        hub = ScreenUI::existing();
        tut = TutorialManager::shared();
        tut->init();
        tut->_setupTutItems(Json::Value());
        tut->setTutStateForTests(109);  // past the tutorial: the popup pops in
    }
    void TearDown() override {
        // The tutorial manager is shared between tests, so it is set up afresh here to keep a step
        // forced by one test out of the next.
        tut->init();
        RootLayerTest::TearDown();
    }
    // The level goes into the player data first, so that the popup is created with the level
    // already reached.
    KTLevelUpPopup* open(int level) {
        ReturnBaseData::instance()->setLevel(level);
        KTLevelUpPopup* p = KTLevelUpPopup::create();
        hub->addGameLayerChild(p);
        return p;
    }
    // Collects the tags of alerts still open. Closed alerts can remain in the node tree, so they
    // are filtered out.
    std::vector<std::string> alertTags() {
        std::vector<std::string> out;
        for (MyAlertView* a : onRoot<MyAlertView>())
            if (!a->isClosed()) out.push_back(a->alertTag);
        return out;
    }

    ScreenUI* hub = nullptr;
    TutorialManager* tut = nullptr;
};

TEST_F(LevelUpPopupTest, ThePlateShowsTheOldAndTheNewLimitsAndTheUnlockedBuildings) {
    KTLevelUpPopup* p = open(2);
    engine::Sprite* plate = p->getPlate();
    std::vector<std::string> values;
    // The plate holds other labels too. Only its direct children at scale 1 are the old and new
    // limits, and the expected list depends on their order in the tree.
    for (engine::LabelTTF* l : kt::test::findAll<engine::LabelTTF>(plate))
        if (l->getParent() == plate && l->getScale() == 1) values.push_back(l->getString());
    // Rows of levels 1 and 2: energy, hero slots, building slots less four.
    EXPECT_EQ(values, (std::vector<std::string>{"100", "101", "3", "4", "6", "7"}));
    EXPECT_NE(kt::test::findByText(plate, "Mine"), nullptr);
    EXPECT_NE(kt::test::findByText(plate, "Farm"), nullptr);
    int marks = 0;
    for (engine::Sprite* s : kt::test::findAll<engine::Sprite>(plate)) marks += s->getPictureName() == "sj_mark.png";
    EXPECT_EQ(marks, 4);
    EXPECT_EQ(p->getBackground()->getTutorialTag(), KTLevelUpPopup::kBackgroundTutorialTag);
    EXPECT_EQ(kt::test::findByText(p, "obtain"), nullptr);
}

// At level 3 the table offers both VIP 1 and VIP 2. The player already has VIP 2, so the lower
// badge is left out and a single one remains.
TEST_F(LevelUpPopupTest, AFreeVipLevelShowsItsBadgeFromThePlayersVipLevelUp) {
    ReturnBaseData::instance()->setvip_level(2);
    KTLevelUpPopup* p = open(3);
    EXPECT_EQ(kt::test::findAllByText(p, "obtain").size(), 1u);
    EXPECT_NE(kt::test::findByText(p, "VIP:2"), nullptr);
    EXPECT_EQ(kt::test::findByText(p, "VIP:1"), nullptr);
}

TEST_F(LevelUpPopupTest, TableNumbersReadAsEveryStaticNumberIs) {
    // Reals truncate and values past the int range stop at its edge, as every number of the
    // static data reads; a building count at the int's low edge still shows its difference.
    Json::Value users(Json::arrayValue);
    Json::Value first;
    first["maxEnergy"] = 100.9;
    first["heroSlots"] = 3.5;
    first["buildingSlots"] = 10.2;
    users.append(first);
    Json::Value second;
    // 5000000000 is above the largest int, so the plate shows 2147483647 instead of a wrapped
    // number.
    second["maxEnergy"] = Json::UInt64(5000000000u);
    second["heroSlots"] = 4;
    second["buildingSlots"] = INT_MIN;
    users.append(second);
    Json::Value vip(Json::arrayValue);
    vip.append(Json::Value());
    vip[0]["freeLevel"] = 2.5;
    installStatic({{"user", users}, {"vip", vip}});
    KTLevelUpPopup* p = open(2);
    engine::Sprite* plate = p->getPlate();
    std::vector<std::string> values;
    for (engine::LabelTTF* l : kt::test::findAll<engine::LabelTTF>(plate))
        if (l->getParent() == plate && l->getScale() == 1) values.push_back(l->getString());
    // Building slots show the table value less four. INT_MIN less four is -2147483652, which is
    // outside int, so the subtraction has to be done in a wider type. The cut values give 10 - 4 =
    // 6 for the old level.
    EXPECT_EQ(values, (std::vector<std::string>{"100", "2147483647", "3", "4", "6", "-2147483652"}));
    // The free level 2.5 is cut to 2, which matches the level opened here.
    EXPECT_NE(kt::test::findByText(p, "VIP:1"), nullptr);
}

// The same tap is made twice, early in the pop-in and again half a second later. Only the second
// one takes the popup off the stack.
TEST_F(LevelUpPopupTest, ATapDuringThePopInDoesNothing) {
    KTLevelUpPopup* p = open(8);
    stepFrames(6);  // 0.1 s
    kt::test::tap(engine::Vec2(10, 10));
    EXPECT_TRUE(hub->getPopupStack()->containsObject(p));
    stepSeconds(0.5);
    kt::test::tap(engine::Vec2(10, 10));
    EXPECT_FALSE(hub->getPopupStack()->containsObject(p));
}

TEST_F(LevelUpPopupTest, InTheTutorialTheFirstTapClosesIt) {
    // At this tutorial step the popup does not wait for a pop-in, so one frame after opening a tap
    // already closes it.
    tut->setTutStateForTests(10);
    KTLevelUpPopup* p = open(8);
    stepFrames(1);
    kt::test::tap(engine::Vec2(10, 10));
    EXPECT_FALSE(hub->getPopupStack()->containsObject(p));
}

// What closing the popup at one level must lead to. The alerts are the tags expected to be open
// afterwards, in tree order.
struct FollowUp {
    int level;
    bool village;      // the main screen was closed
    bool announced;    // message 64
    int tutorialStep;  // -1: unchanged
    std::vector<std::string> alerts;
};
void PrintTo(const FollowUp& f, std::ostream* os) { *os << "level " << f.level; }

class LevelUpFollowUpTest : public LevelUpPopupTest, public ::testing::WithParamInterface<FollowUp> {};

TEST_P(LevelUpFollowUpTest, ClosingStartsWhatTheLevelOpens) {
    const FollowUp& f = GetParam();
    // The test holds its own reference, so the screen can still be asked for its parent after the
    // hub has dropped it.
    const engine::RefPtr<engine::Layer> screen(engine::Layer::create());
    hub->showScreen(screen.get());
    KTLevelUpPopup* p = open(f.level);
    // Lets the pop-in finish before closing.
    stepSeconds(0.5);
    // The log starts once the popup is open, so it covers just the messages sent by closing.
    kt::test::MessageLog log({kt::msg::kBackToVillage});
    p->onClose();
    stepFrames(2);
    EXPECT_EQ(screen->getParent() == nullptr, f.village);
    EXPECT_EQ(log.ids, f.announced ? std::vector<int>{kt::msg::kBackToVillage} : std::vector<int>{});
    EXPECT_EQ(tut->getTutState(), f.tutorialStep < 0 ? 109 : f.tutorialStep);
    EXPECT_EQ(alertTags(), f.alerts);
}

// Levels 4 to 15 in the first rows return to the village without moving the tutorial, while later
// ones also set a new step. Level 25 is the exception that closes the screen and moves the step
// but sends no message. Levels 5, 35 and 6 keep the screen and open an alert, and level 8 leads to
// none of these.
INSTANTIATE_TEST_SUITE_P(Levels, LevelUpFollowUpTest,
                         ::testing::Values(FollowUp{4, true, true, -1, {}}, FollowUp{7, true, true, -1, {}},
                                           FollowUp{10, true, true, -1, {}}, FollowUp{15, true, true, -1, {}},
                                           FollowUp{20, true, true, 110, {}}, FollowUp{33, true, true, 139, {}},
                                           FollowUp{25, true, false, 117, {}}, FollowUp{28, true, true, 122, {}},
                                           FollowUp{30, true, true, 130, {}}, FollowUp{40, true, true, 135, {}},
                                           FollowUp{5, false, false, -1, {"levelup_reward"}},
                                           FollowUp{35, false, false, -1, {"levelup_reward"}},
                                           FollowUp{6, false, false, -1, {"levelUp6"}},
                                           FollowUp{8, false, false, -1, {}}));

}  // namespace
