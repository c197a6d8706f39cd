// The shop's VIP tabs through the scene graph: which gift bags tab 3 lists for a VIP
// level, buying a bag (the level and gold checks, "uv", what it gave), the bag preview,
// and the VIP shop of tab 4 (its rows, buying an offer, the re-roll price, the reload).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopVipItemShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Clock.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenShop/BagTestKit.h"

namespace kt::test {
namespace {

// The VIP gift bags and the VIP shop are opened through the same shop layer, but they get their
// contents differently. The bag list is built from the player's VIP level and the flags in "xl",
// so openBags() sets the level first and then presses the tab. The VIP shop needs a "2a" reply
// after the press, which openVipShop() supplies. Purchases pass a level check and a gold check,
// and the tests read the outcome from the alert's tag, the requests in sent and the screen on top.
struct Offer {
    int index, count, price, isbuy, viplevel;
};

// Rerolls paid, seconds until the next reload and the number of offers come first, then six
// numbers per offer, the first of them a fixed 0.
Wire vipShop(int times, int seconds, const std::vector<Offer>& list) {
    Wire w;
    w.i32(times).i32(seconds).i32(static_cast<int32_t>(list.size()));
    for (const Offer& o : list) w.i32(0).i32(o.index).i32(o.count).i32(o.price).i32(o.isbuy).i32(o.viplevel);
    return w;
}

// isbuy 1 means for sale and 0 means sold. The second offer is sold already, and the third needs
// VIP 3, above the levels used here, so each reason for not selling has its own row.
const std::vector<Offer> kOffers = {
    {.index = 47001, .count = 3, .price = 50, .isbuy = 1, .viplevel = 1},
    {.index = 43101, .count = 1, .price = 80, .isbuy = 0, .viplevel = 1},
    {.index = 10101, .count = 1, .price = 90, .isbuy = 1, .viplevel = 3},
};

// Holds the three ways to open the shop and finds rows by the tag of their "buy" button, which on
// the bag tab is the bag's id.
class ShopVipTabsTest : public BagTest {
protected:
    // The shop's data object is shared, so offers and bag contents from earlier tests are dropped.
    // Each test starts at VIP 0 with 500 gold and changes what it needs.
    void SetUp() override {
        BagTest::SetUp();
        ReturnShopData* m = ReturnShopData::shared();
        m->vipShopInfo = Json::Value(Json::objectValue);
        m->vipBagItems = m->vipBagCards = m->vipBagGems = Json::Value(Json::arrayValue);
        doc()["vip_level"] = 0;
        doc()["gold"] = 500;
    }
    // No goods are sent, just the bought flags, because these tests never look at rows on the
    // goods tabs.
    KTShopLayer* openShop(const std::string& bought = "") {
        reply("xl", 0, Wire().i32(0).str(bought));
        stepFrames(2);
        return KTShopLayer::existing();
    }
    // The level is written before the tab is pressed, since the list is built from it at that
    // moment.
    KTShopLayer* openBags(int vip, const std::string& bought = "") {
        doc()["vip_level"] = vip;
        KTShopLayer* shop = openShop(bought);
        shop->onTabClick(shop->tabButtons[KTShopLayer::kVipBagTab]);
        return shop;
    }
    // The press sends the request, and the tab changes when the reply arrives. Without the reply
    // the shop would stay on its former tab.
    KTShopLayer* openVipShop(int times = 0, int seconds = 100, const std::vector<Offer>& list = kOffers) {
        KTShopLayer* shop = openShop();
        shop->onTabClick(shop->tabButtons[KTShopLayer::kVipShopTab]);
        reply("2a", 0, vipShop(times, seconds, list));
        stepFrames(1);
        return shop;
    }
    // Gives null both when the name is missing and when the node is not a button.
    static TMButton* named(engine::Node* row, const char* name) {
        return dynamic_cast<TMButton*>(findByName(row, name));
    }
    static std::vector<int> bagRows(KTShopLayer* shop) {
        std::vector<int> out;
        for (engine::Node* row : shop->cells) out.push_back(named(row, "buy")->getTag());
        return out;
    }
    static engine::Node* bagRow(KTShopLayer* shop, int id) {
        for (engine::Node* row : shop->cells)
            if (named(row, "buy")->getTag() == id) return row;
        return nullptr;
    }
    // Frames of one second each, the clock moving with them when there is one.
    static void tickSeconds(int n, engine::ManualClock* clock = nullptr) {
        // One frame of 1 s makes one tick of the countdown. The clock is advanced before the
        // frame, so code that asks for the time during the tick already sees the new second.
        for (int i = 0; i < n; ++i) {
            if (clock) clock->advance(1);
            engine::Director::shared()->runFrame(1.0f);
        }
    }
    void pressVipBuy(KTShopLayer* shop, int id) {
        // Calls the press handler directly instead of tapping, so a row scrolled out of view can
        // be used as well.
        shop->onBuyVipGood(named(bagRow(shop, id), "buy"));
        stepFrames(1);
    }
    KTShopVipItemShowLayer* preview() const {
        // A preview without a parent has been closed and is passed over, so null means that none
        // is open.
        for (KTShopVipItemShowLayer* p : onRoot<KTShopVipItemShowLayer>())
            if (p->getParent()) return p;
        return nullptr;
    }
};

TEST_F(ShopVipTabsTest, TheBagListReachesAFewLevelsUpAndGoesPastAnEmptyLastLevel) {
    // Bags 65001 and 65002 belong to level 1, 65003 to level 2, 65004 to level 3 and 65006 to
    // level 5. The reach depends on the player's level: VIP 0 sees up to 3, VIP 1 up to 2. VIP 2
    // should end at 4, but that level has no bag, so the list runs on to 5. In the last case 65004
    // is bought: level 3 adds no row but still exists, so the list ends there and 65006 stays out.
    const struct {
        const char* name;
        int vip;
        std::string bought;
        std::vector<int> rows;
    } cases[] = {
        {"VIP 0 reaches level 3", 0, "", {65001, 65002, 65003, 65004}},
        {"VIP 1 reaches level 2", 1, "", {65001, 65002, 65003}},
        {"VIP 2 reaches level 4, which has none, so level 5 too", 2, "", {65001, 65002, 65003, 65004, 65006}},
        {"bought bags vanish", 0, "1010", {65002, 65004}},
        {"a level all bought still ends the list", 0, "0001", {65001, 65002, 65003}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KTShopLayer* shop = openBags(c.vip, c.bought);
        EXPECT_EQ(bagRows(shop), c.rows);
        EXPECT_EQ(shop->listView->itemTotal, static_cast<int>(c.rows.size()));
        EXPECT_FALSE(shop->refreshBar->isVisible());
    }
}

TEST_F(ShopVipTabsTest, ABagRowShowsBothPricesAndTheIconNumberRestartsEachLevel) {
    // The flag "1" marks 65001 as bought and takes it off the list, which leaves 65002 as the
    // first row of level 1.
    KTShopLayer* shop = openBags(0, "1");
    engine::Node* row = bagRow(shop, 65002);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(findByName(row, "price")), "200");
    EXPECT_EQ(textOf(findByName(row, "paid")), "120");
    EXPECT_NE(findByPicture(findByName(row, "price"), "sc_hongxian.png"), nullptr);
    EXPECT_EQ(textOf(findByName(row, "vipNeeded")), "VIP 1");
    EXPECT_NE(findByPicture(named(row, "icon"), "vip_itemIcon1.png"), nullptr) << "the first unbought of level 1";
    // 65003 opens level 2, so its icon number starts at 1 again.
    EXPECT_NE(findByPicture(named(bagRow(shop, 65003), "icon"), "vip_itemIcon1.png"), nullptr);
    EXPECT_EQ(textOf(findByName(named(row, "icon"), "name")), "Iron Bag");
    KTShopLayer* fresh = openBags(0);
    // With nothing bought, 65001 takes number 1 and the same bag 65002 gets number 2. The number
    // follows the position among the unbought bags of a level, not the bag itself.
    EXPECT_NE(findByPicture(named(bagRow(fresh, 65002), "icon"), "vip_itemIcon2.png"), nullptr);
}

TEST_F(ShopVipTabsTest, ABagAboveThePlayersLevelLeadsToTopUpInsteadOfBuying) {
    KTShopLayer* shop = openBags(0);
    sent->clear();
    pressVipBuy(shop, 65003);
    // 65003 needs VIP 2 and the player has 0. The level is checked before the price, so this alert
    // appears although 500 gold is at hand.
    ASSERT_EQ(alertTag(), "50434");
    EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"Needs VIP 2"});
    answerAlert(true);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
    EXPECT_EQ(sent->count("uv"), 0u);
}

