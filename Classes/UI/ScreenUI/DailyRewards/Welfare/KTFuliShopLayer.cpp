// The discount shop's frame, its two tabs and their rows, the purchase rules and the
// flight of what was bought to the bag button.
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/KTFuliShopLayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/DailyRewardRequests.h"
#include "Classes/UI/ScreenUI/DailyRewards/Welfare/ReturnFuliShopData.h"
#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

// Shows one tab of discounted goods at a time and carries a purchase from the tap to the flight
// into the bag. _openTab rebuilds the list from the model, and _makeCell records each row's buy
// button and count label under the good's id. onBuyGood runs the checks and then shows a notice,
// asks for confirmation or calls send; AlertViewButtDown resumes a confirmed purchase. The bought
// message leads to onBuyGoodSuccess, which finds the row again through the model's buyingGoodId.
// pressedBuyButton links a tap to its later confirmation and must never outlive the rows.
constexpr const char* kFont = "FZYHJW.ttf";
// These are the currency kinds passed to NotEnoughLayer. KTAttributeControl in init numbers them
// differently, 3 for silver and 4 for gold, so the two sets must not be mixed.
constexpr int kGold = 3;
constexpr int kSilver = 2;
constexpr int kBagZOrder = 5;

ReturnFuliShopData* model() { return ReturnFuliShopData::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }
std::string tip(int id) { return KTStatic::shared()->getTipByID(id); }
int shopDays(const char* key) { return intAt(KTStatic::shared()->getConfigJson("14dayShop"), key); }
// Tab 0 is the seventy shop; any other value reads the fifty shop's end.
int shopEnd(int tab) { return tab == 0 ? model()->seventyShopEnd : model()->fiftyShopEnd; }
int now() { return ReturnBaseData::instance()->getCurrentServerTime(); }

void notice(MyAlertViewDelegate* shop, const std::string& text) {
    MyAlertView::openMyAlertView("", text.c_str(), shop, "sure", nullptr);
}

}  // namespace

// The discount is the percentage still to be paid: a price of 999 at 70 gives 69930 / 100, cut
// down to 699. The product is formed in long long because two ints could overflow, and the result
// is clamped back into int range. The row's label, the confirmation and the balance check all use
// this function, so they agree on the amount.
int KTFuliShopLayer::discountedPrice(const Json::Value& good) {
    const long long amount = static_cast<long long>(intAt(good, "price")) * intAt(good, "discount") / 100;
    return static_cast<int>(std::clamp<long long>(amount, INT_MIN, INT_MAX));
}

// An end of 0 does not count as closed, so onBuyGood goes on to its missing-days check for such a
// shop. At the exact second of the end the shop is not closed yet either.
bool KTFuliShopLayer::shopClosed(int tab) {
    const int end = shopEnd(tab);
    return end != 0 && end < now();
}

