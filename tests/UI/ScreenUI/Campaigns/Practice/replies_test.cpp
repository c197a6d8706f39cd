// The practice maps' model: task ids and the readers of "1a", "1b", "1d", "1e", "1f" and
// "1g" through the dispatcher.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/Campaigns/Story/StoryTestKit.h"
#include "tests/support/BattleRecord.h"

namespace kt::test {
namespace {

// The readers treat this item index apart: a fight counts it under "xianshi" and leaves it out of
// the drop, while a sweep row lists it like other goods.
constexpr int kCurrency = ReturnPracticeTaskData::kPracticeCurrency;

// Adds builders for the replies' bytes. They nest: a fight is a map record, the battle's record
// and a reward bundle, so a change to one builder shifts the bytes of each test that uses it.
class Practice : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        // The model is shared between tests, so its tables and the chosen row are emptied here;
        // otherwise a test could pass on what an earlier one left behind.
        ReturnPracticeTaskData* p = model();
        p->practiceTaskData = Json::Value();
        p->practiceTaskBattleData = Json::Value();
        p->practiceTaskSweepData = Json::Value();
        p->practiceTaskShopData = Json::Value();
        p->currentType = 0;
        p->buyRowIndex = 0;
    }
    static ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
    // A map record: open, 5 runs, 2 used, run id, stage 4, two modes of three levels.
    static Wire& map(Wire& w, int open = 1, int stage = 4) {
        // After the stage comes the number of modes, 2, then for each mode a level count of 3 and
        // its values: 7, 0, 0 and 1, 0, 0. The closing 1 is read as "iscontinue".
        w.ints({0, open, 5, 2, 10101, stage, 2, 3, 7, 0, 0, 3, 1, 0, 0, 1});
        return w;
    }
    struct Thing {
        int id, index, count;
    };
    // A reward bundle: silver and gold gained and totals, cards (id, index), items, gems.
    static Wire& bundle(Wire& w, int silverGained, int silver, const std::vector<std::pair<int, int>>& cards,
                        const std::vector<Thing>& items, const std::vector<int>& gems = {}, int goldGained = 0) {
        // The silver total is given by the caller, while the gold total is worked out as 500 plus
        // the gain. The three lists that follow each start with their count, which is written even
        // when it is 0.
        w.ints({0, silverGained, silver, goldGained, 500 + goldGained});
        w.i32(static_cast<int32_t>(cards.size()));
        for (auto [id, index] : cards) w.ints({0, id, index, 1});
        w.i32(static_cast<int32_t>(items.size()));
        for (const Thing& t : items) w.ints({0, t.id, t.index, t.count, 0});
        w.i32(static_cast<int32_t>(gems.size()));
        // A gem's id is derived from its index, 9000 + g, so gems of different indexes never share
        // an id.
        for (int g : gems) w.ints({0, 9000 + g, g});
        return w;
    }
    static Bytes fight(const std::vector<std::pair<int, int>>& cards, const std::vector<Thing>& items) {
        Wire w;
        map(w);
        // 44 is the energy left after the fight. The bundle below gains 30 silver on the 5000
        // held, hence its total of 5030.
        w.ints({44, 1}).raw(recordBytes(quietBattle(1)));
        bundle(w, 30, 5030, cards, items);
        return w.bytes;
    }
    static const Json::Value& drop() { return ReturnWarsProcessData::shared()->battleJson["drop"]; }
};

TEST_F(Practice, TaskIdsJoinMapModeDifficultyAndStage) {
    // The id is (type + 1) * 10000 + mode * 1000 + (difficulty + 1) * 100 + stage. Type 2, mode 1,
    // difficulty 2, stage 7 gives 30000 + 1000 + 300 + 7 = 31307; mode is the one part taken from
    // zero without adding 1.
    struct Case {
        int type, mode, difficulty, stage, id;
    } cases[] = {{0, 0, 0, 1, 10101}, {0, 0, 0, 10, 10110}, {2, 1, 2, 7, 31307}};
    for (const Case& c : cases) EXPECT_EQ(ReturnPracticeTaskData::taskId(c.type, c.mode, c.difficulty, c.stage), c.id);
}

