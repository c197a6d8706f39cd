// The welfare offer: the day marks of "xa" with their sixteen kept flags, the goods of "xc"
// by tab, the discounted price, the discount shop's checks before a purchase, the purchase
// ("xd") and its row, and the window's days and notices.
#include <gtest/gtest.h>

#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliLayer.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "tests/UI/ScreenUI/DailyRewards/DailyTestKit.h"

namespace kt::test {
namespace {

class Welfare : public DailyTest {
protected:
    void SetUp() override {
        DailyTest::SetUp();
        // The clock is fixed so that shop end times can be written as plain numbers on either side
        // of 1000000. It follows the base set-up, which must not run after it and replace it.
        setServerNow(1000000);
    }
    // The limit lives in the static tables, so the edit takes effect once they are installed
    // again. A limit of 0 makes the card bag count as full.
    void setCardRoom(int room) {
        tables["config"]["cardMax"]["cardMaxNumber"] = room;
        installStatic(tables);
    }
    static ReturnFuliShopData* model() { return ReturnFuliShopData::shared(); }
};

struct GoodRow {
    int id = 0;
    const char* name = "";
    // The defaults describe a good that can be bought: one left, 100 silver at 70 %, so 70 to pay.
    // A sellType of 2 is paid in silver and 1 in gold.
    int discount = 70, thing = 47001, count = 1, left = 1, price = 100, sellType = 2;
};

// The order of the fields is the wire format: an integer, the id, two strings, then six integers.
// A field moved here would shift whatever the reader takes after it.
Wire& writeGood(Wire& w, const GoodRow& g) {
    w.ints({0, g.id}).str(g.name).str("desc");
    return w.ints({g.discount, g.thing, g.count, g.left, g.price, g.sellType});
}

// Two lists follow each other, both led by their count. Which tab shows a good is settled by its
// discount, not by the list it came in.
Bytes goodsReply(const std::vector<GoodRow>& first, const std::vector<GoodRow>& second) {
    Wire w;
    w.i32(static_cast<int32_t>(first.size()));
    for (const GoodRow& g : first) writeGood(w, g);
    w.i32(static_cast<int32_t>(second.size()));
    for (const GoodRow& g : second) writeGood(w, g);
    return w.bytes;
}

// The two end times stand behind the marks, so a reader that stops early or loses its place gets
// them wrong.
Bytes marksReply(const std::vector<int>& marks, int seventyEnd, int fiftyEnd) {
    Wire w;
    w.i32(static_cast<int32_t>(marks.size()));
    for (int m : marks) w.i32(m);
    return w.ints({seventyEnd, fiftyEnd}).bytes;
}

TEST_F(Welfare, TheDayMarksCountTheFirstWeekAndAllDaysAndKeepSixteenFlags) {
    std::vector<int> marks(14, 0);
    marks[1] = marks[4] = marks[8] = 1;  // days 2, 5 and 9
    dispatchReply("xa", 0, marksReply(marks, 111, 222));
    // The marks at indexes 1 and 4 fall in the first seven days and the one at 8 does not, which
    // gives 2 for the week and 3 in all.
    EXPECT_EQ(model()->firstWeekDays, 2);
    EXPECT_EQ(model()->topUpDays, 3);
    EXPECT_EQ(model()->seventyShopEnd, 111);
    EXPECT_EQ(model()->fiftyShopEnd, 222);
    EXPECT_EQ(model()->dayMarks[8], 1);
    // A complete reply opens the window. It is closed after each one so that the final check can
    // tell whether the cut replies opened another.
    hub->closeScreenChildrens();

    // Fewer marks leave the later flags as they were.
    dispatchReply("xa", 0, marksReply({0, 0, 0}, 0, 0));
    EXPECT_EQ(model()->dayMarks[1], 0);
    EXPECT_EQ(model()->dayMarks[8], 1);
    // The totals are counted from the reply alone. The flag for day 9 is still 1 from the earlier
    // reply, yet it adds nothing here.
    EXPECT_EQ(model()->topUpDays, 0);
    hub->closeScreenChildrens();

    // Marks past the sixteen flags still count, and write no flag.
    dispatchReply("xa", 0, marksReply(std::vector<int>(40, 1), 5, 6));
    EXPECT_EQ(model()->topUpDays, 40);
    EXPECT_EQ(model()->firstWeekDays, 7);
    // The end times follow all forty marks, so reading 6 here shows that the marks beyond the
    // flags were consumed and not just ignored.
    EXPECT_EQ(model()->fiftyShopEnd, 6);
    hub->closeScreenChildrens();

    // A cut reply or a count past the bytes left changes nothing.
    const Bytes reply = marksReply({1, 1}, 7, 8);
    // The reply is five integers, 20 bytes. A cut at 8 leaves the count and one of the two marks,
    // and 19 damages just the last end time; applying marks while reading would show up as a total
    // other than 40.
    for (size_t cut : {size_t{0}, size_t{8}, reply.size() - 1}) {
        dispatchReply("xa", 0, Bytes(reply.begin(), reply.begin() + static_cast<long>(cut)));
        EXPECT_EQ(model()->topUpDays, 40) << cut;
    }
    dispatchReply("xa", 0, Wire().ints({INT32_MAX, 1, 2, 3}).bytes);
    EXPECT_EQ(model()->topUpDays, 40);
    EXPECT_EQ(topName(hub), "none") << "no window from a cut reply";
}

TEST_F(Welfare, EachTabTakesItsDiscountsGoodsAndAShorterListLeavesNoneBehind) {
    model()->currentShop = 0;
    dispatchReply("xc", 0,
                  goodsReply({{.id = 1, .name = "A"}, {.id = 2, .name = "B"}, {.id = 9, .name = "odd", .discount = 60}},
                             {{.id = 3, .name = "C", .discount = 50}}));
    EXPECT_EQ(topName(hub), "KTFuliShopLayer");
    // Tab 0 collects the goods at 70 % and tab 1 those at 50 %, both in the order of the reply.
    const Json::Value seventy = model()->returnTabItem(0), fifty = model()->returnTabItem(1);
    ASSERT_EQ(seventy.size(), 2u);
    EXPECT_EQ(seventy[0]["name"].asString(), "A");
    EXPECT_EQ(seventy[1]["name"].asString(), "B");
    ASSERT_EQ(fifty.size(), 1u);
    EXPECT_EQ(fifty[0]["id"].asInt(), 3);
    EXPECT_TRUE(model()->getShopItem(7).isNull());
    EXPECT_EQ(model()->getShopItem(9)["discount"].asInt(), 60) << "kept, but shown in neither tab";

    // A new reply replaces the list as a whole, so goods it does not name are gone and not merged
    // with the old ones.
    dispatchReply("xc", 0, goodsReply({{.id = 2, .name = "B"}}, {}));
    EXPECT_EQ(model()->goods.size(), 1u);
    EXPECT_TRUE(model()->getShopItem(1).isNull()) << "no longer sold";
    // A cut reply keeps the list it had.
    const Bytes reply = goodsReply({{.id = 5, .name = "E"}}, {});
    // The three bytes lost belong to the count of the second list. The first list is complete by
    // then, and still good 5 must not replace good 2.
    dispatchReply("xc", 0, Bytes(reply.begin(), reply.end() - 3));
    EXPECT_EQ(model()->goods.size(), 1u);
    EXPECT_FALSE(model()->getShopItem(2).isNull());
}

TEST_F(Welfare, TheDiscountedPriceKeepsTheWholePart) {
    // The columns are price, discount and the amount paid, price * discount / 100 without its
    // fraction: 15 at 70 is 10.5 and costs 10, 999 at 50 is 499.5 and costs 499. A price of 1 at
    // 70 comes to 0.
    const int cases[][3] = {{15, 70, 10}, {100, 50, 50}, {1, 70, 0}, {999, 50, 499}};
    for (auto [price, discount, paid] : cases) {
        Json::Value good;
        good["price"] = price;
        good["discount"] = discount;
        EXPECT_EQ(KTFuliShopLayer::discountedPrice(good), paid) << price << " at " << discount;
    }
}

// The defaults pass all the checks, so a case names just what it changes. The 70 % shop asks for
// three days in the first week and the 50 % shop for five days in all, which the defaults meet
// exactly.
struct BuyCase {
    const char* label = "";
    GoodRow good{};
    int tab = 0;
    int seventyEnd = 2000000, fiftyEnd = 2000000;  // server time is 1000000
    int firstWeek = 3, topUps = 5;
    int silver = 10000, gold = 1000;
    int cardRoom = 100;
    const char* alert = "";  // the text of the alert opened, "" for none
    const char* tag = "";
    // True when the purchase has been sent by the end of the case; for a gold price that is after
    // the question has been confirmed.
    bool sends = false;
    bool notEnough = false;
};

class BuyTable : public Welfare, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTable, TheShopChecksBeforeItSends) {
    const BuyCase& c = GetParam();
    setCardRoom(c.cardRoom);
    ReturnBaseData::instance()->setSilver(c.silver);
    ReturnBaseData::instance()->setGold(c.gold);
    model()->firstWeekDays = c.firstWeek;
    model()->topUpDays = c.topUps;
    model()->seventyShopEnd = c.seventyEnd;
    model()->fiftyShopEnd = c.fiftyEnd;
    // The reply opens the shop on the tab held in currentShop, so this must be set before it is
    // dispatched.
    model()->currentShop = c.tab;
    GoodRow good = c.good;
    // The discount has to match the tab, or the good would not be listed there and would have no
    // button to find.
    good.discount = c.tab == 0 ? 70 : 50;
    dispatchReply("xc", 0,
                  goodsReply(c.tab == 0 ? std::vector<GoodRow>{good} : std::vector<GoodRow>{},
                             c.tab == 1 ? std::vector<GoodRow>{good} : std::vector<GoodRow>{}));
    KTFuliShopLayer* shop = KTFuliShopLayer::existing();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->currentTab, c.tab);
    sent.clear();
    TMButton* buy = shop->buyButtonOf(good.id);
    ASSERT_NE(buy, nullptr);
    // The handler is called directly, so a button greyed for lack of purchases still reaches the
    // checks.
    shop->onBuyGood(buy);
    MyAlertView* alert = openAlert();
    if (*c.alert) {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getMessages().front(), c.alert);
        EXPECT_EQ(alert->alertTag, c.tag);
        EXPECT_EQ(sent.count("xd"), 0u) << "nothing before the question is answered";
        // Just the question about a gold price is answered. The other alerts, the full bag among
        // them, are left standing and must send nothing.
        if (std::string(c.tag) == "buy") {
            stepFrames(30);
            ASSERT_NE(alert->getLabelledButton(), nullptr) << "the price is the button";
            tapNode(alert->getLabelledButton());
        }
    } else {
        EXPECT_EQ(alert, nullptr);
    }
    EXPECT_EQ(sent.count("xd"), c.sends ? 1u : 0u);
    if (c.sends) {
        EXPECT_EQ(argsOf("xd"), std::vector<int32_t>{good.id});
        EXPECT_EQ(model()->buyingGoodId, good.id);
    }
    // An existing layer counts as shown when it also has a parent; an instance that is not on the
    // screen does not.
    EXPECT_EQ(NotEnoughLayer::existing() != nullptr && NotEnoughLayer::existing()->getParent() != nullptr, c.notEnough);
}

