// The shop replies through the dispatcher: the goods and bought flags of "xl" and the shop
// it brings to the top, the purchases ("xb", "uv"), the VIP shop ("2a", "2b", "2c") with
// its reward bundle, the sales ("hm", "im", "om"), and cut replies that change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/Mail/ReturnMessageData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnEquipOperationData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnTrainingData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "framework/KTMessages.h"
#include "tests/UI/ScreenUI/ScreenShop/ShopTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// Each test builds a server reply as a byte stream, hands it to reply() under its two-letter code,
// and then checks what the shared data objects, the player document from base(), the screen stack
// and the posted messages have become. The builders goods(), offers() and bundle() fix the field
// order of the longer bodies; shorter ones are written out in the tests. Where a reply does not
// say what it answers, the test sends the request first, since the handler has to take the good,
// offer or ids from there. The shop's data object is shared between tests, so SetUp clears the
// parts that most tests compare.
ReturnShopData* shop() { return ReturnShopData::shared(); }

// Every member has a default, so a test names just the fields its check depends on and the rest go
// out as 0 and "Good".
struct Good {
    int id = 0, type = 0, status = 0, sellType = 0, discount = 0, thing = 0, count = 0, price = 0;
    std::string name = "Good";
};

// The body is the number of goods, twelve fields for each good, and one string of bought flags
// after the last good. An empty list is therefore a 0 followed straight away by the flags.
Wire goods(const std::vector<Good>& list, const std::string& state) {
    Wire w;
    w.i32(static_cast<int32_t>(list.size()));
    for (const Good& g : list) {
        w.i32(0).i32(g.id).i32(g.type).str(g.name).str("desc");
        // The fixed 0 between status and sellType is the slot that shop_screen_test.cpp fills with
        // its discountStatus; here no good has a discount status.
        w.i32(g.status).i32(0).i32(g.sellType).i32(g.discount).i32(g.thing).i32(g.count).i32(g.price);
    }
    return w.str(state);
}

// After the two header numbers and the count come six numbers per offer: 0, index, count, price,
// isbuy and VIP level. Offer i gets index 47001 + i and price 10 * (i + 1), so the fourth offer
// costs 40. All start with isbuy 1, which means still for sale; a purchase turns it to 0.
Wire offers(int times, int refresh, int n) {
    Wire w;
    w.i32(times).i32(refresh).i32(n);
    for (int i = 0; i < n; ++i) w.i32(0).i32(47001 + i).i32(1).i32(10 * (i + 1)).i32(1).i32(0);
    return w;
}

// A bundle: silver gained and total, gold gained and total, cards (id, index), items, gems.
Wire bundle(int silverGained, int silver, int goldGained, int gold, std::vector<std::pair<int, int>> cards = {},
            std::vector<std::pair<int, int>> gems = {}) {
    Wire w;
    // Gained amounts and totals travel side by side: the totals go into the player document, while
    // the gained amounts decide the toasts.
    w.i32(0).i32(silverGained).i32(silver).i32(goldGained).i32(gold);
    w.i32(static_cast<int32_t>(cards.size()));
    for (auto [id, index] : cards) w.i32(0).i32(id).i32(index).i32(0);
    // The item count is written even though these bundles hold no items. Without it the gem count
    // would be read as the item count and everything after it would shift.
    w.i32(0);
    w.i32(static_cast<int32_t>(gems.size()));
    for (auto [id, index] : gems) w.i32(0).i32(id).i32(index);
    return w;
}

// Adds a clean shop document to the common shop fixture, plus a helper that reduces a goods list
// to its ids.
class ShopDataTest : public ShopTest {
protected:
    // ReturnShopData::shared() outlives a single test, so goods, flags and offers left by an
    // earlier one would otherwise show up here. The base SetUp runs first. The lists of the last
    // VIP bag are not reset; the test that reads them fills them itself.
    void SetUp() override {
        ShopTest::SetUp();
        shop()->goodsList = Json::Value(Json::arrayValue);
        shop()->shopState = Json::Value(Json::objectValue);
        shop()->vipShopInfo = Json::Value(Json::objectValue);
    }
    // Keeps the order of the list, so comparing the result checks order and content together.
    std::vector<int> goodIds(const Json::Value& list) const {
        std::vector<int> out;
        for (const Json::Value& g : list) out.push_back(g["id"].asInt());
        return out;
    }
};