TEST_F(Practice, MapsReplyReplacesTheMaps) {
    MessageLog log({kt::msg::kPracticeMapsRead});
    Wire w;
    w.i32(2);
    map(w);
    map(w, 0, 1);
    dispatchReply("1a", 0, w.bytes);
    const Json::Value& maps = model()->practiceTaskData;
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]["currentlevel"].asInt(), 4);
    EXPECT_EQ(maps[0]["toplevel"][0][0].asInt(), 7);
    EXPECT_EQ(maps[0]["toplevel"][1][0].asInt(), 1);
    EXPECT_EQ(maps[0]["iscontinue"].asInt(), 1);
    // Reading past the end of the two maps yields 0 instead of failing, so a map the reply does
    // not name counts as closed.
    EXPECT_EQ(kt::json::intAt(kt::json::element(maps, 2), "isopen"), 0) << "the third map reads closed";
    Bytes cut = w.bytes;
    // Neither this cut reply nor the one with status 1 may touch the maps or post. The log below
    // still holds the one message of the good reply.
    cut.resize(cut.size() - 3);
    dispatchReply("1a", 0, cut);
    dispatchReply("1a", 1);
    EXPECT_EQ(model()->practiceTaskData.size(), 2u);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPracticeMapsRead});
}

TEST_F(Practice, FightDropKeepsCardsAndItemsWholeItemsFirst) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, int>> cards;
        std::vector<Thing> items;
        // Cards alone give 1, and any item other than the currency gives 2, with or without cards.
        // If the currency was all there was, no type is stored and 0 is read.
        int type;  // 0: none
        int first;
        int xianshi;
    } cases[] = {
        {"cards only", {{801, 10301}}, {}, 1, 10301, 0},
        {"items and cards: the items first", {{802, 10302}}, {{61, 40001, 2}}, 2, 40001, 0},
        {"the currency only: an empty drop", {}, {{62, kCurrency, 12}}, 0, 0, 12},
        {"the currency leaves no hole", {}, {{63, kCurrency, 5}, {64, 40001, 1}}, 2, 40001, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MessageLog log({kt::msg::kPracticeFought});
        dispatchReply("1b", 0, fight(c.cards, c.items));
        EXPECT_EQ(kt::json::intAt(drop(), "type"), c.type);
        EXPECT_EQ(kt::json::intAt(kt::json::element(kt::json::member(drop(), "items"), 0), "index"), c.first);
        // The currency is taken out of the list without leaving a gap. In the last case two items
        // less the currency leave one, and 40001 moves up to place 0.
        EXPECT_EQ(kt::json::size(kt::json::member(drop(), "items")),
                  static_cast<int>(c.cards.size() + c.items.size()) - (c.xianshi > 0 ? 1 : 0));
        EXPECT_EQ(kt::json::intAt(model()->practiceTaskBattleData, "xianshi"), c.xianshi);
        EXPECT_EQ(model()->battleSilverGained, 30);
        EXPECT_EQ(rec()->getEnergy(), 44);
        EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPracticeFought});
        // Closes what the fight opened and puts the silver back to 5000, so that the next case
        // again gains 30 towards a total of 5030.
        hub->removeAllGameLayerChildren();
        rec()->setSilver(5000);
    }
    EXPECT_EQ(rec()->getCardJson(2, 801)["card_index"].asInt(), 10301);
}

TEST_F(Practice, CutFightBundleTakesItsThingsBack) {
    Bytes cut = fight({{803, 10301}}, {{65, 40001, 2}});
    // Two bytes less break the gem count at the very end. The card and the item before it are
    // complete by then, yet neither may stay with the player.
    cut.resize(cut.size() - 2);
    dispatchReply("1b", 0, cut);
    EXPECT_TRUE(rec()->getCardJson(2, 803).isNull());
    EXPECT_EQ(rec()->getItemCount(40001), 0);
    EXPECT_EQ(rec()->getSilver(), 5000);
}

TEST_F(Practice, CutFightChangesNothingAndPlaysNothing) {
    const Bytes whole = fight({{804, 10301}}, {{66, 40001, 2}});
    ReturnWarsProcessData* store = ReturnWarsProcessData::shared();
    // A marker value: if a cut fight stored its replay data, this text would be gone.
    store->warsReplayMeta = Json::Value("the last fight");
    // Maps and record are kept as copies, not references, so the comparison is with the state
    // before the replies.
    const Json::Value maps = model()->practiceTaskData;
    const Json::Value record = rec()->readBaseDataJson();
    // Cut from the end: in the reward's gem count, its item, its card, its totals, and inside
    // the fight's record.
    for (size_t cutBy : {size_t{2}, size_t{10}, size_t{34}, size_t{60}, size_t{90}}) {
        SCOPED_TRACE(cutBy);
        MessageLog log({kt::msg::kPracticeFought});
        Bytes cut = whole;
        cut.resize(cut.size() - cutBy);
        dispatchReply("1b", 0, cut);
        EXPECT_EQ(rec()->readBaseDataJson(), record) << "the record as it was";
        EXPECT_EQ(rec()->getEnergy(), 50);
        EXPECT_EQ(store->warsReplayMeta, Json::Value("the last fight")) << "the last replay kept";
        EXPECT_EQ(hub->getPopupStack()->count(), 0u) << "no fight plays";
        EXPECT_EQ(model()->practiceTaskData, maps);
        EXPECT_TRUE(log.ids.empty());
    }
}