// Limits are met from just beyond: 1000 silver at 70 % costs 700, so 699 is short, and an end of
// 999999 is one second past. An end of 0 means no closing time. Gold is checked after the
// question, so 9 gold against a price of 10 still opens it and then reports the shortage. The
// labels become test names, which is why they hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Decisions, BuyTable,
    ::testing::Values(
        BuyCase{.label = "silver_bought_at_once", .good = {.id = 4, .price = 1000}, .sends = true},
        BuyCase{.label = "no_purchases_left", .good = {.id = 4, .left = 0}, .alert = "None left"},
        BuyCase{.label = "seventy_closed", .good = {.id = 4}, .seventyEnd = 999999, .alert = "The 七 shop closed"},
        BuyCase{.label = "fifty_closed", .good = {.id = 4}, .tab = 1, .fiftyEnd = 5, .alert = "The 五 shop closed"},
        BuyCase{.label = "an_end_of_0_is_not_closed", .good = {.id = 4}, .seventyEnd = 0, .sends = true},
        BuyCase{.label = "first_week_short", .good = {.id = 4}, .firstWeek = 1, .alert = "2 days missing"},
        BuyCase{.label = "top_ups_short", .good = {.id = 4}, .tab = 1, .topUps = 4, .alert = "1 days missing"},
        BuyCase{.label = "gold_asks_first",
                .good = {.id = 4, .name = "Pack", .price = 15, .sellType = 1},
                .alert = "Buy Pack?",
                .tag = "buy",
                .sends = true},
        BuyCase{.label = "gold_checked_after_the_question",
                .good = {.id = 4, .name = "Pack", .price = 15, .sellType = 1},
                .gold = 9,
                .alert = "Buy Pack?",
                .tag = "buy",
                .notEnough = true},
        BuyCase{.label = "silver_short", .good = {.id = 4, .price = 1000}, .silver = 699, .notEnough = true},
        BuyCase{
            .label = "card_bag_full", .good = {.id = 4}, .cardRoom = 0, .alert = "Bag full.Clear it?", .tag = "50382"},
        BuyCase{.label = "good_13_ignores_the_bag", .good = {.id = 13}, .cardRoom = 0, .sends = true}),
    [](const ::testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.label); });

