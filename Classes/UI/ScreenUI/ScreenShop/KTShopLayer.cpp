// The shop's frame, its goods tabs and rows, buying a good and the flight of what was
// bought to the bag button.
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

// Money kinds as NotEnoughLayer is given them. They are not the values of a good's "sell_type",
// where 1 means gold and anything else is handled as silver.
constexpr int kGold = 3;
constexpr int kSilver = 2;
// The flying icon of a bought good is added one below this, so it passes over the rows, bars and
// tabs but behind the bag button.
constexpr int kBagZOrder = 5;

// Indexed by tab number, so the order has to follow the tab constants and there must be a picture
// for each tab init builds.
const char* const kTabPictures[] = {"sc_caidananniu.png", "sc_daojuanniu.png", "sc_remaianniu.png", "vip_tab.png",
                                    "vipshangcheng_tab.png"};

ReturnShopData* model() { return ReturnShopData::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }

}  // namespace

// The discount is the percentage still to be paid: a price of 250 at 80 costs 200. Division drops
// the fraction, so 99 at 50 costs 49. The row, the confirmation and the purchase all use this one
// calculation, which keeps the shown and the checked amounts equal.
int KTShopLayer::amountToPay(const Json::Value& good) {
    // Multiplied in 64 bits, because the product of two ints can exceed an int before it is
    // divided; the clamp below then makes the narrowing cast keep its sign.
    const long long amount = static_cast<long long>(intAt(good, "price")) * intAt(good, "discount") / 100;
    return static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
}

// Turns a height in the 480 high layout into the window's: with f.h 960 and a middle of the bottom
// part at 40, the list starts at 960 * 40 / 480 - 5 = 75.
float KTShopLayer::listY() const {
    const Frame f = frame();
    return f.h * (f.bottom.y + f.bottomH / 2) / 480 - 5;
}

bool KTShopLayer::init() {
    if (!KTLayer::init()) return false;
    setTouchPriority(0);
    _drawBg(BG_STYLE_2);
    use("TP/SC.plist");
    use("TP/BX.plist");
    const float W = win().width, H = win().height;
    engine::Sprite* left = engine::Sprite::create("bx_leftbg.png");
    left->setAnchorPoint(engine::Vec2(0, 0.5f));
    left->setPosition(0, H * 0.5f - 20);
    left->setScaleY(H / 480 * 1.2f);
    addChild(left);
    curtain = engine::Sprite::create("smeltCurtain.png");
    curtain->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtain->setPosition(W / 2, H - 20);
    addChild(curtain, 2);
    refreshBar = engine::Sprite::create("piliangjujuediban.png");
    refreshBar->setAnchorPoint(engine::Vec2(0, 0.5f));
    refreshBar->setPosition(left->getPositionX() + left->getContentSize().width - 5, H * 0.08f);
    addChild(refreshBar, 1);
    buildRefreshBar();

    // A player who has not topped up yet gets the first top-up picture. The choice is made here,
    // when the shop is built.
    const bool never = ReturnBaseData::instance()->getRechargeTimes() <= 0;
    rechargeButton =
        TMButton::buttonWithSpriteFrameName(never ? "shouchongButt.png" : "sc_chongzhianniu.png", getTouchPriority(),
                                            this, engine::selector(&KTShopLayer::onRechargeClick), 0.9f);
    rechargeButton->setPosition(30, H - 45);
    addChild(rechargeButton, 2);
    rechargeButton->runAction(UIFactory::createHeartBeatAnimationAction());
    bagButton = TMButton::buttonWithSpriteFrameName("sc_beibaoanniu.png", getTouchPriority(), this,
                                                    engine::selector(&KTShopLayer::onBagClick), 0.9f);
    bagButton->setPosition(87, H - 45);
    addChild(bagButton, kBagZOrder);
    const struct {
        int attr;
        float x;
    } bars[] = {{4, 150}, {3, 220}};
    for (const auto& b : bars) {
        // A bar that cannot be made is left out and the others are still placed.
        if (KTAttributeControl* c = KTAttributeControl::createWithAttr(b.attr, engine::Color3B::white())) {
            c->setPosition(b.x, H - 55);
            addChild(c, 2);
        }
    }
    float y = 0;
    for (int tab = 0; tab < kTabs; ++tab) {
        TMButton* b = TMButton::buttonWithSpriteFrameName(kTabPictures[tab], getTouchPriority(), this,
                                                          engine::selector(&KTShopLayer::onTabClick), 0.9f);
        // Anchored at the right edge, so buttons of different widths all end at x 45, where the
        // list begins.
        b->setAnchorPoint(engine::Vec2(1, 0.5f));
        // The tag is the tab number; onTabClick and _updateTabStatus both go by it.
        b->setTag(tab);
        const float bh = b->getContentSize().height;
        // The first tab hangs 1.3 button heights below the curtain's top and each next one 0.9 of
        // its own height lower, so neighbours overlap a little. With buttons 50 high and the
        // curtain at 620 they stand at 555, 510, 465 and so on.
        y = tab == 0 ? curtain->getPositionY() - 1.3f * bh : y - 0.9f * bh;
        b->setPosition(45, y);
        addChild(b, 3);
        tabButtons.push_back(b);
    }
    // Has to exist before _openTab below, since _drawTab uses it without a check.
    listView = MyScrollView::create();
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->layoutSign = 1;
    listView->noSnap = true;
    listView->itemExtent = kRowHeight;
    listView->setIsSwallowTouch(false);
    listView->setContentOffSize(engine::Size(W - 50, H - 120));
    listView->setPosition(45, listY());
    addChild(listView, 1);
    // Opens the tab a caller may have asked for through shopTabType, which then goes back to the
    // hot tab so that the wish counts once.
    _openTab(shopTabType);
    shopTabType = kHotTab;
    _drawCloseBtn();
    return true;
}