TEST_F(ShopVipTabsTest, AConfirmedBagIsBoughtForItsDiscountOnlyWithTheGold) {
    const struct {
        int gold;
        size_t requests;
        // The discounted price is 60, so 59 is the largest amount that must fail.
        bool notEnough;
    } rows[] = {{500, 1, false}, {59, 0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.gold);
        doc()["gold"] = r.gold;
        KTShopLayer* shop = openBags(2);
        sent->clear();
        pressVipBuy(shop, 65001);
        // The question comes in both rows, even with too little gold; the gold is compared after
        // the yes. Until then the price waits in pendingVipBagPrice.
        ASSERT_EQ(alertTag(), "50435");
        EXPECT_EQ(shop->pendingVipBagPrice, 60);
        EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"Buy this VIP 1 bag?"});
        answerAlert(true);
        EXPECT_EQ(sent->count("uv"), r.requests);
        if (r.requests) {
            EXPECT_EQ(onlyRequest("uv"), std::vector<int32_t>{65001});
        }
        EXPECT_EQ(NotEnoughLayer::existing() && NotEnoughLayer::existing()->getParent(), r.notEnough);
        // A popup left open, or a "uv" still waiting for its answer, would carry over into the
        // next row.
        if (NotEnoughLayer::existing()) NotEnoughLayer::existing()->removeFromParentAndCleanup(true);
        WaitForNetwork::closeAllNetwork();
    }
}