TEST_F(ShopDataTest, GoodsArriveInOrderAndTheShopComesUpWhoeverSentIt) {
    KTLayer* other = engine::createAutoreleased<KTLayer>();
    // Another layer is on top when the reply arrives, so finding the shop there afterwards shows
    // that the reply itself raised it.
    hub->addScreenUiChild(other);
    stepFrames(1);
    reply(
        "xl", 0,
        goods(
            {{.id = 9, .type = 1, .status = 1, .sellType = 1, .discount = 100, .thing = 47001, .count = 1, .price = 20},
             {.id = 3,
              .type = 0,
              .status = 0,
              .sellType = 0,
              .discount = 50,
              .thing = 10101,
              .count = 1,
              .price = 400}},
            "0101"));
    EXPECT_EQ(goodIds(shop()->goodsList), (std::vector<int>{9, 3}));
    EXPECT_EQ(shop()->goodsList[0]["name"].asString(), "Good");
    EXPECT_EQ(shop()->goodsList[1]["discount"].asInt(), 50);
    EXPECT_EQ(shop()->shopState["state"].asString(), "0101");
    EXPECT_EQ(topScreenName(), "KTShopLayer");
    // Tabs 0 and 1 filter by type: good 3 has type 0 and good 9 has type 1. Good 9 also has status
    // 1, so it appears a second time in the hot tab.
    EXPECT_EQ(goodIds(shop()->returnTabItem(0)), (std::vector<int>{3}));
    EXPECT_EQ(goodIds(shop()->returnTabItem(1)), (std::vector<int>{9}));
    EXPECT_EQ(goodIds(shop()->returnTabItem(2)), (std::vector<int>{9})) << "the hot tab takes status 1 of any type";
    // The lookup goes by good id, not by position: 3 is found although the list has just two
    // entries, and the unknown id 4 gives null.
    ASSERT_NE(shop()->getShopItem(3), nullptr);
    EXPECT_EQ(shop()->getShopItem(4), nullptr);
}

TEST_F(ShopDataTest, AShopOnTopIsPoppedAndPushedAgain) {
    reply("xl", 0, goods({}, ""));
    stepFrames(1);
    ASSERT_EQ(topScreenName(), "KTShopLayer");
    // Counted once the first shop is up, so a second reply that pushed without popping would leave
    // the stack one higher.
    const unsigned before = hub->getScreenStack()->count();
    reply("xl", 0, goods({}, "1"));
    stepFrames(1);
    EXPECT_EQ(hub->getScreenStack()->count(), before) << "one shop on the stack";
    EXPECT_EQ(topScreenName(), "KTShopLayer");
    ASSERT_NE(KTShopLayer::existing(), nullptr);
    // The layer that existing() returns must be attached to the scene again after the pop, not a
    // detached leftover.
    EXPECT_NE(KTShopLayer::existing()->getParent(), nullptr);
}

TEST_F(ShopDataTest, NoGoodsEmptiesTheTabsButKeepsTheVipShop) {
    reply("xl", 0, goods({{.id = 1, .type = 0, .status = 1}}, "1"));
    // Goods and VIP offers are kept in separate documents. The empty "xl" that follows replaces
    // the goods and must leave these three offers and their 2 refresh times alone.
    reply("2a", 0, offers(2, 600, 3));
    reply("xl", 0, goods({}, ""));
    for (int tab : {0, 1, 2}) EXPECT_EQ(shop()->returnTabItem(tab).size(), 0u) << "tab " << tab;
    EXPECT_EQ(shop()->vipShopInfo["item"].size(), 3u);
    EXPECT_EQ(shop()->vipShopInfo["refresh_times"].asInt(), 2);
}

// A bag's flag is the character at position id - 65001, and it counts as bought when that
// character is '1'. In "10x1", 65001 and 65004 are bought, 65003 meets the 'x' and is not, 65005
// lies past the end and 65000 before the start. The two extreme ids check that the position is
// computed and bounded without trouble: INT32_MIN - 65001 does not fit in 32 bits.
TEST_F(ShopDataTest, VipBagBoughtFlags) {
    shop()->shopState["state"] = "10x1";
    const struct {
        int bag;
        bool bought;
    } rows[] = {{65001, true},  {65002, false}, {65003, false},     {65004, true},
                {65005, false}, {65000, false}, {INT32_MIN, false}, {INT32_MAX, false}};
    for (const auto& r : rows) EXPECT_EQ(shop()->isVipBagBought(r.bag), r.bought) << "bag " << r.bag;
}