bool KTFuliShopLayer::init() {
    if (!KTLayer::init()) return false;
    use("TP/SC.plist");
    use("TP/FULI.plist");
    use("TP/BX.plist");
    // Set before any button is made, since the buttons below copy getTouchPriority() when they are
    // created.
    setTouchPriority(0);
    _drawBg(BG_STYLE_3);
    _drawCurtain(false);
    _drawCloseBtn();
    const float W = win().width, H = win().height;
    rechargeButton_ = TMButton::buttonWithSpriteFrameName("sc_chongzhianniu.png", getTouchPriority(), this,
                                                          engine::selector(&KTFuliShopLayer::onRechargeClick), 0.9f);
    rechargeButton_->setPosition(28, H - 45);
    rechargeButton_->runAction(UIFactory::createHeartBeatAnimationAction());
    addChild(rechargeButton_, 6);
    bagButton = TMButton::buttonWithSpriteFrameName("sc_beibaoanniu.png", getTouchPriority(), this,
                                                    engine::selector(&KTFuliShopLayer::onBagClick), 0.9f);
    bagButton->setPosition(82, H - 45);
    addChild(bagButton, kBagZOrder);
    if (KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, engine::Color3B::white())) {
        silver->setPosition(0.7f * W, H - 45);
        addChild(silver, 4);
    }
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, engine::Color3B::white())) {
        gold->setPosition(0.7f * W, H - 65);
        addChild(gold, 4);
    }
    engine::Sprite* side = engine::Sprite::createWithSpriteFrameName("bx_leftbg.png");
    side->setAnchorPoint(engine::Vec2(0, 0.5f));
    side->setPosition(0, H / 2 - 20);
    side->setScaleY(H / 480 * 1.2f);
    addChild(side, 1);
    float y = bagButton->getPositionY();
    for (const char* picture : {"lxcz_qizheshangdian.png", "lxcz_wuzheshangdian.png"}) {
        TMButton* tab = TMButton::buttonWithSpriteFrameName(picture, getTouchPriority(), this,
                                                            engine::selector(&KTFuliShopLayer::onTabClick), 1.0f);
        tab->setAnchorPoint(engine::Vec2(1, 0.5f));
        const engine::Size ts = tab->getContentSize();
        // The tabs stack downwards from the bag button's height: with the button at 435 and tabs
        // 60 high they stand at 375 and 315. The right-hand anchor at x = width puts their left
        // edges on the window's edge.
        y -= ts.height;
        tab->setPosition(ts.width, y);
        // Taken before the push, the size is the tab's own index, 0 or 1. onTabClick passes this
        // tag to _openTab, so the order of the pictures above must match the tab numbers.
        tab->setTag(static_cast<int>(tabButtons.size()));
        addChild(tab, 3);
        tabButtons.push_back(tab);
    }
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("lxcz_shenmishangdianshangchengyongbiaotui.png");
    // The title follows the curtain if there is one and otherwise falls back to the height of the
    // top buttons.
    title->setPosition(0.52f * W, (curtain ? curtain->getPositionY() : H - 45) + 10);
    addChild(title, 3);
    // Comes last because it colours the tab buttons and builds the rows, so the buttons and the
    // frame must exist.
    _openTab(model()->currentShop);
    return true;
}

void KTFuliShopLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Observed only between onEnter and onExit, so a purchase reply does not reach the layer while
    // it is off the stage. Every registration here needs its counterpart in onExit.
    bus->registerObserver(kt::msg::kWelfareGoodBought, this, &KTFuliShopLayer::onBuyGoodSuccess);
    bus->postMessage(kt::msg::kShopEntered);
}

void KTFuliShopLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kWelfareGoodBought, this,
                                                   &KTFuliShopLayer::onBuyGoodSuccess);
    KTLayer::onExit();
}

void KTFuliShopLayer::onTabClick(engine::Object* sender) {
    if (auto* tab = dynamic_cast<engine::Node*>(sender)) _openTab(tab->getTag());
}

void KTFuliShopLayer::_openTab(int tab) {
    const float W = win().width, H = win().height;
    // Everything except 1 opens the first tab, so an unexpected value from the model still gives a
    // valid one.
    currentTab = tab == 1 ? 1 : 0;
    for (TMButton* b : tabButtons)
        b->setColor(b->getTag() == currentTab ? engine::Color3B(255, 255, 255) : engine::Color3B(166, 166, 166));
    // heading and goodsList are null on the first call from init; later calls replace what the
    // previous tab left.
    if (heading) heading->removeFromParentAndCleanup(true);
    heading = engine::Sprite::createWithSpriteFrameName(currentTab == 0 ? "lxcz_qizhe.png" : "lxcz_wuzhe.png");
    heading->setPosition(0.52f * W, H - 65);
    addChild(heading, 3);

    // The rows go with the list: nothing may point into them any more.
    pressedBuyButton = nullptr;
    purchasesLeftLabels.clear();
    buyButtons_.clear();
    if (goodsList) goodsList->removeFromParentAndCleanup(true);
    const Frame f = frame();
    goodsList = MyScrollView::create(engine::Size(W - 50, H - 120), nullptr);
    goodsList->scrollAxis = MyScrollView::kAxisVertical;
    goodsList->layoutSign = 1;
    goodsList->noSnap = true;
    goodsList->itemExtent = kRowHeight;
    goodsList->setIsSwallowTouch(false);
    // The vertical offset is laid out for a height of 480 and scaled to the window: a sum of 40 in
    // a window 960 high gives 80 - 5 = 75.
    goodsList->setPosition(45, (f.bottom.y + f.bottomH / 2) * H / 480 - 5);
    // The list must be positioned and in the tree before the rows are made, because _makeCell
    // reads its world rectangle.
    addChild(goodsList, 1);
    const Json::Value goods = model()->returnTabItem(currentTab);
    for (int i = 0; i < kt::json::size(goods); ++i) {
        engine::Node* row = _makeCell(goods[static_cast<Json::ArrayIndex>(i)]);
        // A row's position is its lower edge, counted down from the top of a list H - 120 high.
        // With H 480 and rows of 100, the first three stand at 260, 160 and 60.
        row->setPosition(0, H - 120 - kRowHeight * static_cast<float>(i + 1));
        goodsList->addChild(row, 0, i);
    }
    goodsList->itemTotal = kt::json::size(goods);
}

