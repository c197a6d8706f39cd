/*
 * Runs a scratch card of nine cells. A touch on a cell asks the server for a card, free while the
 * day's allowance lasts and otherwise after the player agrees to the price. The reply puts icons
 * under the covers and sets cardInPlay, after which touches and drags remove covers. When the last
 * cover goes, a win plays the banner and coins and a blank shows a notice; revealDone then lets
 * the next new touch reset the card through refresh. The request flag and the results live in
 * ReturnGGKData, not in the popup.
 */
#include "Classes/UI/ScreenUI/Events/GGKPopup.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/Events/KTCoinRain.h"
#include "Classes/UI/ScreenUI/Events/ReturnGGKData.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/MyMessageNotice.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";

ReturnGGKData* card() { return ReturnGGKData::shared(); }
int price() { return kt::json::intAt(KTStatic::shared()->getConfigJson("guaguacard"), "guaguacardcost"); }
engine::Size win() { return engine::Director::shared()->getWinSize(); }

}  // namespace

GGKPopup* GGKPopup::create() {
    auto* p = new GGKPopup();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->autorelease();
    return p;
}

// Clamped at zero, so 5 cards used out of 3 free ones shows 0 and not -2.
int GGKPopup::freeLeft() {
    return std::max(0,
                    KTStatic::shared()->getConfigData("freeGuagua") - ReturnBaseData::instance()->getGGKTodayTimes());
}

bool GGKPopup::init() {
    cardLayer = engine::Node::create();
    coinLayer = KTCoinRain::create(kCoinsPerDrop);
    cardInPlay = revealDone = touchHandled = buyingConfirmed = false;
    if (!KTPopup::init(1)) return false;
    cardLayer->setName("cards");
    addChild(cardLayer, 1);
    coinLayer->setName("coins");
    addChild(coinLayer, 6);
    use("TP/GGK.plist");
    const engine::Size w = win();
    const engine::Rect box = panelPicture ? panelPicture->boundingBox() : engine::Rect(0, 0, w.width, w.height);
    const float top = box.getMaxY();
    auto* header = engine::Sprite::createWithSpriteFrameName("ggk_guaguakataitou.png");
    header->setPosition(w.width / 2, top + 15);
    addChild(header, 2);
    auto* strip = engine::Sprite::createWithSpriteFrameName("ggk_tiaofu.png");
    strip->setPosition(w.width / 2, top - 45);
    addChild(strip, 2);
    const float cellH = engine::Sprite::sizeOfName("ggk_guakaideka.png").height;
    const float firstRow = strip->getPositionY() - strip->getContentSize().height / 2 - cellH / 2;
    for (int i = 0; i < 9; ++i) {
        auto* cell = engine::Sprite::createWithSpriteFrameName("ggk_guakaideka.png");
        cell->setName("cell" + std::to_string(i));
        // Fills three rows of three from the top left, centred on the screen's width. Cell 5 has
        // column 2 and row 1, so it sits 82 right of the centre and 74 below the first row.
        cell->setPosition(w.width / 2 + 82.f * static_cast<float>(i % 3 - 1),
                          firstRow - 74.f * static_cast<float>(i / 3));
        cardLayer->addChild(cell, 2);
        addCover(cell);
        cards.push_back(cell);
    }
    freeLabel = engine::LabelTTF::create(TMSafeFormat(KTStatic::shared()->getTipByID(51394), {freeLeft()}), kFont, 20);
    freeLabel->setName("free");
    freeLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
    freeLabel->setPosition(w.width / 2, box.getMinY() - 20);
    addChild(freeLabel, 2);
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, engine::Color3B(255, 255, 255))) {
        gold->setName("gold");
        gold->setPosition(0.625f * w.width, box.getMinY() - 20);
        addChild(gold, 2);
    }
    return true;
}

// A cell counts as unscratched exactly while it has a child with kCoverTag. coveredCells and
// _checkCollide rely on that, so a cell must not hold two covers.
void GGKPopup::addCover(engine::Sprite* cell) {
    auto* cover = engine::Sprite::createWithSpriteFrameName("ggk_weiguakaideka.png");
    cover->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    cell->addChild(cover, 1, kCoverTag);
}

void GGKPopup::onEnter() {
    KTPopup::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kScratchCardUsed, this, &GGKPopup::_gotCardFromServer);
    bus->registerObserver(kt::msg::kTopUpOpened, this, &GGKPopup::rechargeLayerShown);
    bus->registerObserver(kt::msg::kTopUpClosed, this, &GGKPopup::rechargeLayerExited);
}