TEST_F(ShopVipTabsTest, TheBagBoughtVanishesAndWhatItGaveIsShownItemsFirst) {
    KTShopLayer* shop = openBags(2);
    Wire body;
    // The body starts with 0 and the gold total 440, then lists cards, items and gems, and ends
    // with the flags "1".
    body.i32(0).i32(440);
    body.i32(1).i32(0).i32(801).i32(10101).i32(0);         // a hero card
    body.i32(1).i32(0).i32(802).i32(47001).i32(2).i32(0);  // two hero packs
    body.i32(1).i32(0).i32(803).i32(43101);                // a gem
    reply("uv", 0, body.str("1"));
    stepFrames(1);
    // The flag removes 65001 without a new press of the tab; the other four are the rest of the
    // VIP 2 list.
    EXPECT_EQ(bagRows(shop), (std::vector<int>{65002, 65003, 65004, 65006}));
    EXPECT_EQ(base()["gold"].asInt(), 440);
    ASSERT_EQ(popups(), 1);
    auto* display = dynamic_cast<KTRewardLayer*>(hub->getPopupStack()->objectAtIndex(0));
    ASSERT_NE(display, nullptr);
    // The lists arrive as cards, items, gems but are shown as items, cards, gems: type 4, then 2,
    // then 9. A bundle read from mail shows its card before its item, so the two orders must not
    // be merged.
    EXPECT_EQ(display->getRewards(), (std::vector<KTReward>{{4, 47001, 2, 0}, {2, 10101, 1, 0}, {9, 43101, 1, 0}}));
}

