// The shop's VIP tabs: the gift bags of vipbag.json a few VIP levels up (tab 3), bought
// once each, and the VIP shop the server rolls (tab 4), re-rolled for gold and reloaded
// by itself when its countdown runs out.
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTShopVipItemShowLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/ReturnShopData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTRewardLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Clock.h"
#include "engine/LabelBMFont.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

// The money kind passed to NotEnoughLayer before each request these tabs send to buy something: a
// gift bag, a VIP shop offer or a re-roll.
constexpr int kGold = 3;
constexpr int kGoldAmount = 0;
// A bag asking for more than this VIP level is a fault of the data file: it is left out
// rather than grow the groups without bound.
constexpr int kHighestVipNeeded = 1000;

ReturnShopData* model() { return ReturnShopData::shared(); }
engine::Size win() { return GameLayer::instance()->winSize; }
int vipLevel() { return ReturnBaseData::instance()->getvip_level(); }
// Looks the bag up in the static table by the id that the row's buttons carry as their tag.
const Json::Value& bagOf(int bagId) { return kt::json::member(KTStatic::shared()->getVipBagJson(), bagId); }
// Offers are known by their place in this list. That place is the tag of a row's buy button and
// the number sent to the server, so the list must not be sorted or filtered between drawing and
// buying.
const Json::Value& offers() { return kt::json::member(model()->vipShopInfo, "item"); }

std::string tipWith(int id, int value) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), {std::to_string(value)});
}

void pushTopUp() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
}

// The "VIP %d" caption of a buy button.
void captionVip(TMButton* button, int level) {
    engine::LabelBMFont* caption = engine::LabelBMFont::create(TMFormat("VIP %d", level), "buld_baibian.fnt");
    const engine::Size bs = button->getContentSize();
    // Dividing by 2.1 sets the caption slightly left of the middle: on a button 105 wide it lands
    // at 50, not 52.5.
    caption->setPosition(bs.width / 2.1f, bs.height * 0.5f);
    caption->setName("vipNeeded");
    button->addChild(caption, 1);
}

// Base of the rows in both VIP tabs. The picture is drawn 1.25 times as tall, but the row reports
// the unstretched size, so callers multiply the height by 1.25 themselves: a picture 80 tall fills
// 100 while getContentSize() still says 80.
engine::Sprite* rowWithBackground() {
    engine::Sprite* background = engine::Sprite::create("bx_wenzitiao.png");
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setScaleY(1.25f);
    engine::Sprite* row = engine::Sprite::create();
    row->addChild(background);
    row->setContentSize(background->getContentSize());
    return row;
}

}  // namespace

// Fills the bar from left to right: caption, refresh time, re-roll button. Each x is worked out
// from the width of the piece before it, so the order of creation matters. refreshBar must already
// exist, and each call adds another set of children.
void KTShopLayer::buildRefreshBar() {
    const engine::Size bar = refreshBar->getContentSize();
    engine::LabelTTF* caption = engine::LabelTTF::create(KTStatic::shared()->getTipByID(50826), "FZYHJW.ttf", 17);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(15, 0.7f * bar.height);
    refreshBar->addChild(caption);
    const std::string when = kt::json::stringAt(KTStatic::shared()->getConfigJson("vipShop"), "refreshTime");
    engine::LabelTTF* time = engine::LabelTTF::create(when, "FZYHJW.ttf", 17);
    time->setAnchorPoint(engine::Vec2(0, 0.5f));
    time->setPosition(caption->getPositionX() + caption->getContentSize().width, caption->getPositionY());
    time->setName("refreshTime");
    refreshBar->addChild(time);
    TMButton* reroll = TMButton::buttonWithSpriteName("publicUpdateButt.png", getTouchPriority(), this,
                                                      engine::selector(&KTShopLayer::vipShopRefreshBtnDown), 0.9f);
    reroll->setName("reroll");
    // The first two pieces are anchored at their left edge, but the button is placed by its
    // centre, hence the half width on top of the gap of 3.
    reroll->setPosition(time->getPositionX() + time->getContentSize().width + 3 + reroll->getContentSize().width / 2,
                        time->getPositionY());
    refreshBar->addChild(reroll);
}