TEST_F(ShopDataTest, PurchaseTakesTheTotalsAndNamesTheGoodItsRequestBought) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kShopGoodBought});
    // Both requests go out before any reply, because a reply to "xb" carries no good id. The ids
    // have to be remembered in sending order and used up one per reply, 11 and then 12.
    KTServerProtocol::sendProtocol_buyShopItem(11);
    KTServerProtocol::sendProtocol_buyShopItem(12);
    Wire first;
    // The gained amounts -999 and 12345 contradict the totals 7000 and 420 on purpose: a handler
    // that added gains instead of taking totals would fail the next checks.
    first.i32(0).i32(-999).i32(7000).i32(12345).i32(420);  // get_* say anything
    first.i32(1).i32(0).i32(501).i32(10101).i32(0);        // one card
    first.i32(0).i32(1).i32(0).i32(601).i32(43102);        // no items, one gem
    reply("xb", 0, first);
    EXPECT_EQ(base()["silver"].asInt(), 7000);
    EXPECT_EQ(base()["gold"].asInt(), 420);
    EXPECT_EQ(base()["cardListJson"]["501"]["card_index"].asInt(), 10101);
    EXPECT_EQ(base()["gemListJson"]["601"]["gem_index"].asInt(), 43102);
    EXPECT_EQ(shop()->buyingGoodId, 11) << "the first reply is the first request's";
    EXPECT_EQ(log.ids.back(), kt::msg::kShopGoodBought);
    // The second reply has three empty lists, yet it still has to move on to the next remembered
    // request.
    reply("xb", 0, Wire().i32(0).i32(0).i32(7000).i32(0).i32(400).i32(0).i32(0).i32(0));
    EXPECT_EQ(shop()->buyingGoodId, 12);
}

TEST_F(ShopDataTest, VipBagReplacesItsListsAndTheFlags) {
    MessageLog log({kt::msg::kVipBagBought});
    shop()->shopState["state"] = "00";
    Wire w;
    // Read in order: 0, gold total 77, no cards, one item (0, id 701, index 47001, count 3, 0), no
    // gems, then the new flags "10". Unlike "xb", this body has no silver fields.
    w.i32(0).i32(77).i32(0).i32(1).i32(0).i32(701).i32(47001).i32(3).i32(0).i32(0).str("10");
    reply("uv", 0, w);
    EXPECT_EQ(base()["gold"].asInt(), 77);
    ASSERT_EQ(shop()->vipBagItems.size(), 1u);
    EXPECT_EQ(shop()->vipBagItems[0]["props_count_added"].asInt(), 3);
    EXPECT_EQ(shop()->vipBagCards.size(), 0u);
    // The flags went from "00" to "10", so this holds only if the string in the reply replaced the
    // stored one.
    EXPECT_TRUE(shop()->isVipBagBought(65001));
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kVipBagBought}));
}

TEST_F(ShopDataTest, RerollAppliesGoldThenReadsTheList) {
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipShopRead, kt::msg::kVipShopRerolled});
    reply("2a", 0, offers(0, 300, 2));
    // A plain list reply announces itself with one message; the reroll below has a message of its
    // own, so screens can tell the two apart.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kVipShopRead}));
    log.ids.clear();
    // The body is the new gold total followed by a complete "2a" body, which is why offers() can
    // be reused behind the 111.
    reply("2b", 0, Wire().i32(111).raw(offers(1, 3600, 4).bytes));
    EXPECT_EQ(base()["gold"].asInt(), 111);
    EXPECT_EQ(shop()->vipShopInfo["refresh_times"].asInt(), 1);
    EXPECT_EQ(shop()->vipShopInfo["item"].size(), 4u);
    EXPECT_EQ(shop()->vipShopInfo["item"][3]["price"].asInt(), 40);
    ASSERT_FALSE(log.ids.empty());
    // The reroll message has to come last, when gold and list are both in place for whoever
    // listens. For the gold message just its presence is checked.
    EXPECT_EQ(log.ids.back(), kt::msg::kVipShopRerolled);
    EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), kt::msg::kPlayerValuesChanged), log.ids.end());
}

