// The village codes through the dispatcher: "bu" and "bg" apply the amounts and the
// changed building, post what the village listens for and close their waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/WaitForNetwork.h"
#include "engine/FileUtils.h"
#include "framework/KTMessages.h"
#include "tests/support/EngineTest.h"
#include "tests/support/MessageLog.h"
#include "tests/support/NetHarness.h"

namespace kt::test {
namespace {

// Amounts then one building at a position.
Bytes buildingReply(int position, int level, int gold = 400) {
    // Sixty bytes in all: four amounts (16) with gold last, a building count of 1 (4), then ten
    // ints for the building (40), its level fourth and its position last. buildingReply(5, 2, 350)
    // ends the amounts with 350, puts level 2 after 92100 and closes with 5. The cut replies
    // further down slice at these offsets, so a change to the layout must move them too.
    return Wire().ints({11, 12, 300, gold}).i32(1).ints({0, 77, 92100, level, 0, 0, 0, 0, 0, position}).bytes;
}

// Starts each test from a record with gold 9 and a single level 1 building at position 2. Position
// 5 is therefore an empty site, where a reply adds a building, while a reply for position 2
// changes one that stands there.
class VillageRoutes : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ReturnBaseData::resetForTests();
        WaitForNetwork::closeAllNetwork();
        ReturnCommandData::installRoutes();
        // The root layer's login backdrop writes a demo village into the record: made first.
        GameLayer::instance();
        Json::Value& record = ReturnBaseData::instance()->getBaseDataJson();
        record["gold"] = 9;
        record["buildListNum"] = 1;
        record["buildListJson"] = Json::Value(Json::arrayValue);
        Json::Value& house = record["buildListJson"][0];
        house["build_id"] = 70;
        house["build_index"] = 92000;
        house["build_level"] = 1;
        house["build_pos"] = 2;
    }
    void TearDown() override {
        // Waits and the base record are reached through statics that outlive a test, so both are
        // cleared here as well as in SetUp.
        WaitForNetwork::closeAllNetwork();
        ReturnBaseData::resetForTests();
        EngineTest::TearDown();
    }
    static int gold() { return kt::json::intAt(ReturnBaseData::instance()->getBaseDataJson(), "gold"); }
    static int levelAt(int position) {
        return kt::json::intAt(ReturnBaseData::instance()->getBuildingValueByPosition(position), "build_level");
    }
};

TEST_F(VillageRoutes, BuildAtANewSitePostsNineThenTwoAndAnUpgradeEight) {
    MessageLog log({kt::msg::kBuildingUpgradeReplied, kt::msg::kBuildingReplaced, kt::msg::kBuildingBuilt,
                    kt::msg::kIncomeCollected});
    // The wait is registered first, so that the isPending check after the reply has something to
    // see closed. existing() may return null there, which counts as closed too.
    WaitForNetwork::addWaitForNetWork(0.2f, "bu");
    dispatchReply("bu", 0, buildingReply(5, 1));
    EXPECT_EQ(gold(), 400);
    EXPECT_EQ(levelAt(5), 1);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBuildingBuilt, kt::msg::kBuildingUpgradeReplied}));
    EXPECT_EQ(log.objects, (std::vector<intptr_t>{5, 0}));
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("bu"));

    // Position 5 now holds the level 1 building from the first reply, so this one replaces it. The
    // log is not cleared in between, which is why the list below repeats the first two ids.
    dispatchReply("bu", 0, buildingReply(5, 2, 350));
    EXPECT_EQ(levelAt(5), 2);
    EXPECT_EQ(gold(), 350);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBuildingBuilt, kt::msg::kBuildingUpgradeReplied,
                                         kt::msg::kBuildingReplaced, kt::msg::kBuildingUpgradeReplied}));
}

TEST_F(VillageRoutes, CollectionPostsThirtyAndNoBuildingMessage) {
    MessageLog log({kt::msg::kBuildingUpgradeReplied, kt::msg::kBuildingReplaced, kt::msg::kBuildingBuilt,
                    kt::msg::kIncomeCollected});
    WaitForNetwork::addWaitForNetWork(0.2f, "bg");
    // Position 2 is the house from SetUp, so level 1 becomes 3 and gold 9 becomes 400. The log
    // listens for the building messages as well, so a list holding one id proves that none of them
    // was posted.
    dispatchReply("bg", 0, buildingReply(2, 3));
    EXPECT_EQ(gold(), 400);
    EXPECT_EQ(levelAt(2), 3);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kIncomeCollected}));
    EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending("bg"));
}

TEST_F(VillageRoutes, FailuresAndCutRepliesChangeNothing) {
    MessageLog log({kt::msg::kBuildingUpgradeReplied, kt::msg::kBuildingReplaced, kt::msg::kBuildingBuilt,
                    kt::msg::kIncomeCollected});
    const Bytes whole = buildingReply(5, 1);
    // Byte 10 falls inside the third amount, dropping the last 4 bytes removes the position, and
    // 16 bytes end just before the building count. The last two carry all the amounts, yet gold
    // must stay 9: nothing is applied until the whole reply has been read.
    const std::vector<std::pair<std::string, Bytes>> replies = {
        {"amounts cut", Bytes(whole.begin(), whole.begin() + 10)},
        {"building cut", Bytes(whole.begin(), whole.end() - 4)},
        {"no building", Bytes(whole.begin(), whole.begin() + 16)},
    };
    for (const auto& [name, body] : replies) {
        SCOPED_TRACE(name);
        log.ids.clear();
        log.objects.clear();
        dispatchReply("bg", 0, body);
        dispatchReply("bu", 0, body);
        EXPECT_EQ(gold(), 9);
        EXPECT_EQ(levelAt(5), 0);
        EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBuildingUpgradeReplied}));
    }
    log.ids.clear();
    log.objects.clear();
    dispatchReply("bu", 17, whole);
    dispatchReply("bg", 17, whole);
    EXPECT_EQ(gold(), 9);
    // A refused "bu" still posts its reply message, with the result code 17 as the object where a
    // success carries 0. The "bg" sent after it adds nothing to the list.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kBuildingUpgradeReplied}));
    EXPECT_EQ(log.objects, (std::vector<intptr_t>{17}));
}

}  // namespace
}  // namespace kt::test
