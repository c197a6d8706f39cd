// The shop screen through the scene graph: the tab a new shop opens on, the goods rows of
// each goods tab with their prices, buying (the gold question, the card limit, the money
// check, "xb"), the flight of the bought good, the VIP shop's request and the stage
// messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "tests/UI/ScreenUI/ScreenShop/BagTestKit.h"
#include "tests/support/MessageLog.h"

namespace kt::test {
namespace {

// A "xl" reply opens the shop, and the tests then press its tabs and buttons and look at the rows,
// popups and requests that result. The four goods in kGoods differ in type, status, currency and
// discount, so each tab and each check before a purchase has a good that reaches it. A row is
// recognised by the tag of its "buy" button, which is the good's id, and rowOf() depends on that.
// Requests are recorded in sent, which tests clear after opening the shop so that they see just
// what a press caused.
struct Good {
    int id, type, status, sellType, discountStatus, discount, thing, count, price;
};

// Names are made from the id, such as "Good 13". The closing "0" is the bought-flag string that
// follows the goods.
Wire goodsReply(const std::vector<Good>& list) {
    Wire w;
    w.i32(static_cast<int32_t>(list.size()));
    for (const Good& g : list) {
        w.i32(0).i32(g.id).i32(g.type).str("Good " + std::to_string(g.id)).str("desc");
        w.i32(g.status).i32(g.discountStatus).i32(g.sellType).i32(g.discount).i32(g.thing).i32(g.count).i32(g.price);
    }
    return w.str("0");
}

// Type 0 holds goods 1 and 4, type 1 holds 2 and 13, and status 1 puts 1 and 13 on the hot tab.
// Good 1 is sold for gold and the others for silver; good 2 alone has a discount. Changing an
// entry shifts the rows that several tests expect.
const std::vector<Good> kGoods = {
    {.id = 1,
     .type = 0,
     .status = 1,
     .sellType = 1,
     .discountStatus = 0,
     .discount = 100,
     .thing = 47001,
     .count = 2,
     .price = 20},
    {.id = 2,
     .type = 1,
     .status = 0,
     .sellType = 0,
     .discountStatus = 1,
     .discount = 50,
     .thing = 43101,
     .count = 1,
     .price = 15},
    {.id = 13,
     .type = 1,
     .status = 1,
     .sellType = 0,
     .discountStatus = 0,
     .discount = 100,
     .thing = 47100,
     .count = 1,
     .price = 100},
    {.id = 4,
     .type = 0,
     .status = 0,
     .sellType = 0,
     .discountStatus = 0,
     .discount = 100,
     .thing = 10101,
     .count = 1,
     .price = 500},
};

class ShopScreenTest : public BagTest {
protected:
    // The shop exists only after the reply has raised it, so the pointer is fetched when two
    // frames have passed.
    KTShopLayer* openShop(const std::vector<Good>& goods = kGoods) {
        reply("xl", 0, goodsReply(goods));
        stepFrames(2);
        return KTShopLayer::existing();
    }
    static TMButton* buyButton(engine::Node* row) { return dynamic_cast<TMButton*>(findByName(row, "buy")); }
    // Follows the order of the cells, so the comparisons also check the order of the rows.
    std::vector<int> rowIds(KTShopLayer* shop) const {
        std::vector<int> out;
        for (engine::Node* row : shop->cells) out.push_back(buyButton(row)->getTag());
        return out;
    }
    // Gives null when the good has no row on the current tab; the right tab has to be chosen
    // first.
    engine::Node* rowOf(KTShopLayer* shop, int id) const {
        for (engine::Node* row : shop->cells)
            if (buyButton(row)->getTag() == id) return row;
        return nullptr;
    }
};

TEST_F(ShopScreenTest, ANewShopShowsTheHotGoodsAndEachTabItsGoods) {
    KTShopLayer* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->currentTab, KTShopLayer::kHotTab);
    EXPECT_EQ(rowIds(shop), (std::vector<int>{1, 13}));
    // The chosen tab is drawn in full white and the others are dimmed to 166.
    EXPECT_EQ(shop->tabButtons[2]->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(shop->tabButtons[0]->getColor(), engine::Color3B(166, 166, 166));
    shop->onTabClick(shop->tabButtons[0]);
    EXPECT_EQ(rowIds(shop), (std::vector<int>{1, 4}));
    shop->onTabClick(shop->tabButtons[1]);
    EXPECT_EQ(rowIds(shop), (std::vector<int>{2, 13}));
    EXPECT_EQ(shop->listView->itemTotal, 2);
    EXPECT_FALSE(shop->refreshBar->isVisible());
    sent->clear();
    shop->onTabClick(shop->tabButtons[4]);
    EXPECT_EQ(sent->codes(), std::vector<std::string>{"2a"}) << "the VIP shop waits for its list";
    // Pressing the VIP shop's tab sends the request but leaves tab 1 current; the change of tab
    // waits for the reply.
    EXPECT_EQ(shop->currentTab, 1);
}

TEST_F(ShopScreenTest, ADiscountShowsBothPricesAndAsksPriceTimesDiscount) {
    KTShopLayer* shop = openShop();
    shop->showItemGoods();
    engine::Node* row = rowOf(shop, 2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(findByName(row, "price")), "15");
    // 15 at 50 percent is 7.5, and the fraction is dropped.
    EXPECT_EQ(textOf(findByName(row, "discounted")), "7");
    EXPECT_NE(findByPicture(row, "sc_hongxian.png"), nullptr);
    EXPECT_EQ(findByName(rowOf(shop, 13), "discounted"), nullptr);
    // INT32_MAX x 100 does not fit in 32 bits, so the product needs a wider type before it is
    // divided by 100. At 200 percent even the quotient is too large, and the result stops at
    // INT32_MAX.
    const struct {
        int price, discount, paid;
    } rows[] = {{15, 50, 7}, {15, 100, 15}, {15, 0, 0}, {INT32_MAX, 100, INT32_MAX}, {INT32_MAX, 200, INT32_MAX}};
    for (const auto& r : rows) {
        Json::Value g;
        g["price"] = r.price;
        g["discount"] = r.discount;
        EXPECT_EQ(KTShopLayer::amountToPay(g), r.paid) << r.price << " x " << r.discount;
    }
}

TEST_F(ShopScreenTest, GoldGoodsAskFirstAndSkipTheCardLimit) {
    for (int id = 1; id <= 3; ++id) addCard(id, 10101);  // at the limit of 3
    KTShopLayer* shop = openShop();
    sent->clear();
    tapNode(buyButton(rowOf(shop, 1)));
    stepFrames(1);
    // Gold goods ask before anything is sent; the "xb" request follows the yes. Three cards fill
    // the limit, yet no warning about it gets in the way.
    ASSERT_EQ(alertTag(), "buy");
    answerAlert(true);
    EXPECT_EQ(onlyRequest("xb"), (std::vector<int32_t>{1}));
    EXPECT_EQ(ReturnShopData::shared()->buyingGoodId, 1);
}

TEST_F(ShopScreenTest, SilverGoodsStopAtTheCardLimitExceptGoodThirteen) {
    for (int id = 1; id <= 3; ++id) addCard(id, 10101);
    KTShopLayer* shop = openShop();
    shop->onTabClick(shop->tabButtons[0]);
    sent->clear();
    tapNode(buyButton(rowOf(shop, 4)));
    stepFrames(1);
    // Good 4 costs silver, so the full card list stops it. A yes here does not buy: it opens the
    // bag on the heroes tab, and no request may have gone out.
    ASSERT_EQ(alertTag(), "50382");
    answerAlert(true);
    EXPECT_TRUE(sent->frames().empty());
    EXPECT_EQ(topScreenName(), "BagLayer");
    EXPECT_EQ(BagLayer::existing()->currentTab, BagLayer::kTabHeroes);
    // The bag covers the shop, so it is removed before the next good is tapped.
    hub->removeScreenUIChild(BagLayer::existing());
    stepFrames(1);
    shop->onTabClick(shop->tabButtons[1]);
    tapNode(buyButton(rowOf(shop, 13)));
    stepFrames(1);
    EXPECT_EQ(onlyRequest("xb"), (std::vector<int32_t>{13}));
}

TEST_F(ShopScreenTest, TooLittleSilverOpensTheNotEnoughPopup) {
    // Good 13 costs 100, so 99 is one short, the closest amount that must fail.
    doc()["silver"] = 99;
    KTShopLayer* shop = openShop();
    sent->clear();
    tapNode(buyButton(rowOf(shop, 13)));
    stepFrames(1);
    EXPECT_TRUE(sent->frames().empty());
    ASSERT_NE(NotEnoughLayer::existing(), nullptr);
    EXPECT_NE(NotEnoughLayer::existing()->getParent(), nullptr);
}

TEST_F(ShopScreenTest, ABoughtGoodFliesToTheBagButton) {
    KTShopLayer* shop = openShop();
    // The tap sends the request at once, as this good costs silver. It also records which good the
    // reply belongs to, since the reply does not name it.
    tapNode(buyButton(rowOf(shop, 13)));
    stepFrames(1);
    // The icon is a new child without a known name, so the children are remembered and the one
    // missing from this copy must be the icon.
    const std::vector<engine::Node*> old(shop->getChildren().begin(), shop->getChildren().end());
    const size_t before = old.size();
    reply("xb", 0, Wire().i32(0).i32(0).i32(8900).i32(0).i32(500).i32(0).i32(0).i32(0));
    ASSERT_EQ(shop->getChildren().size(), before + 1) << "the good's icon";
    engine::Node* icon = nullptr;
    for (engine::Node* c : shop->getChildren())
        if (std::find(old.begin(), old.end(), c) == old.end()) icon = c;
    ASSERT_NE(icon, nullptr);
    // One step below the button in drawing order, so the icon slips behind the bag as it arrives.
    EXPECT_EQ(icon->getZOrder(), shop->bagButton->getZOrder() - 1);
    const engine::Vec2 start = icon->getPosition();
    // After 0.9 s the icon is 0.17 s into its 0.3 s flight: it has moved and turned but not
    // landed. The next 0.5 s bring it to 1.4 s, past the landing at 1.03 s.
    stepSeconds(0.9);  // bouncing 0.73 s, then flying 0.3 s towards (80, H - 25), turning
    ASSERT_EQ(shop->getChildren().size(), before + 1);
    const engine::Vec2 target(80, root->winSize.height - 25);
    EXPECT_LT((icon->getPosition() - target).length(), (start - target).length());
    EXPECT_GT(icon->getRotation(), 0);
    EXPECT_NE(shop->bagButton->getScale(), 1.0f) << "the bag button pulses";
    stepSeconds(0.5);
    EXPECT_EQ(shop->getChildren().size(), before) << "gone when it lands";
    reply("xb", 5);
    EXPECT_EQ(shop->getChildren().size(), before) << "a refused purchase flies nothing";
}

TEST_F(ShopScreenTest, TheStageMessagesAndTheButtons) {
    MessageLog log({kt::msg::kShopLeft, kt::msg::kShopEntered});
    KTShopLayer* shop = openShop();
    EXPECT_EQ(log.ids, std::vector<int>{kt::msg::kShopEntered});
    tapNode(shop->bagButton);
    stepFrames(1);
    EXPECT_EQ(topScreenName(), "BagLayer");
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kShopEntered})) << "the shop stays on the stack below";
    hub->closeScreenChildrens();
    stepFrames(2);
    // The leave message is tied to leaving the stack, not to being covered. Opening the bag added
    // nothing to the log; closing all screens does.
    EXPECT_EQ(log.ids, (std::vector<int>{kt::msg::kShopEntered, kt::msg::kShopLeft}));
}

}  // namespace
}  // namespace kt::test