engine::Node* KTFuliShopLayer::_makeCell(const Json::Value& good) {
    const int id = intAt(good, "id");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png");
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setScaleY(1.25f);
    const engine::Size bs = background->getContentSize();
    engine::Node* row = engine::Node::create();
    // The background's stretch does not change its content size, so the factor 1.25 is repeated
    // here and must change together with setScaleY.
    row->setContentSize(engine::Size(bs.width, bs.height * 1.25f));
    row->addChild(background);
    // The rows' buttons accept touches only inside this rectangle, so a row scrolled out of view
    // cannot be pressed through the frame. It is measured once per row in world coordinates;
    // moving the list afterwards would leave it stale.
    const engine::Rect visible = goodsList->worldBoundingBox();

    const int thing = intAt(good, "item_type_id");
    // Without a face the row goes without its count badge and details button but can still be
    // bought.
    if (PageOfCard* face = PageOfCard::create(KTStatic::getCardType(thing), 2, Json::Value(), true, thing, false, 0,
                                              PageOfCard::kNoGroup, false, false, -1, 0)) {
        face->setPosition(48, 55);
        row->addChild(face, 1);
        const engine::Size fs = face->getContentSize();
        engine::LabelTTF* badge = UIFactory::createFlagNumber(intAt(good, "count"));
        badge->setPosition(fs.width / 2 - 12, fs.height / 2 - 8);
        face->addChild(badge, 3);
        TMButton* details = TMButton::buttonWithSize(fs, getTouchPriority(), this,
                                                     engine::selector(&KTFuliShopLayer::onDetailsButtDown), 0.9f);
        details->setTag(id);
        details->setName("details");
        // Touches are passed on, so a drag that starts on the button can still reach the list and
        // scroll it.
        details->setIsSwallowTouch(false);
        details->setConditionalTouchRect(visible);
        details->setPosition(face->getPosition());
        row->addChild(details, 2);
    }
    engine::Sprite* plate = UIFactory::createFlagName(kt::json::stringAt(good, "name").c_str());
    plate->setPosition(48, 16);
    row->addChild(plate, 2);
    engine::LabelTTF* desc = engine::LabelTTF::create(kt::json::stringAt(good, "desc"), kFont, 12,
                                                      engine::Size(170, 100), engine::TextHAlignment::Left);
    desc->setColor(engine::Color3B(47, 17, 3));
    desc->setAnchorPoint(engine::Vec2(0, 1));
    desc->setPosition(85, 85);
    row->addChild(desc, 1);

    // A sell_type of 1 means gold and every other value silver; onBuyGood and AlertViewButtDown
    // make the same split.
    const char* coin = intAt(good, "sell_type") == 1 ? "common_gold.png" : "common_silver.png";
    engine::LabelTTF* price = UIFactory::createIconWithValue(coin, intAt(good, "price"));
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(115, 35);
    price->setName("price");
    row->addChild(price, 1);
    engine::Sprite* line = engine::Sprite::createWithSpriteFrameName("sc_hongxian.png");
    line->setScaleX(0.8f);
    // The price is anchored at its left edge, so half its width leads to its middle, where the
    // line strikes it out.
    line->setPosition(price->getPositionX() + price->getContentSize().width / 2 - 10, price->getPositionY());
    row->addChild(line, 2);
    engine::LabelTTF* paid = UIFactory::createIconWithValue(coin, discountedPrice(good));
    paid->setAnchorPoint(engine::Vec2(0, 0.5f));
    paid->setPosition(price->getPositionX(), price->getPositionY() - 15);
    paid->setName("discounted");
    row->addChild(paid, 1);
    engine::Sprite* corner = engine::Sprite::createWithSpriteFrameName(currentTab == 0 ? "lxcz_qizhejiaobiao.png"
                                                                                       : "lxcz_wuzhejiaobiao.png");
    corner->setPosition(26, 72);
    corner->setName("corner");
    row->addChild(corner, 2);

    TMButton* buy = TMButton::buttonWithSpriteFrameName("sc_goumaianniu.png", getTouchPriority(), this,
                                                        engine::selector(&KTFuliShopLayer::onBuyGood), 0.9f);
    // The tag carries the good's id, and the purchase code looks the good up in the model by it
    // instead of keeping a copy.
    buy->setTag(id);
    buy->setName("buy");
    buy->setIsSwallowTouch(false);
    buy->setConditionalTouchRect(visible);
    buy->setPosition(210, 23);
    row->addChild(buy, 2);
    const engine::Size us = buy->getContentSize();
    engine::Sprite* timesBadge = engine::Sprite::createWithSpriteFrameName("lxcz_goumaicishu.png");
    timesBadge->setPosition(us.width - 10, us.height - 5);
    buy->addChild(timesBadge, 1);
    engine::LabelTTF* times = engine::LabelTTF::create(std::to_string(intAt(good, "maxbuytimes")), kFont, 10);
    times->setPosition(timesBadge->getContentSize().width / 2, timesBadge->getContentSize().height / 2);
    timesBadge->addChild(times);
    // Keyed by id so that onBuyGoodSuccess can update the row in place. If two goods in a tab
    // shared an id, only the later row would be reachable.
    purchasesLeftLabels[id] = times;
    buyButtons_[id] = buy;
    // A grey button still takes touches: the tap explains why nothing can be bought.
    const int end = shopEnd(currentTab);
    // Decided once, when the row is built: a shop that ends while the tab is open does not turn
    // its buttons grey. onBuyGood therefore checks the time again on each tap.
    if (intAt(good, "maxbuytimes") < 1 || now() >= end) buy->setGrayScale(true, true);
    return row;
}