TEST_F(ShopDataTest, OfferBoughtMarksOnlyItsOwnOfferThenReadsTheBundle) {
    reply("2a", 0, offers(2, 300, 3));
    // The request is for offer 1, and buyingVipShopIndex is then moved to 2. The reply names no
    // offer, so marking the right one depends on the index kept with the request, not on this
    // shared field.
    KTServerProtocol::sendProtocol_2c(1);
    shop()->buyingVipShopIndex = 2;  // a screen moved on before the reply came
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kVipShopOfferBought});
    // The first 90 is the gold total that precedes the bundle, and the bundle repeats it as its
    // own total. The bundle gains no silver or gold, so the card 801 is what calls for a display.
    reply("2c", 0, Wire().i32(90).raw(bundle(0, 9000, 0, 90, {{801, 10104}}).bytes));
    const Json::Value& items = shop()->vipShopInfo["item"];
    EXPECT_EQ(items[0]["isbuy"].asInt(), 1);
    EXPECT_EQ(items[1]["isbuy"].asInt(), 0);
    EXPECT_EQ(items[2]["isbuy"].asInt(), 1);
    // A purchase must not touch the number of refreshes that came with the list.
    EXPECT_EQ(shop()->vipShopInfo["refresh_times"].asInt(), 2);
    EXPECT_EQ(base()["cardListJson"]["801"]["card_index"].asInt(), 10104);
    EXPECT_EQ(popups(), 1) << "the card's reward display";
    EXPECT_EQ(log.ids.back(), kt::msg::kVipShopOfferBought);
}

TEST_F(ShopDataTest, BundleToastsAndDisplay) {
    // One bundle and what it should put on screen: toasts after two frames, toasts 2.1 s later,
    // and the number of reward popups.
    struct Row {
        const char* name;
        Wire body;
        std::vector<std::string> atOnce;
        std::vector<std::string> later;  // 2.1 s on: the gold toast is gone by then
        int displays;
    };
    // The totals are the same in each row, 100 silver and 50 gold, so the outcome depends on gains
    // and lists alone. Gains of 0, -5 and -1 give no toast, 4 gold and 30 silver give one toast
    // each but no popup, and one gem gives a popup but no toast.
    const Row rows[] = {
        {"nothing gained", bundle(0, 100, 0, 50), {}, {}, 0},
        {"losses show nothing", bundle(-5, 100, -1, 50), {}, {}, 0},
        {"gold at once, silver 2 s later", bundle(30, 100, 4, 50), {"Gold +4"}, {"Silver +30"}, 0},
        {"a gem", bundle(0, 100, 0, 50, {}, {{901, 43101}}), {}, {}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Popups and notices of the previous row would be counted again by popups() and
        // shownToasts(), so both are removed and a frame is run before the next bundle.
        hub->removeAllGameLayerChildren();
        for (MyMessageNotice* n : onRoot<MyMessageNotice>()) n->removeFromParent();
        stepFrames(1);
        MessageLog log({kt::msg::kPlayerValuesChanged});
        engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(r.body.bytes));
        EXPECT_TRUE(ReturnMessageData::readRewardBundle(s.get(), false));
        EXPECT_EQ(base()["silver"].asInt(), 100);
        EXPECT_EQ(base()["gold"].asInt(), 50);
        EXPECT_FALSE(log.ids.empty()) << "message 6";
        stepFrames(2);
        EXPECT_EQ(shownToasts(), r.atOnce);
        // Silver waits 2 s, so 2.1 s is just late enough for its toast to be up.
        stepSeconds(2.1);
        EXPECT_EQ(shownToasts(), r.later);
        EXPECT_EQ(popups(), r.displays);
    }
}