void KTShopLayer::onEnter() {
    KTLayer::onEnter();
    // The observers are in place before the entered message is posted, so anything sent in answer
    // to it finds them. Three VIP shop messages share one handler, as each of them brings new shop
    // data.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kShopGoodBought, this, &KTShopLayer::onBuyGoodSuccess);
    bus->registerObserver(kt::msg::kVipLevelRose, this, &KTShopLayer::vipLevelChange);
    bus->registerObserver(kt::msg::kVipBagBought, this, &KTShopLayer::onBuyVipGoodSuccess);
    for (int id : {kt::msg::kVipShopRead, kt::msg::kVipShopOfferBought, kt::msg::kVipShopRerolled})
        bus->registerObserver(id, this, &KTShopLayer::getVipShopDataSuccess);
    bus->postMessage(kt::msg::kShopEntered);
}

void KTShopLayer::onExit() {
    // Mirrors onEnter; a message added to the list there must be added here too, or the bus would
    // keep a handler for a screen that has left.
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kShopGoodBought, this, &KTShopLayer::onBuyGoodSuccess);
    bus->unregisterObserver(kt::msg::kVipLevelRose, this, &KTShopLayer::vipLevelChange);
    bus->unregisterObserver(kt::msg::kVipBagBought, this, &KTShopLayer::onBuyVipGoodSuccess);
    for (int id : {kt::msg::kVipShopRead, kt::msg::kVipShopOfferBought, kt::msg::kVipShopRerolled})
        bus->unregisterObserver(id, this, &KTShopLayer::getVipShopDataSuccess);
    bus->postMessage(kt::msg::kShopLeft);
    KTLayer::onExit();
}

void KTShopLayer::showItemGoods() { _openTab(kItemsTab); }

void KTShopLayer::_openTab(int tab) {
    // Set first, because _updateTabStatus reads currentTab and not an argument.
    currentTab = tab;
    _updateTabStatus();
    _drawTab(currentTab);
}

void KTShopLayer::onTabClick(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    // Back to the top without animation, so that a new tab does not start at the old one's scroll
    // position.
    if (listView) listView->setContentOffset(engine::Vec2(0, 0), false);
    // The VIP shop is not opened from here. A request goes to the server, currentTab is left as it
    // is, and the reply arrives as a message handled by getVipShopDataSuccess.
    if (b->getTag() == kVipShopTab) {
        KTServerProtocol::sendProtocol_2a();
        return;
    }
    _openTab(b->getTag());
}