TEST_F(ShopVipTabsTest, ARisingVipLevelGrowsTheBagListAtOnce) {
    KTShopLayer* shop = openBags(1);
    EXPECT_EQ(bagRows(shop).size(), 3u);
    doc()["vip_level"] = 2;
    TMMessageManager::shared()->postMessage(kt::msg::kVipLevelRose);
    // No frame is run between the message and this check, so the list has to be rebuilt while the
    // message is handled.
    EXPECT_EQ(bagRows(shop).size(), 5u);
    // The same message on a goods tab must leave that tab alone, otherwise the player would be
    // thrown onto the bags.
    shop->onTabClick(shop->tabButtons[0]);
    doc()["vip_level"] = 0;
    TMMessageManager::shared()->postMessage(kt::msg::kVipLevelRose);
    EXPECT_EQ(shop->currentTab, 0) << "another tab is not redrawn as bags";
}

TEST_F(ShopVipTabsTest, ThePreviewListsTheThingsFromTheThirdListOn) {
    KTShopLayer* shop = openBags(0);
    shop->showVipItem(named(bagRow(shop, 65001), "icon"));
    stepFrames(1);
    KTShopVipItemShowLayer* p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(popups(), 1);
    // The bag's things come in several lists, and the first two are left out of the preview.
    ASSERT_EQ(p->rows.size(), 5u) << "47001 x9 of the first list is not shown";
    const float top = p->listView->getViewSize().height;
    for (size_t k = 0; k < p->rows.size(); ++k) {
        SCOPED_TRACE(k);
        // Each row takes 100 and is placed by its lower edge, so row 0 sits at top - 100 and row 4
        // at top - 500.
        EXPECT_FLOAT_EQ(p->rows[k]->getPositionY(), top - 100.f * static_cast<float>(k + 1));
    }
    EXPECT_EQ(textOf(findByName(p->rows[0], "count")->getChildren()[0]), "2");
    EXPECT_EQ(findByName(p->rows[0], "gemLevel"), nullptr);
    ASSERT_NE(findByName(p->rows[4], "gemLevel"), nullptr) << "43103 is a gem";
    EXPECT_EQ(textOf(findByName(p->rows[4], "gemLevel")->getChildren()[0]), "3");
    EXPECT_FLOAT_EQ(findByName(p->rows[1], "name")->getScaleX(), 1.f) << "Red Chip fits";
    engine::Node* longName = findByName(p->rows[3], "name");
    EXPECT_EQ(textOf(longName), "Guest Star");
    // A name that is too wide is squeezed horizontally until it fills 90 percent of its parent's
    // width; a name that fits keeps scale 1, as checked for "Red Chip".
    EXPECT_NEAR(longName->getContentSize().width * longName->getScaleX(),
                0.9f * longName->getParent()->getContentSize().width, 1e-3);
    // The first preview is still open here, so the newest one has to be taken with back() rather
    // than through preview().
    shop->showVipItem(named(bagRow(shop, 65002), "icon"));
    stepFrames(1);
    EXPECT_TRUE(onRoot<KTShopVipItemShowLayer>().back()->rows.empty()) << "a bag of two lists shows nothing";
}

TEST_F(ShopVipTabsTest, BuyingFromThePreviewAsksAgainAfterACancelAndClosesOnTheAnswer) {
    KTShopLayer* shop = openBags(1);
    shop->showVipItem(named(bagRow(shop, 65001), "icon"));
    stepFrames(1);
    KTShopVipItemShowLayer* p = preview();
    ASSERT_NE(p, nullptr);
    sent->clear();
    tapNode(p->buyButton);
    stepFrames(1);
    ASSERT_EQ(alertTag(), "50435");
    answerAlert(false);
    EXPECT_EQ(preview(), p) << "cancelled: the preview stays";
    // The button must work a second time after a cancel, so nothing from the first press may keep
    // blocking it.
    tapNode(p->buyButton);
    stepFrames(1);
    ASSERT_EQ(alertTag(), "50435");
    answerAlert(true);
    stepFrames(1);
    EXPECT_EQ(onlyRequest("uv"), std::vector<int32_t>{65001});
    EXPECT_EQ(preview(), nullptr);

    // 65003 needs VIP 2 and the player has 1, so the preview's button takes the top-up path. The
    // preview has to close there too, or it would cover the top-up screen.
    shop->showVipItem(named(bagRow(shop, 65003), "icon"));
    stepFrames(1);
    tapNode(preview()->buyButton);
    stepFrames(1);
    ASSERT_EQ(alertTag(), "50434");
    answerAlert(true);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
    EXPECT_EQ(preview(), nullptr);
}