TEST_F(Welfare, APurchaseLowersItsGoodGreysItsButtonAndOtherShopsPurchasesLeaveItAlone) {
    model()->firstWeekDays = 3;
    model()->seventyShopEnd = 2000000;
    model()->currentShop = 0;
    ReturnBaseData::instance()->setSilver(1000);
    dispatchReply("xc", 0, goodsReply({{.id = 4, .left = 1, .price = 1000}, {.id = 5, .left = 2}}, {}));
    KTFuliShopLayer* shop = KTFuliShopLayer::existing();
    ASSERT_NE(shop, nullptr);
    stepFrames(1);
    // Another shop's purchase (message 47) changes no welfare row.
    model()->buyingGoodId = 5;
    TMMessageManager::shared()->postMessage(kt::msg::kShopGoodBought);
    EXPECT_EQ(textOf(shop->purchasesLeftLabels.at(5)), "2");

    tapNode(shop->buyButtonOf(4));
    ASSERT_EQ(argsOf("xd"), std::vector<int32_t>{4});
    Wire w;
    // The silver change, -700, is followed by the new balance, 300. The second group is an empty
    // hero list and an item list with one entry.
    w.ints({0, -700, 300, 0, 0});
    w.ints({0, 1, 0, 9901, 47001, 1, 0});
    dispatchReply("xd", 0, w.bytes);
    EXPECT_EQ(ReturnBaseData::instance()->getSilver(), 300);
    EXPECT_EQ(ReturnBaseData::instance()->getItemCount(47001), 1);
    // The reply does not say which good was bought; the row to lower is the one remembered in
    // buyingGoodId when the button was tapped.
    EXPECT_EQ(model()->getShopItem(4)["maxbuytimes"].asInt(), 0);
    EXPECT_EQ(model()->getShopItem(5)["maxbuytimes"].asInt(), 2);
    EXPECT_EQ(textOf(shop->purchasesLeftLabels.at(4)), "0");
    EXPECT_TRUE(shop->buyButtonOf(4)->isGrayScale());
    EXPECT_FALSE(shop->buyButtonOf(5)->isGrayScale());
    // A refused purchase changes nothing; a further tap explains.
    tapNode(shop->buyButtonOf(5));
    // The body is the same complete one as before, so the status alone keeps good 5 at two
    // purchases.
    dispatchReply("xd", 1, w.bytes);
    EXPECT_EQ(model()->getShopItem(5)["maxbuytimes"].asInt(), 2);
    shop->onBuyGood(shop->buyButtonOf(4));
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->getMessages().front(), "None left");
}

