// The business and battle building details: their panels, texts, countdowns, the
// collections and bonus offers they send.
#include "Classes/UI/ScreenUI/ScreenVillage/BattleBuildDetailLayer.h"
#include "Classes/UI/ScreenUI/ScreenVillage/BizBuildDetailLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenVillage/VillageTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

using BuildingDetailTest = VillageTest;

// Builds the layer in the order it needs: init, then the building at `position`, then the stage.
// The record must already be set through setBuildings. The pointer returned is a plain one, so a
// test that looks at the layer after it closes has to take its own reference.
BizBuildDetailLayer* bizDetail(int position) {
    auto detail = engine::adopt(new BizBuildDetailLayer());
    detail->init();
    detail->initWithPosition(position);
    ScreenUI::existing()->addScreenUiChild(detail);
    return detail;
}

// Same steps as bizDetail, for the buildings that sell offers by mode.
BattleBuildDetailLayer* battleDetail(int position) {
    auto detail = engine::adopt(new BattleBuildDetailLayer());
    detail->init();
    detail->initWithPosition(position);
    ScreenUI::existing()->addScreenUiChild(detail);
    return detail;
}

// A period that is not a whole number of hours is rounded up for display, and a period of one hour
// reads "an hour" rather than "Every 1 hours". The two buildings mix both forms, so each half of
// the text is seen in each wording.
TEST_F(BuildingDetailTest, PeriodsRoundUpToHoursAndPickTheirTexts) {
    setBuildings({{1, 92100, 1, 0}, {2, 92101, 1, 1}});
    BizBuildDetailLayer* mill = bizDetail(0);
    EXPECT_EQ(mill->getIncomeHours(), 2);
    EXPECT_EQ(mill->getEffectHours(), 1);
    EXPECT_EQ(mill->getTextLabel()->getString(), "Every 2 hours: 1000 silver\n20 Energy an hour");
    BizBuildDetailLayer* farm = bizDetail(1);
    EXPECT_EQ(farm->getTextLabel()->getString(), "500 silver an hour\nEvery 2 hours: 15 Stamina");
    engine::Node* effect = findByName(farm->getPanels(), "effectPanel");
    EXPECT_NE(findByPicture(effect, "powerFont.png"), nullptr);
    EXPECT_NE(findByPicture(effect, "biz_tili_not_ready_to_get.png"), nullptr);
}

// Minutes and seconds are padded to two digits, while hours grow as needed, so 123 hours keep all
// three digits. Periods come in milliseconds: 5400000 is one and a half hours and gives 2, while
// exactly 3600000 stays 1.
TEST_F(BuildingDetailTest, CountdownsPrintEveryHourDigit) {
    EXPECT_EQ(BizBuildDetailLayer::clockText(0, 59, 59), "00:59:59");
    EXPECT_EQ(BizBuildDetailLayer::clockText(123, 4, 5), "123:04:05");
    EXPECT_EQ(BizBuildDetailLayer::periodHours(5400000), 2);
    EXPECT_EQ(BizBuildDetailLayer::periodHours(3600000), 1);
    setBuildings({{1, 92100, 1, 0, kNow - 5400, kNow - 1}});  // the item in 3599 s
    BizBuildDetailLayer* mill = bizDetail(0);
    EXPECT_NE(findByPicture(mill->getPanels(), "biz_ready_to_get.png"), nullptr);
    ASSERT_NE(mill->getEffectCountdown(), nullptr);
    // Only the last digit is left open, so anything from 00:59:50 to 00:59:59 passes.
    EXPECT_EQ(mill->getEffectCountdown()->getString().rfind("00:59:5", 0), 0u);
    EXPECT_EQ(mill->getIncomeCountdown(), nullptr);
}

// The last number of the record counts the immediate collections already made. At 3 the request
// ends in a refusal text; the next test uses 1 and gets an offer instead.
TEST_F(BuildingDetailTest, ImmediateCollectionsStopAtTheDailyLimitEvenWithGold) {
    setBuildings({{1, 92100, 1, 0, kNow, kNow, 0, 3}});
    bizDetail(0)->immediateGetIncome();
    EXPECT_TRUE(sent.codes().empty());
    ASSERT_NE(alert(), nullptr);
    EXPECT_NE(findByText(alert(), tip(50029)), nullptr);
}

TEST_F(BuildingDetailTest, AnImmediateCollectionIsOfferedForItsPrice) {
    setBuildings({{1, 92100, 1, 0, kNow, kNow, 0, 1}});
    BizBuildDetailLayer* mill = bizDetail(0);
    mill->immediateGetIncome();
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->alertTag, "1");
    // Button 0 confirms. The handler is called directly, in place of a press on the alert.
    alert()->pressedTag = 0;
    mill->AlertViewButtDown(alert());
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    // The frame carries the position and the kind of collection: 2 is the immediate one, while the
    // ring menu sends 0 for a ready income and 1 for an item.
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{0, 2}));
}

// The record has the same used-up count of 3 that is refused above. Step 51 passes over both the
// limit and the confirmation, so the frame goes out with no alert.
TEST_F(BuildingDetailTest, AtTutorialStepFiftyOneTheCollectionGoesAtOnce) {
    setBuildings({{1, 92100, 1, 0, kNow, kNow, 0, 3}});
    TutorialManager::shared()->setTutStateForTests(51);
    BizBuildDetailLayer* mill = bizDetail(0);
    EXPECT_NE(findByTutorialTag(mill, BizBuildDetailLayer::kTutorialTag), nullptr);
    mill->immediateGetIncome();
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(alert(), nullptr);
}

