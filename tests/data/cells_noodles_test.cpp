// The cells-culture list and result, removing a culture, and the noodle meal.
#include "Classes/data/KTJson.h"
#include "framework/KTMessages.h"
#include "tests/data/DataTestKit.h"

namespace kt::test {
namespace {

using CellsNoodlesTest = StaticDataTest;

// A culture is an int, its string id, five ints and three lists, each with its count in front.
// Both cultures send 0 as the first int yet get the ids 0 and 1, so the id is the position in the
// list. An empty list leaves its key out, and the entry with id 9 from before is replaced.
TEST_F(CellsNoodlesTest, CultureListWithAndWithoutRewardLists) {
    rec()->cellsCultureList = parseJson(R"([{"id": 9}])");
    Wire w;
    w.i32(2);
    w.i32(0).str("c-1").ints({5000, 7, 8, 3, 1}).i32(2).ints({10, 20}).i32(1).i32(5).i32(1).ints({0, 47108, 2});
    w.i32(0).str("c-2").ints({6000, 9, 1, 2, 0}).i32(0).i32(0).i32(0);
    TMInputStream* s = streamOf(w.bytes);
    rec()->getCellsCultureDataSuccess(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(rec()->cellsCultureList, parseJson(R"([
        {"id": 0, "indexId": "c-1", "endTime": 5000, "awardId": 7, "awardNum": 8, "maxTimes": 3, "curTimes": 1,
         "silver": [{"num": 10}, {"num": 20}], "gold": [{"num": 5}], "item": [{"index": 47108, "num": 2}]},
        {"id": 1, "indexId": "c-2", "endTime": 6000, "awardId": 9, "awardNum": 1, "maxTimes": 2, "curTimes": 0}])"));
}

TEST_F(CellsNoodlesTest, CultureListCutShortChangesNothing) {
    rec()->cellsCultureList = parseJson(R"([{"id": 0, "indexId": "old"}])");
    Wire w;
    // The first culture is complete and the second stops after two of its five ints. The old list
    // must survive whole, so even the complete culture may not be stored before everything has
    // been read.
    w.i32(2).i32(0).str("c-1").ints({5000, 7, 8, 3, 1}).ints({0, 0, 0}).i32(0).str("c-2").ints({6000, 9});
    EXPECT_FALSE(rec()->getCellsCultureDataSuccess(streamOf(w.bytes)));
    ASSERT_EQ(rec()->cellsCultureList.size(), 1u);
    EXPECT_EQ(kt::json::stringAt(rec()->cellsCultureList[0], "indexId"), "old");
}

TEST_F(CellsNoodlesTest, RemovingACultureKeepsTheOthersAndTheirIds) {
    rec()->cellsCultureList = parseJson(R"([{"id": 0}, {"id": 1}, {"id": 2}])");
    rec()->removeCellsCultureDataForIndex(0);
    EXPECT_EQ(rec()->cellsCultureList, parseJson(R"([{"id": 1}, {"id": 2}])"));
    // The argument is a position and not an id: two entries are left at positions 0 and 1, so 2 is
    // out of range although an entry with id 2 exists. Like -1, it is ignored.
    rec()->removeCellsCultureDataForIndex(2);
    rec()->removeCellsCultureDataForIndex(-1);
    EXPECT_EQ(rec()->cellsCultureList.size(), 2u);
}

// The reply names cards, items and gems by their own ids, but used-up items by index and amount.
// The sections must be written in this order, because the stream has no markers between them.
TEST_F(CellsNoodlesTest, CultureResultRemovesWhatItConsumed) {
    doc()["cardListJson"]["71"]["card_id"] = 71;
    doc()["cardListJson"]["72"]["card_id"] = 72;
    doc()["propsListJson"]["81"] =
        parseJson(R"({"props_id": 81, "props_index": 47109, "props_type": 4, "props_count": 1})");
    doc()["propsListJson"]["82"] =
        parseJson(R"({"props_id": 82, "props_index": 47108, "props_type": 4, "props_count": 5})");
    doc()["gemListJson"]["91"]["gem_id"] = 91;
    Wire w;
    w.i32(1).i32(71);                     // removed cards
    w.i32(1).i32(81);                     // removed items
    w.i32(1).ints({0, 47108, 7});         // 7 of item 47108 used: not below 0
    w.i32(1).i32(91);                     // removed gems
    w.ints({0, 0, 700, 0, 40, 0, 0, 0});  // the reward bundle: totals, no things
    TMInputStream* s = streamOf(w.bytes);
    rec()->cellsCultureSuccess(s);
    EXPECT_TRUE(s->checkIsSafeRead());
    EXPECT_EQ(doc()["cardListJson"].getMemberNames(), std::vector<std::string>{"72"});
    EXPECT_FALSE(doc()["propsListJson"].isMember("81"));
    // Five were owned and 7 are taken, so the count stops at 0 instead of reaching -2.
    EXPECT_EQ(rec()->getItemCount(47108), 0);
    EXPECT_FALSE(doc()["gemListJson"].isMember("91"));
    EXPECT_EQ(doc()["silver"].asInt(), 700) << "the bundle's totals";
}

TEST_F(CellsNoodlesTest, NoodleMealRestoresAndClosesTheMeal) {
    rec()->set_serverSeconds(40000);
    // Server time is the stored seconds plus the uptime since they were recorded. Recording them
    // at the current uptime makes it exactly 40000, the value expected below as the time of last
    // use.
    rec()->set_serverSecondsRecordTime(static_cast<int>(clock->uptime()));
    doc()["canEatLaMian"] = 1;
    EXPECT_TRUE(rec()->isCanEatLaMian());
    MessageLog log({kt::msg::kPlayerValuesChanged});
    Wire w;
    // The order is energy, its last recovery time, stamina, its last recovery time. The time of
    // the meal is not sent; it comes from the server clock.
    w.ints({55, 39000, 25, 39500});
    rec()->returnEatLamian(streamOf(w.bytes));
    EXPECT_EQ(rec()->getEnergy(), 55);
    EXPECT_EQ(kt::json::intAt(doc(), "energy_last_recovery_time"), 39000);
    EXPECT_EQ(rec()->getStamina(), 25);
    EXPECT_EQ(kt::json::intAt(doc(), "stamina_last_recovery_time"), 39500);
    EXPECT_EQ(rec()->getLastTimeUseSpecialRecovery(), 40000);
    EXPECT_FALSE(rec()->isCanEatLaMian());
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPlayerValuesChanged});

    // Cut short: the points stay.
    rec()->returnEatLamian(streamOf(Wire().ints({1, 2}).bytes));
    // Two of the four ints arrived. Energy stays 55 and does not become 1, so nothing may be
    // written until the whole reply has been read.
    EXPECT_EQ(rec()->getEnergy(), 55);
}

}  // namespace
}  // namespace kt::test
