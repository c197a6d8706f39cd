/*
 * Shows the goods of the last shop reply held by the shared model and sends the requests to buy,
 * renew and read them again. onEnter registers for three shop messages and then asks for the
 * goods; each message ends in getDataSuccess, which sets the deadline, rebuilds the rows and
 * restarts a one-second timer. Past the deadline the timer stops itself and asks again, so the
 * next reply starts the next round. The balance and the prices are read anew at each use, and
 * nothing is deducted here: the new balance comes with the reply.
 */
#include "Classes/UI/ScreenUI/Campaigns/Practice/PracticeTaskShop.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Classes/UI/ScreenUI/Campaigns/Practice/ReturnPracticeTaskData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/PageOfCard.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/LabelTTF.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

using kt::json::element;
using kt::json::intAt;
using kt::json::member;

namespace {

constexpr int kTipCaption = 50826;
constexpr int kTipRefreshPrice = 50840;
constexpr int kTipShort = 50842;
// The list is laid out for this many rows however many the reply holds.
constexpr int kRows = 10;
// The goods are asked for again at most this often, whatever the server's countdown says.
constexpr int kMinRefreshSeconds = 3;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

ReturnPracticeTaskData* model() { return ReturnPracticeTaskData::shared(); }
const Json::Value& shop() { return model()->practiceTaskShopData; }
// A row missing from the reply reads index 0, count 0, price 0 and not for sale.
const Json::Value& row(int i) { return element(member(shop(), "item"), i); }
const Json::Value& config() { return KTStatic::shared()->getConfigJson("magicShop"); }
void toast(int id) { MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(id).c_str(), 0); }

}  // namespace

PracticeTaskShop* PracticeTaskShop::create() {
    auto* layer = new PracticeTaskShop();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Read from the player record each time, so a balance changed by a reply counts at once.
int PracticeTaskShop::currency() const {
    return ReturnBaseData::instance()->getItemCount(model()->practiceCurrencyIndex);
}

bool PracticeTaskShop::init() {
    if (!KTLayer::init()) return false;
    use("TP/BX.plist");
    use("TP/PracticeTaskShop.plist");
    _drawBg(BG_STYLE_2);
    const engine::Size win = GameLayer::instance()->winSize;
    const float w = win.width, h = win.height;
    engine::Sprite* curtainPicture = engine::Sprite::createWithName("smeltCurtain.png");
    curtainPicture->setAnchorPoint(engine::Vec2(0.5f, 1));
    curtainPicture->setPosition(w / 2, h - 20);
    addChild(curtainPicture, 2);
    // The curtain hangs from its top edge (anchor y 1), so cy - ch is its lower edge, where the
    // list begins.
    const float cy = curtainPicture->getPositionY(), ch = curtainPicture->getContentSize().height;
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("xl_xianshushangdian.png");
    title->setPosition(w / 2, cy - 25);
    addChild(title, 2);
    currencyIcon = engine::Sprite::createWithSpriteFrameName("xl_xianshi.png");
    currencyIcon->setPosition(currencyIcon->getContentSize().width, title->getPositionY());
    addChild(currencyIcon, 2);
    // The amount gets a holder of its own, so drawAmount can throw the old label away without
    // touching the icon beside it.
    currencyHolder = engine::Node::create();
    addChild(currencyHolder, 2);
    // Needs the icon already in position and the holder created, since it places the number from
    // the one and puts it into the other.
    drawAmount();
    engine::Sprite* plate = engine::Sprite::createWithName("piliangjujuediban.png");
    plate->setPosition(w / 2, 0.08f * h);
    addChild(plate, 2);
    const float lineY = plate->getPositionY() + 20;
    engine::LabelTTF* caption = engine::LabelTTF::create(KTStatic::shared()->getTipByID(kTipCaption), "FZYHJW.ttf", 17);
    caption->setColor(kBlack);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(20, lineY);
    addChild(caption, 2);
    engine::LabelTTF* when = engine::LabelTTF::create(kt::json::stringAt(config(), "refreshTime"), "FZYHJW.ttf", 17);
    when->setName("refreshTime");
    when->setColor(engine::Color3B(255, 0, 0));
    when->setAnchorPoint(engine::Vec2(0, 0.5f));
    // Follows the caption's measured width, so a longer caption text pushes the time to the right
    // instead of running into it.
    when->setPosition(caption->getPositionX() + caption->getContentSize().width, lineY);
    addChild(when, 2);
    TMButton* renew = TMButton::buttonWithSpriteName("publicUpdateButt.png", getTouchPriority(), this,
                                                     engine::selector(&PracticeTaskShop::refreshBtnDown), 0.9f);
    renew->setName("renew");
    renew->setPosition(0.85f * w, lineY);
    addChild(renew, 2);
    const float listBottom = plate->getPositionY() + plate->getContentSize().height / 2;
    // The list fills the space between the bottom plate and the curtain. On a screen too low for
    // both the height becomes 0, not negative. It stays empty until the first reply calls
    // makeScoll.
    goodsList = MyScrollView::create(engine::Size(w, std::max(0.f, (cy - ch) - listBottom)), nullptr);
    goodsList->setName("goods");
    goodsList->setPosition(0, listBottom);
    goodsList->scrollAxis = MyScrollView::kAxisVertical;
    goodsList->dragOutside = true;
    goodsList->noSnap = true;
    goodsList->delegate = this;
    addChild(goodsList, 1);
    _drawCloseBtn();
    return true;
}

void PracticeTaskShop::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    // Observers first, request second, so that the answer to it cannot be missed. The same three
    // ids are listed in onExit and have to stay the same.
    for (int id : {kt::msg::kPracticeShopRead, kt::msg::kPracticeShopRefreshed, kt::msg::kPracticeShopBought})
        bus->registerObserver(id, this, &PracticeTaskShop::getDataSuccess);
    KTServerProtocol::sendProtocol_1e();
}