// The building's id, 7, differs from its position, 0, so the logged object proves that the message
// carries the id.
TEST_F(BuildingDetailTest, ASuccessfulCollectionTellsTheSlotAndCloses) {
    setBuildings({{7, 92100, 1, 0, kNow - 5400}});
    BizBuildDetailLayer* mill = bizDetail(0);
    // The layer leaves the stage during this test, and this reference keeps it alive for the last
    // check.
    engine::RefPtr<BizBuildDetailLayer> keep(mill);
    mill->getIncome();
    // Both messages are logged, so an item message sent by mistake for an income would show up
    // too.
    MessageLog log({kt::msg::kBizIncomeTaken, kt::msg::kBizEffectTaken});
    TMMessageManager::shared()->postMessage(kt::msg::kIncomeCollected);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kBizIncomeTaken});
    EXPECT_EQ(log.objects, std::vector<intptr_t>{7});
    stepFrames(1);
    EXPECT_EQ(mill->getParent(), nullptr);
}

TEST_F(BuildingDetailTest, OfferPercentagesTakeTheFirstNonZeroBaseWithoutItsSign) {
    struct Case {
        int type, mode;
        const char* text;
    };
    // Whole results print without decimals (15%) and others keep them (3.75%). Mode 7 is none of
    // the four offers and yields 0% instead of failing.
    for (const Case& c : {Case{92200, 1, "15%"}, Case{92201, 3, "3.75%"}, Case{92202, 4, "60%"}, Case{92203, 2, "0%"},
                          Case{92200, 7, "0%"}}) {
        EXPECT_EQ(BattleBuildDetailLayer::offerPercent(VillageMapBuild::levelRow(c.type, 1), c.mode), c.text)
            << c.type << " mode " << c.mode;
    }
}

// Counts the buttons of modes 1 to 4 that carry the pulse action. The comparison binds tighter
// than &&, so a missing button adds 0.
int pulsing(BattleBuildDetailLayer* d) {
    int n = 0;
    for (int mode = 1; mode <= 4; ++mode) {
        engine::Node* b = findByTag(d->getContent(), mode);
        n += b && b->getActionByTag(BattleBuildDetailLayer::kPulseTag) != nullptr;
    }
    return n;
}

TEST_F(BuildingDetailTest, TheButtonsLightUpToTheRunningMode) {
    // For these buildings the fifth value is the mode and the sixth its start: mode 3 begun just
    // now, mode 2 begun two hours ago and already over, and no mode at all.
    setBuildings({{1, 92200, 1, 0, 3, kNow}, {2, 92200, 1, 1, 2, kNow - 7200}, {3, 92200, 1, 2, 0, kNow - 7200}});
    BattleBuildDetailLayer* running = battleDetail(0);
    for (int mode = 1; mode <= 4; ++mode) {
        engine::Node* b = findByTag(running->getContent(), mode);
        // Modes 1 to 3 use the active picture and mode 4 the plain one, but only the running mode
        // 3 has the marker.
        EXPECT_NE(findByPicture(b, TMFormat("jzxl_btn_%d%s.png", mode, mode <= 3 ? "_active" : "")), nullptr);
        EXPECT_EQ(findByName(b, "marker") != nullptr, mode == 3);
    }
    EXPECT_EQ(pulsing(running), 0);
    ASSERT_NE(running->getCountdownLabel(), nullptr);

    // An expired mode loses its marker yet still shows a duration and does not pulse. Only the
    // building without a mode pulses on all four buttons.
    BattleBuildDetailLayer* expired = battleDetail(1);
    EXPECT_EQ(findByName(expired->getContent(), "marker"), nullptr);
    EXPECT_NE(findByName(expired->getContent(), "duration"), nullptr);
    EXPECT_EQ(pulsing(expired), 0);
    EXPECT_EQ(pulsing(battleDetail(2)), 4);
}

TEST_F(BuildingDetailTest, AnOfferIsPricedByModeAndCancellingSendsNothing) {
    setBuildings({{1, 92200, 1, 0, 0, kNow - 7200}});
    BattleBuildDetailLayer* tower = battleDetail(0);
    // The mode is taken from the tag of the button passed in, here 3.
    tower->upgradeEffect(findByTag(tower->getContent(), 3));
    EXPECT_EQ(tower->getPrice(), 10);
    ASSERT_NE(alert(), nullptr);
    // The percentage is the product in hundredths: 125 x 30 = 3750, shown as 37.5%.
    EXPECT_NE(findByText(alert(), "Attack +37.5% (37.5%)"), nullptr) << "125 x 30";
    alert()->pressedTag = 1;
    tower->AlertViewButtDown(alert());
    EXPECT_TRUE(sent.codes().empty());
    // Calling the handler directly leaves the alert in place, so the same one can be cancelled
    // first and confirmed afterwards.
    alert()->pressedTag = 0;
    tower->AlertViewButtDown(alert());
    ASSERT_EQ(sent.codes(), std::vector<std::string>{"bg"});
    EXPECT_EQ(args(sent.frames()[0]), (std::vector<int32_t>{0, 3}));
}

}  // namespace
}  // namespace kt::test