TEST_F(ShopVipTabsTest, TheVipShopShowsItsOffersAfterItsListComes) {
    KTShopLayer* shop = openVipShop();
    EXPECT_EQ(shop->currentTab, KTShopLayer::kVipShopTab);
    EXPECT_TRUE(shop->refreshBar->isVisible());
    EXPECT_EQ(textOf(findByName(shop->refreshBar, "refreshTime")), "9:00 21:00");
    ASSERT_EQ(shop->cells.size(), 3u);
    EXPECT_EQ(textOf(findByName(shop->cells[0], "price")), "50");
    EXPECT_EQ(textOf(findByName(shop->cells[0], "desc")), "Opens to a hero");
    EXPECT_EQ(textOf(findByName(shop->cells[2], "vipNeeded")), "VIP 3");
    // A sold offer keeps its row, but its button is grey and takes no touches. This differs from a
    // bought bag, which leaves the list.
    TMButton* sold = named(shop->cells[1], "buy");
    EXPECT_TRUE(sold->isGrayScale());
    EXPECT_FALSE(sold->isTouchEnabled());
    EXPECT_FALSE(named(shop->cells[0], "buy")->isGrayScale());
    const float rowH = shop->cells[0]->getContentSize().height;
    // Rows are 1.25 row heights apart, which leaves a gap of a quarter row between them.
    EXPECT_FLOAT_EQ(shop->cells[0]->getPositionY() - shop->cells[1]->getPositionY(), 1.25f * rowH);
    EXPECT_EQ(shop->listView->itemTotal, 3);
    shop->onTabClick(shop->tabButtons[0]);
    EXPECT_FALSE(shop->refreshBar->isVisible());
}

TEST_F(ShopVipTabsTest, AnOfferIsBoughtAtOnceWhenLevelAndGoldAllowIt) {
    // The first offer needs VIP 1, so an equal level is enough for it, while the third, at VIP 3,
    // is refused.
    doc()["vip_level"] = 1;
    KTShopLayer* shop = openVipShop();
    sent->clear();
    shop->vipShopBuyBtnDown(named(shop->cells[2], "buy"));
    stepFrames(1);
    ASSERT_EQ(alertTag(), "vipLevelLow");
    EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{"Needs VIP 3"});
    answerAlert(true);
    EXPECT_EQ(topScreenName(), "KTRechargeLayer");
    hub->removeScreenUIChild(KTRechargeLayer::existing());
    stepFrames(1);
    // The price is 50: 49 must fail without a request, and exactly 50 must pass further down.
    doc()["gold"] = 49;
    shop->vipShopBuyBtnDown(named(shop->cells[0], "buy"));
    stepFrames(1);
    EXPECT_EQ(sent->count("2c"), 0u);
    EXPECT_NE(NotEnoughLayer::existing(), nullptr);
    NotEnoughLayer::existing()->removeFromParentAndCleanup(true);
    for (MyAlertView* a : onRoot<MyAlertView>()) a->closeAlertView();
    stepFrames(1);
    doc()["gold"] = 50;
    shop->vipShopBuyBtnDown(named(shop->cells[0], "buy"));
    stepFrames(1);
    // The request carries the offer's position in the list, 0, and not its index 47001.
    EXPECT_EQ(onlyRequest("2c"), std::vector<int32_t>{0});
    EXPECT_EQ(openAlert(), nullptr) << "no question for an offer";
}