void PracticeTaskShop::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    for (int id : {kt::msg::kPracticeShopRead, kt::msg::kPracticeShopRefreshed, kt::msg::kPracticeShopBought})
        bus->unregisterObserver(id, this, &PracticeTaskShop::getDataSuccess);
    // Ends the countdown with the screen, so a closed shop sends no more requests. Coming back
    // sends a new one from onEnter, and its reply starts the timer again.
    unschedule(engine::selector(&PracticeTaskShop::timeRefresh));
    KTLayer::onExit();
}

// The stroked label is made anew each time instead of being changed, hence the clearing of the
// holder first.
void PracticeTaskShop::drawAmount() {
    currencyHolder->removeAllChildrenWithCleanup(true);
    engine::LabelTTF* amount =
        BoFont::createStroke(TMFormat("%i", currency()).c_str(), "FZYHJW.ttf", 15, kWhite, 1, kBlack);
    amount->setName("amount");
    amount->setAnchorPoint(engine::Vec2(0, 0.5f));
    amount->setPosition(currencyIcon->getPositionX() + currencyIcon->getContentSize().width / 2 + 3,
                        currencyIcon->getPositionY());
    currencyHolder->addChild(amount);
}

void PracticeTaskShop::getDataSuccess(engine::Object*) {
    // Keeps the server's figure as it came; the lower limit goes into refreshEnd_ only, and the
    // first tick replaces this value.
    refreshCountdown = intAt(shop(), "refresh_time");
    // Counted against the server clock: a pause in the background does not stretch it.
    refreshEnd_ = static_cast<int64_t>(ReturnBaseData::instance()->getCurrentServerTime()) +
                  std::max(refreshCountdown, kMinRefreshSeconds);
    makeScoll();
    // Every one of the three messages comes through here, so a timer may already be running; it is
    // stopped first to leave a single one with a full second ahead.
    unschedule(engine::selector(&PracticeTaskShop::timeRefresh));
    schedule(engine::selector(&PracticeTaskShop::timeRefresh), 1.f);
}

// With the server clock at 10000 and a refresh_time of 600 the deadline is 10600. At 10600 the
// rest is 0 and the timer goes on; the first tick after that sees -1 and asks for the goods.
void PracticeTaskShop::timeRefresh(float) {
    const int64_t left = refreshEnd_ - ReturnBaseData::instance()->getCurrentServerTime();
    // The difference is taken in 64 bits and limited before the cast. Below zero only the sign
    // matters, so -1 stands for any lateness.
    refreshCountdown = static_cast<int>(std::clamp<int64_t>(left, -1, INT32_MAX));
    if (refreshCountdown >= 0) return;
    // Stopped before asking, so one deadline sends one request even if the reply takes several
    // seconds.
    unschedule(engine::selector(&PracticeTaskShop::timeRefresh));
    KTServerProtocol::sendProtocol_1e();
}

void PracticeTaskShop::makeScoll() {
    goodsList->removeAllChildrenWithCleanup(true);
    drawAmount();
    // The 1.25 is the same stretch makeCell gives the strip; if one changes, the other has to
    // follow, or rows overlap or leave gaps.
    const float rh = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png")->getContentSize().height * 1.25f;
    // When this online switch is "off" the first three rows are left out. The others keep their
    // own numbers, so the top row shown is 3 and the total is 7.
    firstRow = kt::json::stringAt(GameLayer::instance()->onlineConfig, "xianshuqiansangewuping") == "off" ? 3 : 0;
    goodsList->itemExtent = rh;
    goodsList->itemTotal = kRows - firstRow;
    const float view = goodsList->getViewSize().height;
    for (int i = firstRow; i < kRows; ++i) {
        engine::Node* cell = makeCell(i, goodsList->getRect());
        // Rows go down from the top of the view. With a view of 400 and rows of 80 the first sits
        // at 320, the second at 240, and the sixth at -80, below the view until scrolled to.
        // Subtracting firstRow closes the gap the hidden rows would leave.
        cell->setPosition(25, view - rh - (i - firstRow) * rh);
        goodsList->addChild(cell);
    }
}

