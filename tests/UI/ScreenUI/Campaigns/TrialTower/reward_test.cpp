// The tower fight's reward popup: its cards and money, the double-reward badge, the grid
// cells, and the receive button that credits once and brings up a due buff choice.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/TrialTower/RewardBloodBattleGift.h"
#include "Classes/UI/ScreenUI/ReturnActivityData.h"
#include "Classes/widgets/PageOfCard.h"
#include "tests/UI/ScreenUI/Campaigns/TrialTower/TowerTestKit.h"

namespace kt::test {
namespace {

// Feeds the popup through two shared singletons: won() sets the battle's items and doubleRewards()
// the activity flags. Both must be called before open(), because the popup's cards and badge are
// checked as soon as it is up. The singletons outlive a test, so TearDown() empties them again.
class Reward : public TowerTest {
protected:
    void SetUp() override {
        TowerTest::SetUp();
        ReturnActivityData::shared()->activityFlags = Json::Value(Json::arrayValue);
    }
    void TearDown() override {
        ReturnActivityData::shared()->activityFlags = Json::Value(Json::arrayValue);
        ReturnWarsProcessData::shared()->battleJson = Json::Value();
        TowerTest::TearDown();
    }
    // Replaces the whole battle document, so nothing from an earlier win in the same test carries
    // over.
    static void won(const char* itemsJson) {
        Json::Value items;
        Json::Reader().parse(itemsJson, items);
        ReturnWarsProcessData::shared()->battleJson = Json::Value(Json::objectValue);
        ReturnWarsProcessData::shared()->battleJson["items"] = items;
    }
    // Builds six flags of which only index 5 can be set, so the badge depends on that one
    // position.
    static void doubleRewards(bool on) {
        Json::Value flags(Json::arrayValue);
        for (int i = 0; i < 6; ++i) flags.append(i == 5 && on ? 1 : 0);
        ReturnActivityData::shared()->activityFlags = flags;
    }
    // The returned pointer is borrowed: the hub's layer holds the popup, and a test that needs it
    // after removal must keep its own reference.
    RewardBloodBattleGift* open() {
        RewardBloodBattleGift* gift = RewardBloodBattleGift::create();
        hub->addGameLayerChild(gift);
        return gift;
    }
    // Counts entries in the map, not the quantities inside them.
    static int owned(const char* map) { return static_cast<int>(rec()->baseDataJson[map].size()); }
    static ReturnBaseData* rec() { return ReturnBaseData::instance(); }
};

TEST_F(Reward, AHeroShowsTwoWithTheBadgeOnlyWhileDoubleRewardsRun) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The old popup goes before the record is reset, since a popup leaving the layer can still
        // credit its rewards and would otherwise do so into the fresh record.
        hub->removeAllGameLayerChildren();
        ReturnBaseData::resetForTests();
        won(R"({"get_silver": 0, "get_gold": 0, "heros": [{"hero_id": 901, "hero_index": 10101, "hero_style": 1}]})");
        doubleRewards(on);
        RewardBloodBattleGift* gift = open();
        EXPECT_EQ(textOf(findByName(gift, "count")), on ? "x2" : "x1");
        EXPECT_EQ(findByName(gift, "double") != nullptr, on);
        EXPECT_EQ(textOf(findByName(gift, "get_silver")), "0");
        gift->receiveButtDown();
        EXPECT_EQ(owned("cardListJson"), 1) << "one card either way";
    }
}

TEST_F(Reward, ItemsShowTheirCountAndSeveralCardsTakeTheirCells) {
    won(R"({"get_silver": 120, "get_gold": 3, "props": [
        {"props_id": 801, "props_index": 40001, "props_count": 5},
        {"props_id": 802, "props_index": 40001, "props_count": 1},
        {"props_id": 803, "props_index": 41001, "props_count": 2}]})");
    RewardBloodBattleGift* gift = open();
    EXPECT_EQ(textOf(findByName(gift, "get_silver")), "120");
    PageOfCard* cards[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(cards[i] = dynamic_cast<PageOfCard*>(findByName(gift, "reward" + std::to_string(i))), nullptr);
    // With a width of 0 the expected sideways offsets would also be 0, and cards lying on top of
    // each other would pass.
    ASSERT_GT(cards[0]->getContentSize().width, 0);
    const float w = cards[0]->getContentSize().width, h = cards[0]->getContentSize().height;
    // Cells are column and row. Against the first card, the second sits one width to the right,
    // and the third two widths right and one height down; y grows upwards, hence the swapped
    // subtraction.
    const int cells[3][2] = {{1, 0}, {2, 0}, {3, 1}};
    for (int i = 1; i < 3; ++i) {
        EXPECT_FLOAT_EQ(cards[i]->getPositionX() - cards[0]->getPositionX(), (cells[i][0] - cells[0][0]) * w);
        EXPECT_FLOAT_EQ(cards[0]->getPositionY() - cards[i]->getPositionY(), (cells[i][1] - cells[0][1]) * h);
    }
    EXPECT_TRUE(findByText(gift, "x5"));
}

TEST_F(Reward, RewardsCountOnceAlsoWhenThePopupGoesWithoutItsButton) {
    won(R"({"heros": [{"hero_id": 901, "hero_index": 10101, "hero_style": 1}]})");
    open();
    hub->removeAllGameLayerChildren();
    stepFrames(2);
    EXPECT_EQ(owned("cardListJson"), 1);

    won(R"({"heros": [{"hero_id": 902, "hero_index": 10102, "hero_style": 1}]})");
    RewardBloodBattleGift* gift = open();
    // The extra reference keeps the popup alive through the button press and the frames after it,
    // so the count is taken while the object still exists.
    const engine::RefPtr<RewardBloodBattleGift> keep(gift);
    gift->receiveButtDown();
    stepFrames(2);
    EXPECT_EQ(owned("cardListJson"), 2) << "the second popup credits its own once";
}

TEST_F(Reward, ReceivingBringsUpTheBuffPageOnlyWhenABuffIsDue) {
    won(R"({"props": [{"props_id": 801, "props_index": 40001, "props_count": 1}]})");
    // The case with nothing due runs first on an empty stack, so the screen found later can only
    // come from the second press.
    tower()->hardTraining["current"]["buff_need_buying"] = 0;
    open()->receiveButtDown();
    EXPECT_EQ(hub->getScreenStack()->count(), 0u);
    tower()->hardTraining["current"]["buff_need_buying"] = 1;
    open()->receiveButtDown();
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->page, ScreenHardTraining::kBuffPage);
}

}  // namespace
}  // namespace kt::test
