/*
 * Shows the contents of one VIP gift bag in a panel over the darkened screen and lets the player
 * buy the bag from there. A layer made by create() is empty until initLayer() builds the panel and
 * has makeContent() turn the reward lists into rows. Buying takes two steps: onBuyItem() stores
 * the bag's id and price and opens an alert, and AlertViewButtDown() uses them when the first
 * button is pressed. Either alert, once accepted, ends in onClose(), which takes the layer off the
 * screen.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTShopVipItemShowLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyScrollView.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/PageOfCard.h"
#include "engine/Layer.h"
#include "framework/TMUtils.h"

namespace {

using kt::json::intAt;

constexpr int kGold = 3;
// Things of this kind keep their text under "desc" and get a level mark in their row.
constexpr int kGemKind = 9;
const engine::Color3B kGemLevel(157, 250, 0);

std::string tipWith(int id, int value) {
    return TMStringFromFormat(KTStatic::shared()->getTipByID(id), {std::to_string(value)});
}

engine::LabelTTF* outlined(const std::string& text, float size, const engine::Color3B& fill) {
    return BoFont::createStroke(text.c_str(), "FZYHJW.ttf", size, fill, 1, engine::Color3B::black());
}

}  // namespace

// A layer whose init() fails is deleted and null returned, so callers must check. A good one comes
// back autoreleased and has to be added to a parent, or retained, to outlive the current pool.
KTShopVipItemShowLayer* KTShopVipItemShowLayer::create() {
    auto* layer = new KTShopVipItemShowLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Meant to be called once per layer, since it adds the whole panel anew each time. The bag's id
// goes into the buy button's tag, where onBuyItem() picks it up.
void KTShopVipItemShowLayer::initLayer(const Json::Value& rewardList, int bagId) {
    // Stored first because makeContent() reads the lists from this member.
    rewards = rewardList;
    const engine::Size win = GameLayer::instance()->winSize;
    // An alpha of 155 out of 255 leaves the screen behind visible at about 39 percent.
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 155), win.width, win.height));
    panel = engine::Sprite::createWithSpriteFrameName("bg_yellow.png");
    panel->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(panel, 1);
    const engine::Size p = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("vip_libaoyulanTop.png");
    title->setPosition(p.width * 0.5f, p.height);
    panel->addChild(title);
    TMButton* close = TMButton::buttonWithSpriteName("backButt.png", 0, this,
                                                     engine::selector(&KTShopVipItemShowLayer::closeFromButton), 0.9f);
    close->setAnchorPoint(engine::Vec2(1, 1));
    close->setPosition(p.width, p.height);
    close->setName("close");
    panel->addChild(close, 1);
    buyButton = TMButton::buttonWithSpriteFrameName("sc_goumaianniu.png", 0, this,
                                                    engine::selector(&KTShopVipItemShowLayer::onBuyItem), 0.9f);
    buyButton->setTag(bagId);
    // Anchored by its top edge at height 0, so the button hangs below the panel instead of
    // covering the list.
    buyButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    buyButton->setScale(1.2f);
    buyButton->setPosition(p.width * 0.5f, 0);
    panel->addChild(buyButton, 1);
    // The list gives up 0.65 of the title's height: a panel of 400 with a title of 60 leaves 361.
    listView = MyScrollView::create(engine::Size(p.width, p.height - 0.65f * title->getContentSize().height), nullptr);
    listView->scrollAxis = MyScrollView::kAxisVertical;
    listView->itemExtent = kRowHeight;
    listView->setIsSwallowTouch(false);
    listView->setPosition(p.width * 0.05f, p.height * 0.05f);
    // Needs both the rewards and the list, whose view height sets where the first row goes.
    makeContent();
    panel->addChild(listView);
}

// Flattens the reward lists into one run of rows. Each entry is a pair of thing and count; lists
// before kFirstShownList are skipped, and empty ones add no rows.
void KTShopVipItemShowLayer::makeContent() {
    const float listH = listView->getViewSize().height;
    rows.clear();
    for (int list = kFirstShownList; list < kt::json::size(rewards); ++list) {
        const Json::Value& pairs = kt::json::element(rewards, list);
        for (int i = 0; i < kt::json::size(pairs); ++i) {
            const Json::Value& pair = kt::json::element(pairs, i);
            engine::Node* row =
                makeCell(kt::json::toInt(kt::json::element(pair, 0)), kt::json::toInt(kt::json::element(pair, 1)));
            // rows holds the rows made so far over all lists, so the first lies one row height
            // below the top and numbering does not restart with a new list. It must be read before
            // the push below.
            row->setPosition(0, listH - kRowHeight * static_cast<float>(rows.size() + 1));
            rows.push_back(row);
        }
    }
    // The rows are gathered first so that the list knows their final number before the first one
    // is added.
    listView->itemTotal = static_cast<int>(rows.size());
    for (engine::Node* row : rows) listView->addChild(row, 0, 0);
}

// Unlike the rows of the shop's own tabs, this one reports the stretched height: a picture 80 high
// gives a row of 100.
engine::Node* KTShopVipItemShowLayer::makeCell(int thing, int count) {
    engine::Sprite* background = engine::Sprite::create("bx_wenzitiao.png");
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setScaleY(1.25f);
    const float w = background->getContentSize().width, h = background->getContentSize().height * 1.25f;
    engine::Sprite* row = engine::Sprite::create();
    row->setContentSize(engine::Size(w, h));
    row->addChild(background);
    const int kind = KTStatic::getCardType(thing);
    engine::Vec2 faceAt(w * 0.2f, h * 0.73f);
    // Stays 0 when no picture can be made; a gem's level mark then falls on the same spot as the
    // count badge.
    float faceW = 0;
    if (PageOfCard* face = PageOfCard::create(kind, 2, Json::Value(), true, thing, false, 0, -2, false, false, -1, 0)) {
        face->setPosition(faceAt);
        faceW = face->getContentSize().width;
        row->addChild(face, 1);
    }
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("setSquadNameBg.png");
    plate->setPosition(w * 0.2f, h * 0.3f);
    row->addChild(plate, 2);
    engine::LabelTTF* name =
        outlined(KTStatic::shared()->getCardJsonByString(kind, thing, "name"), 12, engine::Color3B::white());
    name->setName("name");
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    const float room = 0.9f * plate->getContentSize().width;
    // Long names are shrunk to 90 percent of the plate, short ones are left alone: on a plate 100
    // wide, a name of 120 is scaled by 0.75.
    if (name->getContentSize().width > room) name->setScale(room / name->getContentSize().width);
    plate->addChild(name);
    const std::string text =
        KTStatic::shared()->getCardJsonByString(kind, thing, kind == kGemKind ? "desc" : "description");
    engine::LabelTTF* desc = engine::LabelTTF::create(text, "FZYHJW.ttf", 12, engine::Size(w * 0.6f, h * 0.9f),
                                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    desc->setColor(engine::Color3B(0, 0, 0));
    desc->setPosition(w * 0.65f, h * 0.65f);
    row->addChild(desc, 1);
    engine::Sprite* badge = engine::Sprite::create("common_jiaobiao.png");
    const engine::Size bs = badge->getContentSize();
    // Placed from the face's position but added to the row, so the count shows even without a
    // picture.
    badge->setPosition(faceAt.x + bs.width, faceAt.y + 1.2f * bs.height);
    badge->setName("count");
    engine::LabelTTF* number = outlined(std::to_string(count), 10, engine::Color3B::white());
    number->setPosition(bs.width / 2, bs.height / 2);
    badge->addChild(number);
    row->addChild(badge, 3);
    if (kind == kGemKind) {
        engine::Sprite* lv = engine::Sprite::createWithSpriteFrameName("common_icon_lv.png");
        lv->setName("gemLevel");
        lv->setPosition(badge->getPositionX() - 0.8f * faceW, badge->getPositionY());
        engine::LabelTTF* level =
            outlined(std::to_string(intAt(KTStatic::shared()->getGemJson(thing), "level")), 10, kGemLevel);
        level->setPosition(1.3f * lv->getContentSize().width, lv->getContentSize().height / 2);
        lv->addChild(level);
        row->addChild(lv, 3);
    }
    return row;
}

// Only asks, as the buttons in the shop's list do. The level and price are read from the bag table
// by id, because rewards holds nothing but the contents.
void KTShopVipItemShowLayer::onBuyItem(engine::Object* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int bagId = button->getTag();
    const Json::Value& bag = kt::json::member(KTStatic::shared()->getVipBagJson(), bagId);
    const int need = intAt(bag, "vipNeeded");
    if (ReturnBaseData::instance()->getvip_level() < need) {
        MyAlertView::openMyAlertView("50434", tipWith(50434, need).c_str(), this, "sure", "cancel");
        return;
    }
    // Stored before the alert opens, since its answer brings back only the alert's tag.
    pendingBagId = bagId;
    pendingPrice = intAt(bag, "discount");
    MyAlertView::openMyAlertView("50435", tipWith(50435, need).c_str(), this, std::to_string(pendingPrice).c_str(), 0,
                                 nullptr);
}

void KTShopVipItemShowLayer::AlertViewButtDown(MyAlertView* alert) {
    // Any button but the first leaves the preview open and sends nothing.
    if (!alert || alert->pressedTag != 0) return;
    // onClose() may drop the last reference to this layer; holding one here keeps it alive until
    // the method returns.
    const engine::RefPtr<KTShopVipItemShowLayer> self(this);
    if (alert->alertTag == "50434") {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTRechargeLayer::shared());
        onClose();
    } else if (alert->alertTag == "50435") {
        // Too little gold means no request is sent, but the preview closes all the same.
        if (NotEnoughLayer::openNotEnougnNotice(kGold, pendingPrice))
            KTServerProtocol::sendProtocol_buyShopVipItem(pendingBagId);
        onClose();
    }
}

// The hub takes the layer off if there is one; otherwise it leaves its parent directly, and
// without a parent nothing happens. The layer may be destroyed here, so callers that go on using
// it must hold a reference.
void KTShopVipItemShowLayer::onClose() {
    if (ScreenUI* hub = ScreenUI::existing()) {
        hub->removeGameLayerChild(this);
    } else if (getParent()) {
        removeFromParentAndCleanup(true);
    }
}