void GGKPopup::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kScratchCardUsed, this, &GGKPopup::_gotCardFromServer);
    bus->unregisterObserver(kt::msg::kTopUpOpened, this, &GGKPopup::rechargeLayerShown);
    bus->unregisterObserver(kt::msg::kTopUpClosed, this, &GGKPopup::rechargeLayerExited);
    coinLayer->stop();
    KTPopup::onExit();
}

void GGKPopup::onClose() {
    // Closing can release the last reference to the popup, so self keeps it alive until this
    // method returns.
    const engine::RefPtr<GGKPopup> self(this);
    coinLayer->stop();
    KTPopup::onClose();
}

int GGKPopup::coveredCells() const {
    int n = 0;
    for (engine::Sprite* c : cards) n += c->getChildByTag(kCoverTag) ? 1 : 0;
    return n;
}

bool GGKPopup::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    // The touch after a finished card is used up by clearing it; asking for another card takes a
    // further touch.
    if (revealDone) {
        revealDone = false;
        refresh();
        return true;
    }
    const engine::Vec2 at = touch->getLocation();
    const engine::Rect box = panelPicture ? panelPicture->boundingBox() : engine::Rect();
    // A touch outside the panel closes the popup, but not while a card is being scratched.
    if (!cardInPlay && !box.containsPoint(convertToNodeSpace(at))) {
        onClose();
        return true;
    }
    _checkCollide(at);
    return true;
}

void GGKPopup::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) { _checkCollide(touch->getLocation()); }

void GGKPopup::ccTouchEnded(engine::Touch*, engine::TouchEvent*) { touchHandled = false; }

// Handles both presses and drags for the cell under the point. With a card in play it removes that
// cell's cover; without one it starts the next card, free if possible.
void GGKPopup::_checkCollide(const engine::Vec2& world) {
    // The cells' boxes are in the card layer's space (the popup scales in as it opens).
    const engine::Vec2 point = cardLayer->convertToNodeSpace(world);
    engine::Sprite* hit = nullptr;
    for (engine::Sprite* c : cards)
        if (c->boundingBox().containsPoint(point)) {
            hit = c;
            break;
        }
    if (!hit) return;
    if (cardInPlay) {
        if (engine::Node* cover = hit->getChildByTag(kCoverTag)) cover->removeFromParentAndCleanup(true);
        // Goes on only once no cover is left. Clearing cardInPlay next keeps the result from being
        // played twice for one card.
        if (coveredCells() > 0) return;
        cardInPlay = false;
        if (prizeIcon != 0) {
            _playRewardAnimation();
        } else {
            MyMessageNotice::openMessageNotice(KTStatic::shared()->getTipByID(50260).c_str(), 0);
            revealDone = true;
        }
        return;
    }
    if (_freeAvailable()) {
        _prepareCard();
        return;
    }
    // A drag calls this method for every move, so without the flag one gesture could open many
    // alerts. It is reset when the touch ends. The free path above is held back by waitingForCard
    // instead.
    if (touchHandled) return;
    if (buyingConfirmed) {
        _buyCard();
    } else {
        MyAlertView::openMyAlertView("", KTStatic::shared()->getTipByID(50275).c_str(), this,
                                     std::to_string(price()).c_str(), 0, nullptr);
    }
    touchHandled = true;
}

bool GGKPopup::_freeAvailable() const {
    return ReturnBaseData::instance()->getGGKTodayTimes() < KTStatic::shared()->getConfigData("freeGuagua");
}

void GGKPopup::_prepareCard() {
    // One request at a time: more touches before the reply send nothing. The flag is on the shared
    // model, so it outlasts this popup.
    if (card()->waitingForCard) return;
    card()->waitingForCard = true;
    KTServerProtocol::sendProtocol_GGK();
}

void GGKPopup::_buyCard() {
    if (NotEnoughLayer::openNotEnougnNotice(3, price())) _prepareCard();
}

// Only the button with tag 0 buys. The consent is remembered until the popup is created anew, so
// later paid cards skip the question, though _buyCard still checks the price each time.
void GGKPopup::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    buyingConfirmed = true;
    _buyCard();
}