TEST_F(ShopDataTest, BundleOfACardAndAStackedItemShowsWhatWasAdded) {
    // The player already holds 4 of item 300 and the bundle adds 3, so the stored count becomes 7
    // while the display must say 3.
    addItem(300, 47001, 4);
    Wire w;
    // The same layout as bundle(), written out because this one needs an item: no gains, totals 1
    // and 2, then one card, one item and no gems.
    w.i32(0).i32(0).i32(1).i32(0).i32(2);
    w.i32(1).i32(0).i32(802).i32(10101).i32(0);
    w.i32(1).i32(0).i32(300).i32(47001).i32(3).i32(0);
    w.i32(0);
    // A mail with is_read 1 is put in beforehand, so a handler that marked some mail on this path
    // would show as a changed value.
    ReturnMessageData::shared()->normalMessages = json(R"([{"id": 5, "is_read": 1}])");
    engine::RefPtr<TMInputStream> s(TMInputStream::createWithData(w.bytes));
    ReturnMessageData::shared()->onFetchAttachments(s.get());
    EXPECT_EQ(base()["propsListJson"]["300"]["props_count"].asInt(), 7);
    // The reply gives no level for the card, so the 1 is the level a newly gained card starts
    // with.
    EXPECT_EQ(base()["cardListJson"]["802"]["card_level"].asInt(), 1);
    EXPECT_EQ(ReturnMessageData::shared()->normalMessages[0]["is_read"].asInt(), 1) << "no mail is marked";
    ASSERT_EQ(popups(), 1);
    auto* display = dynamic_cast<KTRewardLayer*>(hub->getPopupStack()->objectAtIndex(0));
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->getRewards().size(), 2u);
    EXPECT_EQ(display->getRewards()[0].type, 2);
    // A reward carries the card's index 10101 rather than its own id 802, because the display
    // shows the kind of thing and not the single copy.
    EXPECT_EQ(display->getRewards()[0].id, 10101);
    EXPECT_EQ(display->getRewards()[1].count, 3) << "the count added, not the new total";
}

TEST_F(ShopDataTest, SalesTakeTheSilverTotalAndRemoveWhatTheServerNamed) {
    addCard(1, 10101);
    addCard(2, 10102);
    addPiece(3, 40101);
    // Gem 4 sits in piece 3, place 0. Selling that piece must free the gem instead of leaving it
    // tied to a piece that is gone.
    addGem(4, 43101, 3, 0);
    addGem(5, 43102);
    const struct {
        const char* code;
        int id;
        int message;
        const char* list;
    } rows[] = {{"hm", 1, kt::msg::kCardsSold, "cardListJson"},
                {"im", 3, kt::msg::kItemsSold, "propsListJson"},
                {"om", 5, kt::msg::kGemsSold, "gemListJson"}};
    // The total rises by 100 per row (9100, 9200, 9300), so a reply whose total was not taken
    // would leave the previous number behind.
    int silver = 9100;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        MessageLog log({kt::msg::kCardsSold, kt::msg::kItemsSold, kt::msg::kGemsSold});
        // No request is sent first: the ids to remove come from the reply, which is the silver
        // total, a count of 1 and the id.
        reply(r.code, 0, Wire().i32(silver).i32(1).i32(r.id));
        EXPECT_EQ(base()["silver"].asInt(), silver);
        EXPECT_TRUE(base()[r.list][std::to_string(r.id)].isNull());
        EXPECT_EQ(log.ids, (std::vector<int>{r.message}));
        silver += 100;
    }
    EXPECT_FALSE(base()["cardListJson"]["2"].isNull());
    EXPECT_EQ(base()["gemListJson"]["4"]["gem_itemid"].asInt(), -1) << "the piece sold gives its gem back";
}

