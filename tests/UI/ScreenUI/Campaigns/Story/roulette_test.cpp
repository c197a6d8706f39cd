// The reward roulette: where the wheel stops, what the stop shows, when the held
// level-up is posted, and the close.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Campaigns/Story/KTTaskRewardLayer.h"
#include "Classes/UI/ScreenUI/Coalition/ReturnCoalitionData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"

namespace kt::test {
namespace {

class Roulette : public StoryTest {
protected:
    // The reward is put in place before the layer is created, because create gets nothing but the
    // type. Type 0 uses the campaign's reward and any other type the coalition's, so a test must
    // pass the type it means.
    KTTaskRewardLayer* open(int dropType, const Json::Value& data = Json::Value(Json::objectValue), int type = 0) {
        Json::Value reward(Json::objectValue);
        reward["exp_get"] = 15;
        reward["silver_get"] = 25;
        reward["drop_type"] = dropType;
        reward["drop_data"] = data;
        if (type == 0) {
            task()->missionReward = reward;
        } else {
            ReturnCoalitionData::shared()->taskResult = reward;
        }
        KTTaskRewardLayer* r = KTTaskRewardLayer::create(type);
        hub->addGameLayerChild(r);
        return r;
    }
    void tapRoulette() { tap(engine::Vec2(win().width / 2, 20)); }
};

TEST_F(Roulette, WheelStopsOnTheQuarterOfItsDropType) {
    // Each angle is three full turns (1080) plus a quarter: 1170 adds 90, 1260 adds 180 and 1350
    // adds 270. The same drop can stop elsewhere for the other reward type: drop 0 ends at 1260
    // for type 0 and at 1080 for type 1.
    struct Case {
        int type, drop, angle;
    } cases[] = {{0, 0, 1260}, {0, 1, 1170}, {0, 4, 1170}, {0, 5, 1080}, {0, 7, 1350}, {0, 9, 1080},
                 {1, 0, 1080}, {1, 3, 1260}, {1, 6, 1260}, {1, 7, 1350}, {1, 2, 1170}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " drop " << c.drop);
        EXPECT_EQ(KTTaskRewardLayer::spinAngle(c.type, c.drop), c.angle);
    }
    KTTaskRewardLayer* r = open(7);
    // The wheel still turns at 0.5 seconds and has stopped by 1.1, so the tests step 1.1 to get
    // past the spin.
    stepSeconds(1.1);
    EXPECT_TRUE(r->isRollFinished());
    EXPECT_FLOAT_EQ(r->wheel()->getRotation(), 1350.f);
}

TEST_F(Roulette, LevelUpWaitsForTheDropDisplay) {
    Json::Value delta(Json::objectValue);
    delta["level"] = 11;
    // Raises the player from level 10 to 11 with the messages held back, as a mission reply does;
    // the roulette has to release them.
    rec()->updatePlayer(delta, true);
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kLevelUp, kt::msg::kRewardChainClosed});
    Json::Value card(Json::objectValue);
    card["card_type_id"] = 10301;
    card["cardAdded_count"] = 1;
    KTTaskRewardLayer* r = open(1, card);
    stepSeconds(0.5);
    EXPECT_TRUE(log.ids.empty()) << "nothing while the wheel turns";
    stepSeconds(0.6);
    ASSERT_NE(r->rewardDisplay(), nullptr);
    EXPECT_TRUE(r->isLevelUpHeld());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged}) << "6 at the stop, 34 held";
    // Closing the drop display is what lets the level-up go. The closed message has to come before
    // it, so the order in the log is part of the check.
    r->rewardDisplay()->onClose();
    stepFrames(2);
    EXPECT_EQ(log.ids,
              (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kRewardChainClosed, kt::msg::kLevelUp}));
}

TEST_F(Roulette, LevelUpWithoutADropComesAtTheStop) {
    Json::Value delta(Json::objectValue);
    delta["level"] = 11;
    rec()->updatePlayer(delta, true);
    MessageLog log({kt::msg::kLevelUp});
    KTTaskRewardLayer* r = open(0);
    stepSeconds(1.1);
    // With drop type 0 there is no display to wait for, so the stop itself releases the level-up.
    EXPECT_EQ(r->rewardDisplay(), nullptr);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kLevelUp});
}

TEST_F(Roulette, LeavingEarlyStillPostsTheHeldLevelUp) {
    Json::Value delta(Json::objectValue);
    delta["level"] = 11;
    rec()->updatePlayer(delta, true);
    MessageLog log({kt::msg::kLevelUp});
    Json::Value box(Json::objectValue);
    box["box_type"] = 1;
    open(3, box);
    // The wheel has stopped by now, but the box still holds the level-up back.
    stepSeconds(1.1);
    EXPECT_TRUE(log.ids.empty());
    // Removing the layer skips the normal close, so the held message has to be posted on the way
    // out or it would be lost.
    hub->removeAllGameLayerChildren();
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kLevelUp});
}

TEST_F(Roulette, OnlyATapAfterTheStopCloses) {
    MessageLog log({kt::msg::kMissionRewardClosed});
    KTTaskRewardLayer* r = open(0);
    stepFrames(2);
    // This tap comes while the wheel is turning and must change nothing: no message, and the layer
    // keeps its parent.
    tapRoulette();
    EXPECT_TRUE(log.ids.empty());
    EXPECT_NE(r->getParent(), nullptr);
    stepSeconds(1.1);
    tapRoulette();
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kMissionRewardClosed});
    EXPECT_EQ(onPopups<KTTaskRewardLayer>(), nullptr);
}

TEST_F(Roulette, CoalitionRewardHidesWhatItsDropTypeHides) {
    KTTaskRewardLayer* r = open(0, Json::Value(Json::objectValue), 1);
    stepSeconds(1.1);
    for (const char* name : {"title", "tip", "expNumber", "silver"}) {
        ASSERT_NE(r->getChildByName(name), nullptr) << name;
        EXPECT_FALSE(r->getChildByName(name)->isVisible()) << name;
    }
    // The first layer has to go before r is pointed at a second one with another drop type.
    hub->removeAllGameLayerChildren();
    r = open(7, Json::Value(Json::objectValue), 1);
    stepSeconds(1.1);
    EXPECT_TRUE(r->getChildByName("title")->isVisible());
    EXPECT_FALSE(r->getChildByName("tip")->isVisible());
    // With drop type 7 the silver stays in view and stands at the middle of the window.
    EXPECT_FLOAT_EQ(r->getChildByName("silver")->getPositionX(), win().width / 2);
}

}  // namespace
}  // namespace kt::test