// The place in the outer array is the VIP level needed. A first bag needing VIP 3 grows the array
// to four groups and goes into the last, leaving 0 to 2 empty until bags for them turn up. If the
// table is not an object the result is an empty array, and the tab draws no rows.
Json::Value KTShopLayer::getVipNeedJson() {
    Json::Value groups(Json::arrayValue);
    const Json::Value& bags = KTStatic::shared()->getVipBagJson();
    if (!bags.isObject()) return groups;
    // jsoncpp keeps members in key order, compared as text.
    for (const std::string& key : bags.getMemberNames()) {
        // Text order puts bag "10" before bag "9". Within a group this is also the order of the
        // rows and of their ordinals in drawVipBags().
        const Json::Value& bag = bags[key];
        const int need = intAt(bag, "vipNeeded");
        // A negative level has to be dropped here: the growing loop below would do nothing for it,
        // and the cast to an unsigned index would then make it a huge position.
        if (!bag.isObject() || need < 0 || need > kHighestVipNeeded) {
            engine::log("vipbag: bag %s left out (VIP %d)", key.c_str(), need);
            continue;
        }
        while (static_cast<int>(groups.size()) <= need) groups.append(Json::Value(Json::arrayValue));
        // The id is the bag's key in the table and would be lost once the bags are grouped, so it
        // is written into a copy; the shared table stays as loaded.
        Json::Value copy = bag;
        copy["itemIndex"] = std::atoi(key.c_str());
        groups[static_cast<Json::ArrayIndex>(need)].append(copy);
    }
    return groups;
}

// Lists the bags not yet bought, level by level from VIP 1 upwards; group 0 is not listed. The
// buttons of each row carry the bag's id, which is how the handlers find the bag again.
void KTShopLayer::drawVipBags() {
    const float H = win().height;
    const Json::Value groups = getVipNeedJson();
    const int v = vipLevel();
    // The row for VIP level v is element v - 1 of the table, so VIP 0 has no row and takes the
    // constant.
    const int reach = v == 0 ? kVipZeroReach
                             : intAt(kt::json::element(KTStatic::shared()->table(KTTable::Vip), v - 1), "vipBagCanSee");
    // Added in 64 bits so that a large reach from the table cannot overflow. At VIP 0 the last
    // level is 3; if level 3 has no bags at all, the loop goes on and the bags of level 4 still
    // show before it stops.
    const long long last = static_cast<long long>(v) + reach;
    // Counts rows over all levels and sets their height in the list, while ordinal starts again at
    // 1 on each level and picks the icon.
    int k = 0;
    for (int level = 1; level < static_cast<int>(groups.size()); ++level) {
        const Json::Value& group = groups[static_cast<Json::ArrayIndex>(level)];
        int ordinal = 1;
        for (const Json::Value& bag : group) {
            const int id = intAt(bag, "itemIndex");
            // A bought bag takes neither a row nor an ordinal. If the first of two bags on a level
            // is bought, the second moves up and is drawn with icon 1 instead of icon 2.
            if (model()->isVipBagBought(id)) continue;
            engine::Node* row = _makeVipCell(bag, id, ordinal++);
            // On a window 640 high the first row sits at 420, the next at 320, and so on down.
            row->setPosition(0, (H - 120) - kRowHeight * static_cast<float>(k + 1));
            listView->addChild(row, 0, 0);
            cells.push_back(row);
            ++k;
        }
        // A level without bags does not end the list; one whose bags are all bought does.
        if (!group.empty() && level >= last) break;
    }
}