TEST_F(Practice, SweepRowsEndWithTheSilver) {
    MessageLog log({kt::msg::kPracticeSwept});
    Wire w;
    map(w, 1, 11);
    // These are the first stage swept, the energy left and the number of bundles that follow, one
    // per sweep.
    w.ints({1, 38, 3});
    bundle(w, 10, 5010, {{811, 10301}}, {{71, kCurrency, 3}});
    bundle(w, 0, 5010, {}, {}, {8101});
    bundle(w, 5, 5015, {}, {{72, 40001, 1}});
    dispatchReply("1d", 0, w.bytes);
    const Json::Value& rows = model()->practiceTaskSweepData;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].size(), 3u) << "card, currency, silver";
    EXPECT_EQ(rows[0][1]["index"].asInt(), kCurrency);
    // The silver entry closes every row, so its place depends on how many goods come before it:
    // place 2 in the first row, place 1 in the second.
    for (const Json::Value& row : rows) EXPECT_EQ(row[row.size() - 1]["index"].asInt(), 49108);
    EXPECT_EQ(rows[0][2]["count"].asInt(), 10);
    EXPECT_EQ(rows[1][1]["count"].asInt(), 0) << "a count of 0 is kept";
    EXPECT_EQ(rows[1][0]["index"].asInt(), 8101);
    EXPECT_EQ(model()->sweepStartStage, 1);
    EXPECT_EQ(rec()->getEnergy(), 38);
    EXPECT_EQ(model()->practiceTaskData[0]["currentlevel"].asInt(), 11);
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kPracticeSwept});

    Bytes cut = w.bytes;
    cut.resize(cut.size() - 4);
    // The good sweep left the energy at 38. Setting 50 first makes it visible if the cut reply,
    // which carries the same 38, were applied.
    rec()->setEnergy(50);
    dispatchReply("1d", 0, cut);
    EXPECT_EQ(rec()->getEnergy(), 50) << "a cut sweep changes nothing";
    EXPECT_EQ(model()->practiceTaskSweepData.size(), 3u);
}

TEST_F(Practice, ShopRepliesSetTheCurrencyAndTheRows) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kPracticeShopRead, kt::msg::kPracticeShopRefreshed,
                    kt::msg::kPracticeShopBought});
    Wire shop;
    // After the first value come the refresh time, 3600, and the number of rows, 2, each made of
    // five ints.
    shop.ints({2, 3600, 2, 0, 40001, 1, 30, 1, 0, 41001, 1, 90, 1});
    dispatchReply("1e", 0, shop.bytes);
    ASSERT_EQ(model()->practiceTaskShopData["item"].size(), 2u);
    EXPECT_EQ(model()->practiceTaskShopData["refresh_time"].asInt(), 3600);
    // "1f" is the currency held, 70, followed by the same body as "1e". With no entry for the
    // currency in the bag, none is created.
    dispatchReply("1f", 0, Wire().i32(70).raw(shop.bytes).bytes);
    EXPECT_EQ(rec()->getItemCount(kCurrency), 0) << "no currency entry in the bag to set";
    // The purchase reply does not say which row was bought, so the reader takes it from
    // buyRowIndex. It must be set before the reply; row 1 is then marked.
    model()->buyRowIndex = 1;
    Wire bought;
    bought.i32(40);
    bundle(bought, 0, 5000, {}, {{91, 41001, 1}});
    dispatchReply("1g", 0, bought.bytes);
    EXPECT_EQ(model()->practiceTaskShopData["item"][1]["isbuy"].asInt(), 0);
    EXPECT_NE(onPopups<KTRewardLayer>(), nullptr);
    // "1e" posts one message, "1f" two and "1g" three. In "1f" and "1g" the change of player
    // values comes before the shop's own message, so shop listeners find the new values in place.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPracticeShopRead, kt::msg::kPlayerValuesChanged,
                                         kt::msg::kPracticeShopRefreshed, kt::msg::kPlayerValuesChanged,
                                         kt::msg::kPlayerValuesChanged, kt::msg::kPracticeShopBought}))
        << "the bought bundle's totals post 6 as well";

    // Takes away the first purchase's reward display, which the last check would otherwise find.
    hub->removeAllGameLayerChildren();
    Wire nothing;
    nothing.i32(40);
    bundle(nothing, 0, 5000, {}, {}, {}, 0);
    dispatchReply("1g", 0, nothing.bytes);
    EXPECT_EQ(onPopups<KTRewardLayer>(), nullptr) << "no goods, no display";
}

}  // namespace
}  // namespace kt::test