TEST_F(Welfare, SwitchingTabsRebuildsTheListWithTheOtherTabsGoods) {
    model()->currentShop = 0;
    dispatchReply("xc", 0, goodsReply({{.id = 1}, {.id = 2}}, {{.id = 3, .discount = 50}}));
    KTFuliShopLayer* shop = KTFuliShopLayer::existing();
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->buyButtonOf(1), nullptr);
    EXPECT_EQ(shop->goodsList->itemTotal, 2);
    EXPECT_EQ(findAll<engine::Node>(shop->goodsList).size() > 0, true);
    EXPECT_NE(findByPicture(shop->goodsList, "lxcz_qizhejiaobiao.png"), nullptr);
    // The rebuild must drop the old tab's buttons from the lookup as well as from the list;
    // otherwise buyButtonOf(1) would return a button whose row is gone.
    tapNode(shop->tabButtons[1]);
    EXPECT_EQ(shop->currentTab, 1);
    EXPECT_EQ(shop->goodsList->itemTotal, 1);
    EXPECT_EQ(shop->buyButtonOf(1), nullptr);
    EXPECT_NE(shop->buyButtonOf(3), nullptr);
    EXPECT_EQ(shop->heading->getPictureName(), "lxcz_wuzhe.png");
    EXPECT_NE(findByPicture(shop->goodsList, "lxcz_wuzhejiaobiao.png"), nullptr);
    EXPECT_EQ(findByPicture(shop->goodsList, "lxcz_qizhejiaobiao.png"), nullptr);
}