// Takes the number of the row in the reply, not its place on screen. The visible rectangle is the
// list's and is only passed on to the buy button.
engine::Node* PracticeTaskShop::makeCell(int i, const engine::Rect& visible) {
    const Json::Value& r = row(i);
    const int x = intAt(r, "index"), c = intAt(r, "count"), p = intAt(r, "price"), b = intAt(r, "isbuy");
    engine::Sprite* strip = engine::Sprite::createWithSpriteFrameName("bx_wenzitiao.png");
    engine::Node* cell = engine::Node::create();
    cell->setName(TMFormat("row%d", i));
    cell->setContentSize(strip->getContentSize());
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setScaleY(1.25f);
    cell->addChild(strip);
    const int type = KTStatic::getCardType(x);
    // When no card face comes back, the row goes without picture and count, and the name, price
    // and button are still made.
    if (PageOfCard* face = PageOfCard::create(type, 2, Json::Value(), true, x, false, 0, -2, false, false, -1, 0)) {
        face->setPosition(45, 52);
        cell->addChild(face);
        const engine::Size fs = face->getContentSize();
        engine::LabelTTF* badge = UIFactory::createFlagNumber(c);
        badge->setName("count");
        badge->setPosition(fs.width / 2 - 15, fs.height / 2 - 0.6f * badge->getContentSize().height);
        face->addChild(badge);
    }
    engine::Sprite* plate = UIFactory::createFlagName(KTStatic::shared()->getIndexName(x).c_str());
    plate->setPosition(45, 20);
    cell->addChild(plate);
    engine::LabelTTF* description =
        engine::LabelTTF::create(KTStatic::shared()->getCardJsonByString(type, x, "description"), "FZYHJW.ttf", 10,
                                 engine::Size(175, 100), engine::TextHAlignment::Left);
    description->setColor(engine::Color3B(47, 17, 3));
    description->setAnchorPoint(engine::Vec2(0, 1));
    description->setPosition(85, 85);
    cell->addChild(description);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("xl_xianshi.png");
    coin->setAnchorPoint(engine::Vec2(0, 0.5f));
    coin->setPosition(85, 25);
    cell->addChild(coin);
    engine::LabelTTF* price = BoFont::createStroke(TMFormat("%i", p).c_str(), "FZYHJW.ttf", 12, kWhite, 1, kBlack);
    price->setName("price");
    price->setAnchorPoint(engine::Vec2(0, 0.5f));
    price->setPosition(coin->getPositionX() + coin->getContentSize().width + 3, 25);
    cell->addChild(price);
    TMButton* buy = TMButton::buttonWithSpriteFrameName("xl_shangdiangoumai.png", getTouchPriority(), this,
                                                        engine::selector(&PracticeTaskShop::buyBtnDown), 0.9f);
    buy->setName("buy");
    // buyBtnDown uses this tag to find the price and sends it to the server as the row, so it must
    // be the row number of the reply.
    buy->setTag(i);
    buy->setPosition(215, 30);
    // The touch is passed on, so a drag that begins on the button can still move the list.
    buy->setSwallowsTouches(false);
    buy->setConditionalTouchRect(visible);
    // Also the state of a row just bought: the model writes 0 into its "isbuy", and the rebuilt
    // row comes out grey and dead to touch.
    if (b == 0) {
        buy->setGrayScale(true, true);
        buy->setTouchEnabled(false);
    }
    cell->addChild(buy);
    return cell;
}

void PracticeTaskShop::buyBtnDown(engine::Object* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int t = node->getTag();
    // Checked at the tap against the present balance, as the button is active however little the
    // player has.
    if (currency() >= intAt(row(t), "price")) {
        // The reply to a purchase does not say which row it was for; the model marks the row
        // remembered here as sold. So it is set before the request goes.
        model()->buyRowIndex = t;
        KTServerProtocol::sendProtocol_1g(t);
    } else {
        toast(kTipShort);
    }
}

// With costs of 10, 20 and 50, the first renewal costs 10, the second 20, the third 50, and each
// later one 50 as well.
int PracticeTaskShop::refreshPrice() const {
    const Json::Value& costs = member(config(), "refreshCost");
    const int n = kt::json::size(costs);
    // No list means a price of 0. The early return also keeps the clamp below from getting an
    // upper limit of -1.
    if (n == 0) return 0;
    const int k = std::clamp(intAt(shop(), "refresh_times"), 0, n - 1);
    return kt::json::toInt(element(costs, k));
}

// Only asks. The request is sent from AlertViewButtDown once the player agrees.
void PracticeTaskShop::refreshBtnDown(engine::Object*) {
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(kTipRefreshPrice), {std::to_string(refreshPrice())});
    MyAlertView::openMyAlertView(kRefreshTag, text.c_str(), this, "sure", "cancel");
}

void PracticeTaskShop::AlertViewButtDown(MyAlertView* alert) {
    // Goes on only for button 0 of this screen's own question; any other button leaves everything
    // as it was.
    if (!alert || alert->pressedTag != 0 || alert->alertTag != kRefreshTag) return;
    // The price is worked out again, because the countdown may have brought new shop data while
    // the question was open.
    if (currency() < refreshPrice()) {
        toast(kTipShort);
    } else {
        KTServerProtocol::sendProtocol_1f();
    }
}