engine::Node* KTShopLayer::_makeVipCell(const Json::Value& bag, int bagId, int ordinal) {
    engine::Sprite* row = rowWithBackground();
    const float w = row->getContentSize().width, h = row->getContentSize().height * 1.25f;
    // Both buttons get the list's rectangle in world coordinates as their touch condition. It is
    // measured once per row, so the list must be in place before the rows are built.
    const engine::Rect inside = listView->worldBoundingBox();
    TMButton* icon = TMButton::buttonWithSpriteFrameName(TMFormat("vip_itemIcon%d.png", ordinal), getTouchPriority(),
                                                         this, engine::selector(&KTShopLayer::showVipItem), 0.9f);
    icon->setTag(bagId);
    icon->setName("icon");
    icon->setConditionalTouchRect(inside);
    icon->setPosition(w * 0.15f, h * 0.73f);
    icon->runAction(UIFactory::createHeartBeatAnimationAction());
    row->addChild(icon, 2);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("sc_dazhebiaoqian.png");
    mark->setPosition(mark->getContentSize().width / 2, h * 0.9f);
    row->addChild(mark, 3);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(icon->getContentSize().width / 1.7f, 0);
    icon->addChild(plate, 1);
    engine::LabelTTF* name = engine::LabelTTF::create(kt::json::stringAt(bag, "name"), "FZYHJW.ttf", 12);
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    name->setName("name");
    plate->addChild(name);
    engine::LabelTTF* desc =
        engine::LabelTTF::create(kt::json::stringAt(bag, "desc"), "FZYHJW.ttf", 11, engine::Size(w * 0.72f, h * 0.9f),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    desc->setColor(engine::Color3B(0, 0, 0));
    desc->setPosition(w * 0.62f, h * 0.9f);
    row->addChild(desc, 1);
    // The former price, shown for comparison and crossed out by the red line added below. It is
    // never what the player is charged.
    engine::LabelTTF* price = UIFactory::createIconWithValue("common_gold.png", intAt(bag, "price"));
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(w * 0.39f, h * 0.5f);
    price->setName("price");
    engine::Sprite* strike = engine::Sprite::createWithSpriteFrameName("sc_hongxian.png");
    strike->setScale(0.8f);
    strike->setPosition(price->getContentSize().width * 0.2f, price->getContentSize().height * 0.5f);
    price->addChild(strike, 1);
    row->addChild(price, 1);
    // In a gift bag "discount" is itself the amount to pay, not a percentage as in amountToPay().
    // onBuyVipGood() takes the same field, so the row and the alert agree.
    engine::LabelTTF* paid = UIFactory::createIconWithValue("common_gold.png", intAt(bag, "discount"));
    paid->setAnchorPoint(engine::Vec2(0, 0.5f));
    paid->setPosition(price->getPositionX(), price->getPositionY() - price->getContentSize().height);
    paid->setName("paid");
    row->addChild(paid, 1);
    TMButton* buy = TMButton::buttonWithSpriteFrameName("vip_btnDi.png", getTouchPriority(), this,
                                                        engine::selector(&KTShopLayer::onBuyVipGood), 0.9f);
    buy->setTag(bagId);
    buy->setName("buy");
    // Without swallowing, a touch that begins on the button can still reach the list below it and
    // scroll.
    buy->setIsSwallowTouch(false);
    buy->setConditionalTouchRect(inside);
    buy->setPosition(w * 0.76f, h * 0.4f);
    captionVip(buy, intAt(bag, "vipNeeded"));
    row->addChild(buy, 2);
    return row;
}

// Opens the preview of a bag's contents. The hub is checked first, so no preview is built when
// there is nowhere to put it.
void KTShopLayer::showVipItem(engine::Object* sender) {
    auto* icon = dynamic_cast<engine::Node*>(sender);
    ScreenUI* hub = ScreenUI::existing();
    if (!icon || !hub) return;
    const int bagId = icon->getTag();
    KTShopVipItemShowLayer* preview = KTShopVipItemShowLayer::create();
    if (!preview) return;
    // create() gives a bare layer, so the contents must be filled in before the hub takes it.
    preview->initLayer(kt::json::member(bagOf(bagId), "reward"), bagId);
    hub->addGameLayerChild(preview);
}

// Only asks; the request is sent from answerVipAlert(). A player below the needed level gets the
// top-up question instead, and the pending bag is left unchanged.
void KTShopLayer::onBuyVipGood(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int bagId = button->getTag();
    const Json::Value& bag = bagOf(bagId);
    const int need = intAt(bag, "vipNeeded");
    if (vipLevel() < need) {
        MyAlertView::openMyAlertView("50434", tipWith(50434, need).c_str(), this, "sure", "cancel");
        return;
    }
    // The alert hands back nothing but its tag text, so the id and price have to be stored before
    // it opens.
    pendingVipBagId = bagId;
    pendingVipBagPrice = intAt(bag, "discount");
    MyAlertView::openMyAlertView("50435", tipWith(50435, need).c_str(), this,
                                 std::to_string(pendingVipBagPrice).c_str(), kGoldAmount, nullptr);
}

// The first button of the VIP tabs' alerts.
void KTShopLayer::answerVipAlert(MyAlertView* alert) {
    // Alerts are told apart by this text, so the strings compared here must match the ones given
    // to openMyAlertView().
    const std::string& tag = alert->alertTag;
    if (tag == "50434" || tag == "vipLevelLow") {
        pushTopUp();
    } else if (tag == "50435") {
        // A false answer ends the purchase before anything is recorded or sent.
        if (!NotEnoughLayer::openNotEnougnNotice(kGold, pendingVipBagPrice)) return;
        // Recorded together with the request, ahead of the server's reply, so it counts orders
        // sent and not bags delivered.
        KTStatic::onEvent("普通商城", {{"购买VIP物品Id", std::to_string(pendingVipBagId)}});
        KTServerProtocol::sendProtocol_buyShopVipItem(pendingVipBagId);
    } else if (tag == "refresh_vipShop") {
        // The price is worked out again at the moment of the answer, so the gold check follows the
        // current "refresh_times" even if the list was reloaded while the alert was open.
        if (NotEnoughLayer::openNotEnougnNotice(kGold, rerollPrice())) KTServerProtocol::sendProtocol_2b();
    }
}

// Redraws first, so the bought bag leaves the list even when there is no reward to show, and only
// if the bag tab is still open. The reward window then appears whichever tab is current.
void KTShopLayer::onBuyVipGoodSuccess(engine::Object*) {
    if (currentTab == kVipBagTab) _drawTab(kVipBagTab);
    // createWithRewards() takes a plain pointer. Until release() hands the list over, the
    // unique_ptr frees it on the early returns.
    auto rewards = std::make_unique<std::vector<KTReward>>();
    for (const Json::Value& item : model()->vipBagItems)
        rewards->push_back({4, intAt(item, "props_index"), intAt(item, "props_count_added"), 0});
    // Items carry their own count, but each card and each gem is an entry of 1, so two equal cards
    // show up as two rewards.
    for (const Json::Value& card : model()->vipBagCards) rewards->push_back({2, intAt(card, "card_index"), 1, 0});
    for (const Json::Value& gem : model()->vipBagGems) rewards->push_back({9, intAt(gem, "gem_index"), 1, 0});
    if (rewards->empty()) return;
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    if (KTRewardLayer* shown = KTRewardLayer::createWithRewards(rewards.release())) hub->addGameLayerChild(shown);
}

// The level decides how far up the bag list reaches, so that tab has to be drawn again. The VIP
// shop needs no redraw, since it compares levels when a buy button is pressed.
void KTShopLayer::vipLevelChange(engine::Object*) {
    if (currentTab == kVipBagTab) _drawTab(kVipBagTab);
}

// Takes in a fresh offer list, whether first opened, re-rolled or reloaded by the countdown: tab 4
// becomes current, its rows are drawn and the countdown starts over.
void KTShopLayer::getVipShopDataSuccess(engine::Object*) {
    currentTab = kVipShopTab;
    _updateTabStatus();
    _drawTab(kVipShopTab);
    refreshCountdown = intAt(model()->vipShopInfo, "refresh_time");
    // Remembered because refreshCountdown itself drops below zero in every countdown; later its
    // value no longer tells whether the list arrived already due.
    countdownFromDue_ = refreshCountdown <= 0;
    // The old tick is removed before a new one is scheduled, so the countdown loses one per second
    // however often lists arrive.
    stopRefreshTick();
    schedule(engine::selector(&KTShopLayer::timeRefresh), 1.0f);
}

void KTShopLayer::stopRefreshTick() { unschedule(engine::selector(&KTShopLayer::timeRefresh)); }

// Reloads on the tick that takes the countdown below zero, not at zero: a "refresh_time" of 5 asks
// on the sixth tick, one of 0 on the first.
void KTShopLayer::timeRefresh(float) {
    // While a due list waits out the interval the ticks go on, so the count stops at INT_MIN
    // instead of overflowing.
    if (refreshCountdown > INT_MIN) --refreshCountdown;
    if (refreshCountdown >= 0) return;
    // The first due list reloads at once, as autoReloaded_ is still false. If that request left at
    // uptime 100 and the reply is due again, the next leaves at 130 or later. A list that arrived
    // with time left is not held back.
    const double now = engine::Clock::uptimeSeconds();
    // A list that comes back due again waits out the least interval before the next ask.
    if (countdownFromDue_ && autoReloaded_ && now - lastAutoReload_ < kLeastReloadSeconds) return;
    // Stopped before asking, so one expiry sends one request; the reply restarts the tick in
    // getVipShopDataSuccess().
    stopRefreshTick();
    autoReloaded_ = true;
    lastAutoReload_ = now;
    KTServerProtocol::sendProtocol_2a();
}

// Fits the list between the refresh bar and the curtain, then adds a row per offer.
// buildRefreshBar() does not size the list, so the bar and curtain must have their final places by
// now.
void KTShopLayer::drawVipShop() {
    const float W = win().width;
    const float barY = refreshBar->getPositionY(), barH = refreshBar->getContentSize().height;
    const float curtainH = curtain ? curtain->getContentSize().height : 0;
    const float H = win().height;
    // With a window 640 high, a bar 40 high centred at 60 and a curtain of 80, the view is 460
    // high. It starts at 80 and ends at 540, 20 below the curtain.
    const engine::Size view(W - 50, (H - barY) - barH / 2 - curtainH - 20);
    listView->setContentOffSize(view);
    listView->setPosition(45, barY + barH / 2);
    // Measured after the list is moved and resized; earlier, the buy buttons would get the touch
    // area of the previous tab.
    const engine::Rect inside = listView->worldBoundingBox();
    const int n = kt::json::size(offers());
    for (int i = 0; i < n; ++i) {
        engine::Node* row = makeVipShopCell(i, inside);
        // The 1.25 makes up for the row reporting its unstretched height. With a picture 80 high
        // and a view of 460, the rows sit at 360, 260 and so on.
        row->setPosition(0, view.height - 1.25f * row->getContentSize().height * static_cast<float>(i + 1));
        listView->addChild(row, 0, 0);
        cells.push_back(row);
    }
}

// Builds the row for one offer. The kind of thing is derived from its index and decides the
// picture and which text field is read.
engine::Node* KTShopLayer::makeVipShopCell(int at, const engine::Rect& listRect) {
    const Json::Value& offer = kt::json::element(offers(), at);
    engine::Sprite* row = rowWithBackground();
    const int thing = intAt(offer, "index");
    const int kind = KTStatic::getCardType(thing);
    // Without a picture the row is still built and can be bought; it merely lacks the face and the
    // count badge, which hangs on the face.
    if (PageOfCard* face = PageOfCard::create(kind, 2, Json::Value(), true, thing, false, 0, -2, false, false, -1, 0)) {
        face->setPosition(45, 52);
        row->addChild(face, 1);
        engine::LabelTTF* badge = UIFactory::createFlagNumber(intAt(offer, "count"));
        const engine::Size fs = face->getContentSize();
        badge->setPosition(fs.width / 2 - 15, fs.height / 2 - 0.6f * badge->getContentSize().height);
        face->addChild(badge, 3);
    }
    engine::Sprite* plate = UIFactory::createFlagName(KTStatic::shared()->getIndexName(thing).c_str());
    plate->setPosition(45, 20);
    row->addChild(plate, 2);
    // Kind 9 keeps its text under "desc", the other kinds under "description".
    const std::string text = KTStatic::shared()->getCardJsonByString(kind, thing, kind == 9 ? "desc" : "description");
    engine::LabelTTF* desc =
        engine::LabelTTF::create(text, "FZYHJW.ttf", 10, engine::Size(175, 100), engine::TextHAlignment::Left);
    desc->setColor(engine::Color3B(47, 17, 3));
    desc->setAnchorPoint(engine::Vec2(0, 1));
    desc->setPosition(85, 85);
    desc->setName("desc");
    row->addChild(desc, 1);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("common_gold.png");
    coin->setAnchorPoint(engine::Vec2(0, 0.5f));
    coin->setPosition(85, 35);
    row->addChild(coin, 1);
    engine::LabelTTF* price = BoFont::createStroke(TMFormat("%i", intAt(offer, "price")).c_str(), "FZYHJW.ttf", 12,
                                                   engine::Color3B::white(), 1, engine::Color3B::black());
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(coin->getPositionX() + coin->getContentSize().width + 3, coin->getPositionY());
    price->setName("price");
    row->addChild(price, 1);
    TMButton* buy = TMButton::buttonWithSpriteFrameName("vip_btnDi.png", getTouchPriority(), this,
                                                        engine::selector(&KTShopLayer::vipShopBuyBtnDown), 0.9f);
    // The tag is the offer's place in the list, not an id as in the gift bag rows.
    buy->setTag(at);
    buy->setName("buy");
    buy->setIsSwallowTouch(false);
    buy->setConditionalTouchRect(listRect);
    buy->setPosition(215, 30);
    captionVip(buy, intAt(offer, "viplevel"));
    // An "isbuy" of 0 closes the offer: the button turns grey and takes no touches.
    if (intAt(offer, "isbuy") == 0) {
        buy->setGrayScale(true, true);
        buy->setTouchEnabled(false);
    }
    row->addChild(buy, 2);
    return row;
}

// Buys without a confirming alert, unlike a gift bag: once place, level and gold pass, the request
// leaves at once.
void KTShopLayer::vipShopBuyBtnDown(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int at = button->getTag();
    engine::log("tag == %d", at);
    // The tag dates from when the row was drawn, so it is checked against the current list: with 6
    // offers, 0 to 5 pass.
    if (at < 0 || at >= kt::json::size(offers())) return;
    const Json::Value& offer = kt::json::element(offers(), at);
    const int need = intAt(offer, "viplevel");
    if (vipLevel() < need) {
        // Same text as the gift bags' level alert but under its own tag; answerVipAlert() sends
        // both to the top-up screen.
        MyAlertView::openMyAlertView("vipLevelLow", tipWith(50434, need).c_str(), this, "sure", "cancel");
        return;
    }
    if (!NotEnoughLayer::openNotEnougnNotice(kGold, intAt(offer, "price"))) return;
    KTServerProtocol::sendProtocol_2c(at);
}

// With costs 10, 20, 50 the first re-roll costs 10, and a "refresh_times" of 7 is cut to 2 and
// costs 50.
int KTShopLayer::rerollPrice() {
    const Json::Value& costs = kt::json::member(KTStatic::shared()->getConfigJson("vipShop"), "refreshCost");
    const int n = kt::json::size(costs);
    // An empty or missing table makes the price 0; going on would cut the place to -1.
    if (n == 0) return 0;
    int times = intAt(model()->vipShopInfo, "refresh_times");
    if (times < 0) times = 0;
    if (times > n - 1) times = n - 1;
    return kt::json::toInt(kt::json::element(costs, times));
}

void KTShopLayer::vipShopRefreshBtnDown(engine::Object*) {
    MyAlertView::openMyAlertView("refresh_vipShop", tipWith(50841, rerollPrice()).c_str(), this, "sure", "cancel");
}