TEST_F(ShopVipTabsTest, TheRerollPriceFollowsTheRollsPaidAndStopsAtTheLast) {
    // The price rises with the rerolls already paid: 10 after none, 20 after one, 50 after three.
    // Nine go past the last step and stay at 50.
    const struct {
        int times, price;
        std::string text;
    } rows[] = {{0, 10, "Roll again for 10 gold?"},
                {1, 20, "Roll again for 20 gold?"},
                {3, 50, "Roll again for 50 gold?"},
                {9, 50, "Roll again for 50 gold?"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.times);
        KTShopLayer* shop = openVipShop(r.times);
        EXPECT_EQ(KTShopLayer::rerollPrice(), r.price);
        sent->clear();
        tapNode(findByName(shop->refreshBar, "reroll"));
        stepFrames(1);
        ASSERT_EQ(alertTag(), "refresh_vipShop");
        EXPECT_EQ(openAlert()->getMessages(), std::vector<std::string>{r.text});
        answerAlert(true);
        EXPECT_EQ(sent->count("2b"), 1u);
        WaitForNetwork::closeAllNetwork();
    }
    // 9 gold is one short of the first price. The question still appears, and the yes then leads
    // to no request.
    doc()["gold"] = 9;
    KTShopLayer* shop = openVipShop(0);
    sent->clear();
    shop->vipShopRefreshBtnDown();
    stepFrames(1);
    answerAlert(true);
    EXPECT_EQ(sent->count("2b"), 0u) << "too little gold for 10";
}

TEST_F(ShopVipTabsTest, TheCountdownReloadsTheShopAndRestartsFromTheListsTime) {
    KTShopLayer* shop = openVipShop(0, 3);
    sent->clear();
    // Three ticks bring the countdown from 3 to 0, which is not yet due. The fourth takes it to -1
    // and sends the request.
    tickSeconds(3);
    EXPECT_EQ(sent->count("2a"), 0u);
    tickSeconds(1);
    EXPECT_EQ(sent->count("2a"), 1u) << "below 0 after the fourth tick";
    WaitForNetwork::closeAllNetwork();
    reply("2a", 0, vipShop(0, 5, kOffers));
    stepFrames(1);
    EXPECT_EQ(shop->refreshCountdown, 5);
    tickSeconds(2);
    // A bought offer restarts the countdown from the list's time, not from a new one.
    Wire bought;
    // The gold total 450, then a bundle with no gains, totals of 500 silver and 450 gold, and
    // three empty lists.
    bought.i32(450).i32(0).i32(0).i32(500).i32(0).i32(450).i32(0).i32(0).i32(0);
    shop->vipShopBuyBtnDown(named(shop->cells[0], "buy"));
    reply("2c", 0, bought);
    stepFrames(1);
    // Two ticks had brought it down to 3. The purchase redraws the shop and sets the countdown
    // back to the 5 from the list.
    EXPECT_EQ(shop->refreshCountdown, 5);
    EXPECT_TRUE(named(shop->cells[0], "buy")->isGrayScale());
    sent->clear();
    shop->onTabClick(shop->tabButtons[0]);
    // Ten ticks are well past the 5 s that were left, so a countdown still running would have sent
    // a request.
    tickSeconds(10);
    EXPECT_EQ(sent->count("2a"), 0u) << "another tab stops the countdown";
}

TEST_F(ShopVipTabsTest, AShopAlwaysDueReloadsAtMostEveryThirtySeconds) {
    // The thirty-second limit is measured on this clock, so it has to move together with the
    // frames; running frames alone would not make time pass.
    engine::ManualClock clock;
    KTShopLayer* shop = openVipShop(0, 0);
    sent->clear();
    tickSeconds(1, &clock);
    EXPECT_EQ(sent->count("2a"), 1u) << "due: the first tick reloads";
    WaitForNetwork::closeAllNetwork();
    // A time of -4 is already past, so without a limit each following tick would ask again.
    reply("2a", 0, vipShop(0, -4, kOffers));
    stepFrames(1);
    sent->clear();
    // The last reload went out at second 1. After 29 more ticks just 29 s have passed and nothing
    // may be sent; the next tick makes it 30.
    tickSeconds(29, &clock);
    EXPECT_EQ(sent->count("2a"), 0u);
    tickSeconds(1, &clock);
    EXPECT_EQ(sent->count("2a"), 1u);
    EXPECT_EQ(shop->currentTab, KTShopLayer::kVipShopTab);
}

}  // namespace
}  // namespace kt::test
