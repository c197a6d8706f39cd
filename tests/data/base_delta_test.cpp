// Applying a delta of base values, as the box answer and other replies do.
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

using BaseDeltaTest = StaticDataTest;

// Feeds parsed JSON deltas to updatePlayer and checks both the stored values and the messages that
// follow. Some messages reach the log at once, while others wait in the manager's delayed list
// until it is flushed. The last tests also cover the VIP level worked out from recharge and player
// level.
TEST_F(BaseDeltaTest, KnownKeysAreStoredAndMessageSixPostedOnce) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose, kt::msg::kLevelUp});
    rec()->updatePlayer(parseJson(R"({"gold": 5, "silver": 6, "energy_recovery_item_used_today": 2,
                                      "unknown": 9})"),
                        false);
    EXPECT_EQ(rec()->getGold(), 5);
    EXPECT_EQ(rec()->getSilver(), 6);
    EXPECT_EQ(rec()->getItemUsedToday(1), 2);
    EXPECT_FALSE(rec()->baseDataJson.isMember("unknown"));
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});
    // An empty delta changes no value but still posts the message, so the log now holds it twice.
    rec()->updatePlayer(Json::Value(), false);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged}));
}

TEST_F(BaseDeltaTest, LevelRiseIsPostedThroughTheDelayedList) {
    auto* bus = TMMessageManager::shared();
    rec()->updatePlayer(parseJson(R"({"level": 5})"), false);  // first fill of an empty record
    EXPECT_FALSE(bus->isMessageDelayed(kt::msg::kLevelUp));
    // With true as the second argument the value message is held back together with the level-up.
    rec()->updatePlayer(parseJson(R"({"level": 6})"), true);
    EXPECT_TRUE(bus->isMessageDelayed(kt::msg::kLevelUp));
    EXPECT_TRUE(bus->isMessageDelayed(kt::msg::kPlayerValuesChanged));
    EXPECT_EQ(rec()->getLevel(), 6);
    bus->flushDelayedMessage();
}

TEST_F(BaseDeltaTest, VipLevelAboveWhatTheTableGivesPostsSeven) {
    rec()->setrmb_recharged(10);
    EXPECT_EQ(rec()->getVipLevel(), 1);
    // The log starts after the recharge is set, so it holds the delta's messages only. A recharge
    // of 10 gives level 1, so the 3 below counts as a rise.
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipLevelRose});
    rec()->updatePlayer(parseJson(R"({"vip_level": 3})"), false);
    EXPECT_EQ(log.ids,
              (std::vector<int>{kt::msg::kVipLevelRose, kt::msg::kPlayerValuesChanged, kt::msg::kPlayerValuesChanged}));
    EXPECT_EQ(rec()->getvip_level(), 3);
}

TEST_F(BaseDeltaTest, VipLevelFromRechargeOrFreeLevel) {
    EXPECT_EQ(rec()->getVipLevel(), 0);
    rec()->setLevel(30);
    EXPECT_EQ(rec()->getVipLevel(), 3);  // the third row grants a free level
    // Back at level 1 the free level no longer applies, and the recharge of 150 alone gives 2.
    rec()->setLevel(1);
    rec()->setrmb_recharged(150);
    EXPECT_EQ(rec()->getVipLevel(), 2);
}

}  // namespace
}  // namespace kt::test