// The open tab keeps its full colour and the others are tinted grey. The refresh bar belongs to
// the VIP shop, so on any other tab it is hidden and its tick is stopped.
void KTShopLayer::_updateTabStatus() {
    for (TMButton* b : tabButtons)
        b->setColor(b->getTag() == currentTab ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    if (refreshBar) refreshBar->setVisible(currentTab == kVipShopTab);
    if (currentTab != kVipShopTab) stopRefreshTick();
}

// Rebuilds the list from nothing on each call. The list of cells is emptied along with the rows it
// refers to, so that it does not go on naming rows that were removed.
void KTShopLayer::_drawTab(int tab) {
    const float W = win().width, H = win().height;
    cells.clear();
    listView->removeAllChildrenWithCleanup(true);
    // Size and place are set again each time, so a change made while another tab was drawn does
    // not carry over.
    listView->setContentOffSize(engine::Size(W - 50, H - 120));
    listView->setPosition(45, listY());
    if (tab == kVipBagTab) {
        drawVipBags();
    } else if (tab == kVipShopTab) {
        drawVipShop();
    } else if (tab <= kHotTab) {
        const Json::Value goods = model()->returnTabItem(tab);
        for (int k = 0; k < kt::json::size(goods); ++k) {
            engine::Node* row = _makeCell(kt::json::element(goods, k));
            // Rows are placed by their bottom edge, counted down from the top of the view: row 0
            // lies one row height below the top, row 1 two. Later rows get negative positions and
            // come into view by scrolling.
            row->setPosition(0, (H - 120) - kRowHeight * (k + 1));
            listView->addChild(row, 0, 0);
            cells.push_back(row);
        }
    }
    // Counted after drawing; a tab without goods gives 0.
    listView->itemTotal = static_cast<int>(cells.size());
}

// Builds one row for a good. Just the background picture is stretched; the row itself keeps scale
// 1 so that text and icons are not distorted.
engine::Node* KTShopLayer::_makeCell(const Json::Value& good) {
    engine::Sprite* background = engine::Sprite::create("bx_wenzitiao.png");
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setScaleY(1.25f);
    const engine::Size bs = background->getContentSize();
    engine::Sprite* row = engine::Sprite::create();
    // The row's size takes in the background's stretch by hand: a picture 80 high makes a row of
    // 100.
    row->setContentSize(engine::Size(bs.width, bs.height * 1.25f));
    row->addChild(background);
    const int thing = intAt(good, "item_type_id");
    // If no card face can be made, the row goes without picture and count but can still be bought.
    if (PageOfCard* face = PageOfCard::create(KTStatic::getCardType(thing), 2, Json::Value(), true, thing, false, 0, -2,
                                              false, false, -1, 0)) {
        face->setPosition(45, 52);
        row->addChild(face, 1);
        engine::LabelTTF* badge = UIFactory::createFlagNumber(intAt(good, "count"));
        const engine::Size fs = face->getContentSize();
        badge->setPosition(fs.width / 2 - 15, fs.height / 2 - 0.6f * badge->getContentSize().height);
        face->addChild(badge, 3);
    }
    engine::Sprite* plate = UIFactory::createFlagName(kt::json::stringAt(good, "name").c_str());
    plate->setPosition(45, 20);
    row->addChild(plate, 2);
    engine::LabelTTF* desc = engine::LabelTTF::create(kt::json::stringAt(good, "desc"), "FZYHJW.ttf", 12,
                                                      engine::Size(170, 100), engine::TextHAlignment::Left);
    desc->setColor(engine::Color3B(47, 17, 3));
    desc->setAnchorPoint(engine::Vec2(0, 1));
    desc->setPosition(85, 85);
    row->addChild(desc, 1);
    // The same test as in onBuyGood, so the coin shown agrees with the money asked for.
    const char* coin = intAt(good, "sell_type") == 1 ? "common_gold.png" : "common_silver.png";
    engine::LabelTTF* price = UIFactory::createIconWithValue(coin, intAt(good, "price"));
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(105, 30);
    price->setName("price");
    row->addChild(price, 1);
    // With this status the list price is struck through and the amount to pay is written 15 below
    // it.
    if (intAt(good, "discount_status") == 1) {
        engine::Sprite* mark = engine::Sprite::create("sc_dazhebiaoqian.png");
        mark->setPosition(26, 66);
        row->addChild(mark, 2);
        engine::Sprite* line = engine::Sprite::create("sc_hongxian.png");
        line->setScale(0.8f);
        line->setPosition(price->getPositionX() + price->getContentSize().width / 2 - 10, price->getPositionY());
        row->addChild(line, 2);
        engine::LabelTTF* paid = UIFactory::createIconWithValue(coin, amountToPay(good));
        paid->setAnchorPoint(engine::Vec2(0, 0.5f));
        paid->setPosition(price->getPositionX(), price->getPositionY() - 15);
        paid->setName("discounted");
        row->addChild(paid, 1);
    }
    TMButton* buy = TMButton::buttonWithSpriteFrameName("sc_goumaianniu.png", getTouchPriority(), this,
                                                        engine::selector(&KTShopLayer::onBuyGood), 0.9f);
    // Carries the good's id and not its row, so onBuyGood finds the right good whatever the order
    // of the rows.
    buy->setTag(intAt(good, "id"));
    buy->setName("buy");
    // Neither the button nor the list swallows touches, so a drag that begins on the button can
    // still move the list.
    buy->setIsSwallowTouch(false);
    // The rectangle is taken once, while the row is built, so the list must already be in place;
    // _drawTab positions it before making rows.
    buy->setConditionalTouchRect(listView->worldBoundingBox());
    buy->setPosition(200, 23);
    row->addChild(buy, 2);
    return row;
}

// The last stage of both purchase roads. When the notice reports too little money, nothing is
// sent. The goods appear later, when onBuyGoodSuccess is called by its message.
void KTShopLayer::buy(const Json::Value& good, int moneyKind) {
    const int amount = amountToPay(good);
    if (!NotEnoughLayer::openNotEnougnNotice(moneyKind, amount)) return;
    const int id = intAt(good, "id");
    KTStatic::onEvent("普通商城", {{"购买普通物品Id", std::to_string(id)}});
    KTServerProtocol::sendProtocol_buyShopItem(id);
    // Kept as a world position, since the row may be scrolled or redrawn before the server
    // answers.
    if (pressedBuyButton && pressedBuyButton->getParent())
        flyStart = pressedBuyButton->getParent()->convertToWorldSpace(pressedBuyButton->getPosition());
}

void KTShopLayer::onBuyGood(engine::Object* sender) {
    // Remembered beyond this call: the gold road needs it when the alert is answered, and buy
    // needs it for the start of the flight.
    pressedBuyButton = dynamic_cast<TMButton*>(sender);
    if (!pressedBuyButton) return;
    const Json::Value* good = model()->getShopItem(pressedBuyButton->getTag());
    if (!good) return;
    // Gold is spent only after a confirmation, whose first button shows the amount; the purchase
    // then goes on in AlertViewButtDown. Silver is spent at once, after the card limit has been
    // checked.
    if (intAt(*good, "sell_type") == 1) {
        const std::string text =
            TMStringFromFormat(KTStatic::shared()->getTipByID(50093), {kt::json::stringAt(*good, "name")});
        MyAlertView::openMyAlertView("buy", text.c_str(), this, std::to_string(amountToPay(*good)).c_str(), 0, nullptr);
        return;
    }
    // The one good with this id may be bought even with too many cards. For others the alert's
    // first button leads to the bag.
    if (intAt(*good, "id") != kGoodWithoutCardLimit && KTStatic::shared()->tooManyCards()) {
        const std::string text = KTStatic::shared()->getTipByID(50378) + KTStatic::shared()->getTipByID(50382);
        MyAlertView::openMyAlertView("50382", text.c_str(), this, "sure", "cancel");
        return;
    }
    buy(*good, kSilver);
}

void KTShopLayer::AlertViewButtDown(MyAlertView* alert) {
    // Button 0 is the one that agrees; any other answer ends here and nothing is bought.
    if (!alert || alert->pressedTag != 0) return;
    answerVipAlert(alert);
    if (alert->alertTag == "buy") {
        if (!pressedBuyButton) return;
        // The good is looked up again by id, so one that has gone from the data since the alert
        // opened is not bought. The kind is gold, because silver purchases raise no "buy" alert.
        if (const Json::Value* good = model()->getShopItem(pressedBuyButton->getTag())) buy(*good, kGold);
    } else if (alert->alertTag == "50382") {
        BagLayer* bag = BagLayer::shared();
        // The tab is chosen before the bag is put on the screen stack.
        bag->showKtTab();
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(bag);
    }
}

// Goes by the id the model holds for the purchase and not by the last button pressed, so the icon
// shows that good.
void KTShopLayer::onBuyGoodSuccess(engine::Object*) {
    const Json::Value* good = model()->getShopItem(model()->buyingGoodId);
    if (!good) return;
    const int thing = intAt(*good, "item_type_id");
    engine::Sprite* icon =
        UIFactory::createCard(KTStatic::getCardType(thing), thing, intAt(*good, "count"), 0, false, true);
    if (!icon) return;
    icon->setScale(0.8f);
    // Turns the world position saved in buy into this layer's own coordinates, as the icon becomes
    // its child.
    icon->setPosition(convertToNodeSpace(flyStart));
    // The pulses and the pause take 0.73 seconds, then the icon shrinks, turns five times and
    // reaches the bag button at 1.03, where it removes itself.
    icon->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.17f, 0.96f), engine::ScaleTo::create(0.15f, 0.8f),
         engine::ScaleTo::create(0.13f, 0.88f), engine::ScaleTo::create(0.12f, 0.8f), engine::DelayTime::create(0.16f),
         engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.264f),
                                engine::MoveTo::create(0.3f, engine::Vec2(80, win().height - 25)),
                                engine::RotateBy::create(0.3f, 1800)}),
         engine::RemoveSelf::create()}));
    // The 0.9 second wait lets the button start to swell 0.13 seconds before the icon arrives. The
    // last step returns it to scale 1.
    bagButton->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.9f), engine::ScaleTo::create(0.2f, 1.2f),
                                  engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.2f, 1.0f)}));
    addChild(icon, kBagZOrder - 1);
}

void KTShopLayer::onRechargeClick(engine::Object*) {
    // No recipient is named here, so the top-up screen's onEnter makes the player the recipient.
    // Without a hub the shared screen is not even built.
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

void KTShopLayer::onBagClick(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(BagLayer::shared());
}