TEST_F(ShopDataTest, DecompositionsTakeTheOrdersSilverAndWhatItNamed) {
    addCard(1, 10101);
    addPiece(20, 40102);
    addGem(30, 43101, 20, 2);
    addItem(300, 47001, 4);
    // The reply to a decomposition holds no silver, so the cost noted when it was ordered is taken
    // off: 9000 - 1500 = 7500, and later 7500 - 2000 = 5500.
    ReturnTrainingData::shared()->costSilver = 1500;
    KTServerProtocol::sendProtocol_ho({1});
    MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kCardsChanged, kt::msg::kEquipmentDecomposed});
    // The 0 says that there are no materials. The card to remove is not named either; it is the
    // one listed in the request.
    reply("ho", 0, Wire().i32(0));
    EXPECT_EQ(base()["silver"].asInt(), 7500);
    EXPECT_TRUE(base()["cardListJson"]["1"].isNull());
    EXPECT_EQ(popups(), 0) << "no materials, no display";
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kCardsChanged}));
    ReturnEquipOperationData::shared()->costSilver = 2000;
    KTServerProtocol::sendProtocol_io({20});
    log.ids.clear();
    // One material: 0, id 300, index 47001, count 2. These entries have no closing 0, unlike the
    // items of a bundle. The player held 4, so 6 remain.
    reply("io", 0, Wire().i32(1).i32(0).i32(300).i32(47001).i32(2));
    EXPECT_EQ(base()["silver"].asInt(), 5500);
    EXPECT_TRUE(base()["propsListJson"]["20"].isNull());
    // Gem 30 was in piece 20 at place 2. Both link fields go to -1 once the piece is gone,
    // otherwise it would still count as seated.
    EXPECT_EQ(base()["gemListJson"]["30"]["gem_itemid"].asInt(), -1);
    EXPECT_EQ(base()["gemListJson"]["30"]["gem_pos"].asInt(), -1);
    EXPECT_EQ(base()["propsListJson"]["300"]["props_count"].asInt(), 6) << "the material stacks";
    EXPECT_EQ(popups(), 1);
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kPlayerValuesChanged, kt::msg::kEquipmentDecomposed}));
    EXPECT_TRUE(ReturnEquipOperationData::shared()->chosenIds.empty());
}

TEST_F(ShopDataTest, CutAndRefusedRepliesChangeNothing) {
    // Goods and offers are filled first, because "unchanged" would prove little on empty
    // documents.
    reply("xl", 0, goods({{.id = 1, .type = 0}}, "1"));
    reply("2a", 0, offers(1, 300, 2));
    // With all screens closed, a shop raised by a broken or refused "xl" would show up in
    // topScreenName().
    hub->closeScreenChildrens();
    stepFrames(1);
    // Json::Value copies deeply, so these three snapshots do not follow later changes to the live
    // documents.
    const Json::Value before = base();
    const Json::Value goodsBefore = shop()->goodsList;
    const Json::Value vipBefore = shop()->vipShopInfo;
    // Rows with status 0 break off early, or announce INT32_MAX goods, or have -3 where a name
    // should begin. Rows with another status are refused, even where the body is complete, as in
    // "om" with 3. The "2b" row is the telling one: its gold total 5 is readable, but the list
    // behind it is cut, so the gold must not be applied either.
    const struct {
        const char* code;
        int status = 0;
        Wire body;
    } rows[] = {
        {"xl", 0, Wire().i32(2).i32(0).i32(5)},
        {"xl", 0, Wire().i32(INT32_MAX)},
        {"xl", 0, Wire().i32(1).i32(0).i32(5).i32(0).i32(-3)},
        {"xl", 1, goods({}, "")},
        {"xb", 0, Wire().i32(0).i32(1).i32(2)},
        {"uv", 0, Wire().i32(0)},
        {"2a", 0, Wire().i32(1).i32(2).i32(3).i32(0)},
        {"2b", 0, Wire().i32(5).i32(1)},
        {"2c", 0, Wire()},
        {"2c", 7, Wire().i32(5)},
        {"hm", 0, Wire()},
        {"om", 3, Wire().i32(1).i32(1).i32(5)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " " + hexDump(r.body.bytes));
        MessageLog log({kt::msg::kPlayerValuesChanged, kt::msg::kShopGoodBought, kt::msg::kVipBagBought,
                        kt::msg::kCardsSold, kt::msg::kItemsSold, kt::msg::kGemsSold, kt::msg::kVipShopRead,
                        kt::msg::kVipShopRerolled, kt::msg::kVipShopOfferBought});
        reply(r.code, r.status, r.body);
        stepFrames(1);
        EXPECT_EQ(base(), before);
        EXPECT_EQ(shop()->goodsList, goodsBefore);
        EXPECT_EQ(shop()->vipShopInfo, vipBefore);
        EXPECT_TRUE(log.ids.empty());
        EXPECT_EQ(topScreenName(), "") << "no shop came up";
        // Even a reply that was thrown away answers its request, so no wait may stay pending for
        // this code. Having no wait layer at all passes too.
        EXPECT_FALSE(WaitForNetwork::existing() && WaitForNetwork::existing()->isPending(r.code));
    }
}

}  // namespace
}  // namespace kt::test