// Knows the rows of the open tab only; a good from the other tab gives null.
TMButton* KTFuliShopLayer::buyButtonOf(int goodId) const {
    const auto at = buyButtons_.find(goodId);
    return at == buyButtons_.end() ? nullptr : at->second;
}

void KTFuliShopLayer::onDetailsButtDown(engine::Object* sender) {
    auto* area = dynamic_cast<engine::Node*>(sender);
    if (!area) return;
    const Json::Value good = model()->getShopItem(area->getTag());
    if (good.isNull()) return;
    const int thing = intAt(good, "item_type_id");
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(thing), thing);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
}

// The checks run from the good to the shop to the player: purchases left, shop closed, days
// missing, then payment. The first that fails shows its notice and ends the attempt, so their
// order decides which reason the player reads.
void KTFuliShopLayer::onBuyGood(engine::Object* sender) {
    pressedBuyButton = dynamic_cast<TMButton*>(sender);
    if (!pressedBuyButton) return;
    const Json::Value good = model()->getShopItem(pressedBuyButton->getTag());
    if (good.isNull()) return;
    const ReturnFuliShopData* m = model();
    if (intAt(good, "maxbuytimes") < 1) {
        notice(this, tip(50479));
        return;
    }
    const bool seventy = currentTab == 0;
    if (shopClosed(currentTab)) {
        // The text takes the Chinese numeral seven or five, according to the tab.
        notice(this, TMStringFromFormat(tip(50481), {std::string(seventy ? "七" : "五")}));
        return;
    }
    // With 7 days required and 5 reached, missing is 2 and the notice names 2; at 7 reached it is
    // 0 and the purchase goes on. The counters are paired with the tabs as in KTFuliLayer::init.
    const int missing =
        seventy ? shopDays("firstShopDay") - m->firstWeekDays : shopDays("secondShopDay") - m->topUpDays;
    if (missing >= 1) {
        notice(this, TMStringFromFormat(tip(50480), {std::to_string(missing)}));
        return;
    }
    // Gold is spent only after a confirmation that shows the discounted price. The balance is not
    // checked here but in AlertViewButtDown, once the player has agreed.
    if (intAt(good, "sell_type") == 1) {
        const std::string text = TMStringFromFormat(tip(50093), {kt::json::stringAt(good, "name")});
        MyAlertView::openMyAlertView("buy", text.c_str(), this, std::to_string(discountedPrice(good)).c_str(), 0,
                                     nullptr);
        return;
    }
    // One good id is exempt from the card limit. For the others a full card bag stops the purchase
    // and offers the way to the bag.
    if (intAt(good, "id") != kGoodWithoutCardLimit && KTStatic::shared()->tooManyCards()) {
        const std::string text = tip(50378) + tip(50382);
        MyAlertView::openMyAlertView("50382", text.c_str(), this, "sure", "cancel");
        return;
    }
    // A true result is taken as enough silver and lets the request go out; silver purchases need
    // no confirmation.
    if (NotEnoughLayer::openNotEnougnNotice(kSilver, discountedPrice(good))) send(good);
}