TEST_F(Welfare, TheWindowTicksTheToppedUpDaysAndTellsWhatEachShopStillNeeds) {
    std::vector<int> marks(14, 0);
    marks[0] = marks[7] = 1;  // days 1 and 8: one in the first week, two in all
    // The first shop closes one hour after the fixed server time and the second closed 1000
    // seconds before it, so a single reply covers both the running clock and the absent one.
    dispatchReply("xa", 0, marksReply(marks, 1000000 + 3600, 999000));
    ASSERT_EQ(topName(hub), "KTFuliLayer");
    auto* window = dynamic_cast<KTFuliLayer*>(hub->getScreenStack()->lastObject());
    ASSERT_EQ(window->getDays().size(), 14u);
    for (int d = 0; d < 14; ++d) {
        EXPECT_EQ(window->getDays()[d]->getTick() != nullptr, d == 0 || d == 7) << d;
    }
    // The 70 % shop misses two days of the first week; the 50 % shop three, and has closed.
    EXPECT_NE(findByText(window->seventyNotice, "Top up on"), nullptr);
    // One day of the first week is marked and three are needed, so 2 are missing. The other shop
    // counts both marks against five and misses 3.
    EXPECT_NE(findByText(window->seventyNotice, "2"), nullptr);
    EXPECT_NE(findByText(window->fiftyNotice, "3"), nullptr);
    EXPECT_NE(window->seventyClock, nullptr);
    // 3600 seconds are left, shown as hours, minutes and seconds.
    EXPECT_EQ(window->seventyClock->getString(), "01:00:00");
    EXPECT_EQ(window->fiftyClock, nullptr) << "a shop already closed shows no clock";

    tapNode(window->getSeventyEntrance());
    // An entrance records its shop and asks for the goods; the reply then opens the list on that
    // tab. The count of requests is not cleared in between, so the second entrance brings it to 2.
    EXPECT_EQ(model()->currentShop, 0);
    EXPECT_EQ(sent.count("xc"), 1u);
    // The 50 % entrance stands low on the placeholder layout, under the hub's bottom bar.
    window->fiveButtDown(window->getFiftyEntrance());
    EXPECT_EQ(model()->currentShop, 1);
    EXPECT_EQ(sent.count("xc"), 2u);
}

}  // namespace
}  // namespace kt::test