void GGKPopup::_gotCardFromServer(engine::Object*) {
    revealDone = false;
    freeLabel->setString(TMSafeFormat(KTStatic::shared()->getTipByID(51394), {freeLeft()}));
    // Holds the win back so that the gold display does not give the result away. With goldAfter
    // 150 and a prize of 60 the player sees 90 until _playRewardAnimation sets 150.
    ReturnBaseData::instance()->setGold(card()->goldAfter - card()->prizeAmount);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    prizeIcon = ReturnGGKData::iconOfPrize(card()->prizeId);
    icons_ = ReturnGGKData::fillCells(ReturnGGKData::tableIcons(), prizeIcon, random_);
    const Json::Value& table = KTStatic::shared()->getGGKJson();
    for (int i = 0; i < 9; ++i) {
        engine::Sprite* cell = cards[i];
        cell->setTag(icons_[i]);
        if (icons_[i] == 0) continue;
        auto* icon = engine::Sprite::createWithSpriteFrameName(TMFormat("%d_small.png", icons_[i]));
        icon->setName("icon" + std::to_string(i));
        icon->setPosition(cell->getPosition());
        // Icons are siblings of the cells, one depth below them, and not their children. refresh
        // finds them as whatever in the card layer is not in cards.
        cardLayer->addChild(icon, 1);
        int reward = 0;
        // The first table entry with this icon supplies the amount; if none matches, or its reward
        // is 0, the icon stays without a number and diamond.
        for (const std::string& key : table.getMemberNames()) {
            const Json::Value& entry = kt::json::member(table, key);
            if (kt::json::textToInt(kt::json::member(entry, "icon")) != icons_[i]) continue;
            reward = kt::json::intAt(entry, "reward");
            break;
        }
        if (reward == 0) continue;
        const engine::Size is = icon->getContentSize();
        auto* value = engine::LabelBMFont::create(std::to_string(reward), "buld_guaguakahuangsezi.fnt");
        value->setName("reward");
        value->setPosition(is.width / 2 - 14, is.height / 2);
        icon->addChild(value, 1);
        auto* diamond = engine::Sprite::createWithSpriteFrameName("ggk_zuanshi.png");
        diamond->setScale(0.8f);
        diamond->setPosition(value->getPositionX() + value->getContentSize().width / 2 + 8, is.height / 2);
        icon->addChild(diamond, 1);
    }
    cardInPlay = true;
}

void GGKPopup::_playRewardAnimation() {
    coinLayer->start();
    TMSound::shared()->playEffect("sound/otherSound/os_21.mp3");
    ReturnBaseData::instance()->setGold(card()->goldAfter);
    TMMessageManager::shared()->postMessage(kt::msg::kPlayerValuesChanged);
    const engine::Size w = win();
    auto* sign = engine::Sprite::createWithSpriteFrameName("ggk_zhongjiang.png");
    sign->setName("banner");
    sign->setAnchorPoint(engine::Vec2(0.5f, 1));
    const engine::Size ss = sign->getContentSize();
    auto* amount = engine::LabelTTF::create(std::to_string(card()->prizeAmount), kFont, 50);
    amount->setName("amount");
    amount->setPosition(ss.width / 2, 42);
    sign->addChild(amount);
    // Starts just above the screen. With a screen 480 high and a sign 120 high, its top goes from
    // 600 down to 490, waits three seconds and rises to 610, out of sight again.
    sign->setPosition(w.width / 2, w.height + ss.height);
    addChild(sign, 98);
    banner = sign;
    sign->runAction(engine::Sequence::create(
        {engine::EaseBounceOut(engine::MoveBy::create(0.5f, engine::Vec2(0, -(ss.height - 10)))),
         engine::DelayTime::create(3), engine::MoveBy::create(0.5f, engine::Vec2(0, ss.height)),
         engine::CallFuncN::create(this, engine::selector(&GGKPopup::_animationEnded))}));
}

void GGKPopup::_animationEnded(engine::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    banner = nullptr;
    // On a win this is set only after the banner has left, so a touch cannot clear the card
    // through revealDone before then.
    revealDone = true;
}

void GGKPopup::refresh() {
    // Loops over a copy of the children, because removing a node changes the list being walked.
    for (engine::Node* n : std::vector<engine::Node*>(cardLayer->getChildren().begin(), cardLayer->getChildren().end()))
        if (std::find(cards.begin(), cards.end(), n) == cards.end()) n->removeFromParentAndCleanup(true);
    for (engine::Sprite* cell : cards) {
        cell->removeAllChildrenWithCleanup(true);
        addCover(cell);
    }
    icons_ = {};
    cardInPlay = false;
    touchHandled = false;
}

// Moves the popup aside instead of removing it, so onExit does not run and the observers and the
// card in progress survive while the top-up window is open.
void GGKPopup::hideMe(bool hidden) { setPositionX(hidden ? 1000 : 0); }
void GGKPopup::rechargeLayerShown(engine::Object*) { hideMe(true); }
void GGKPopup::rechargeLayerExited(engine::Object*) { hideMe(false); }