void KTFuliShopLayer::send(const Json::Value& good) {
    const int id = intAt(good, "id");
    KTStatic::onEvent("折扣商城", {{"购买物品Id", std::to_string(id)}});
    kt::daily::buyWelfareGood(id);
    // The button's place is kept in world coordinates because the list may scroll or be rebuilt
    // before the reply arrives. The button's position is relative to its row, so the row does the
    // conversion.
    if (pressedBuyButton && pressedBuyButton->getParent())
        purchasePoint = pressedBuyButton->getParent()->convertToWorldSpace(pressedBuyButton->getPosition());
}

void KTFuliShopLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the button with tag 0 continues; any other answer leaves everything as it was.
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "buy") {
        // Null if a tab was opened while the question was showing, since _openTab drops the
        // pointer with its rows; the purchase is then abandoned.
        if (!pressedBuyButton) return;
        // The good is read again from the model, so price and currency are those at the time of
        // the answer, not of the tap.
        const Json::Value good = model()->getShopItem(pressedBuyButton->getTag());
        if (good.isNull()) return;
        const int kind = intAt(good, "sell_type") == 1 ? kGold : kSilver;
        if (NotEnoughLayer::openNotEnougnNotice(kind, discountedPrice(good))) send(good);
    } else if (alert->alertTag == "50382") {
        BagLayer* bag = BagLayer::shared();
        bag->showKtTab();
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(bag);
    }
}

void KTFuliShopLayer::onBuyGoodSuccess(engine::Object*) {
    // The id comes from the model, not from pressedBuyButton, which may be null or point to
    // another good by now. If the tab has changed, the label and button lookups find nothing and
    // only the animation plays.
    const int id = model()->buyingGoodId;
    const Json::Value good = model()->getShopItem(id);
    if (good.isNull()) return;
    // The new count is read, not calculated here, so the model must already be updated when the
    // message is posted.
    const int left = intAt(good, "maxbuytimes");
    if (const auto at = purchasesLeftLabels.find(id); at != purchasesLeftLabels.end()) {
        if (auto* label = dynamic_cast<engine::LabelTTF*>(at->second)) label->setString(std::to_string(left));
    }
    if (left < 1) {
        if (TMButton* buy = buyButtonOf(id)) buy->setGrayScale(true, true);
    }
    const int thing = intAt(good, "item_type_id");
    engine::Sprite* icon =
        UIFactory::createCard(KTStatic::getCardType(thing), thing, intAt(good, "count"), 0, false, true);
    if (icon) {
        icon->setScale(0.8f);
        icon->setPosition(convertToNodeSpace(purchasePoint));
        // The icon pulses for 0.57 s, rests for 0.16 s, then shrinks and makes five turns on its
        // way to the bag button, arriving after 1.03 s. RemoveSelf ends the sequence, so nothing
        // else has to clean the icon up.
        icon->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.17f, 0.96f), engine::ScaleTo::create(0.15f, 0.8f),
             engine::ScaleTo::create(0.13f, 0.88f), engine::ScaleTo::create(0.12f, 0.8f),
             engine::DelayTime::create(0.16f),
             engine::Spawn::create({engine::ScaleTo::create(0.3f, 0.264f),
                                    engine::MoveTo::create(0.3f, engine::Vec2(80, win().height - 25)),
                                    engine::RotateBy::create(0.3f, 1800)}),
             engine::RemoveSelf::create()}));
        // One level below the bag button, so the icon disappears behind it on arrival.
        addChild(icon, kBagZOrder - 1);
    }
    // The delay is matched to the flight: the button swells from 0.9 to 1.1 s, around the icon's
    // arrival at 1.03 s. A change to the timings above needs one here. The last step brings the
    // button back to its normal size.
    bagButton->runAction(
        engine::Sequence::create({engine::DelayTime::create(0.9f), engine::ScaleTo::create(0.2f, 1.2f),
                                  engine::ScaleTo::create(0.2f, 0.8f), engine::ScaleTo::create(0.2f, 1.0f)}));
}

void KTFuliShopLayer::onRechargeClick(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

void KTFuliShopLayer::onBagClick(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(BagLayer::shared());
}
