// The potential activation screen: the chosen card now and with its preview, the count
// left today, the price of the side, the checks of a press, "hy" and its redraw, the item
// detail and the switch back to the conversion screen.
#include "Classes/UI/ScreenUI/ScreenTraining/CompetenceTransfer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/Squads/ScreenThings.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::cardgrowth::toastTip;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kConfig = "potentialActivation";
const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);

ReturnPotentialData* model() { return ReturnPotentialData::shared(); }
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
// The record is looked up again on each call, so callers follow a change of competenceTransferId
// without keeping a copy of their own.
const Json::Value& selectedCard() { return reader()->getCardJson(2, model()->competenceTransferId); }
// An id alone isn't enough: when the lookup gives no object for it, the screen acts as if nothing
// were chosen and reads no values from the record.
bool chosen() { return model()->competenceTransferId != 0 && selectedCard().isObject(); }
float winWidth() { return GameLayer::instance()->winSize.width; }

// The hero favours defence (its static attack below its static defence).
bool favoursDefence(const Json::Value& card) {
    const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(card, "card_index"));
    // The test is strict, so a hero with equal values counts as an attacker: 80 against 120 gives
    // true, 80 against 80 gives false.
    return intAt(hero, "atk") < intAt(hero, "def");
}

}  // namespace

CompetenceTransfer* CompetenceTransfer::create() { return engine::createAutoreleased<CompetenceTransfer>(); }

PagedCardCell* CompetenceTransfer::newCell() { return new CompetenceTransferCell(); }

bool CompetenceTransfer::init() {
    if (!KTLayer::init()) return false;
    side = 0;
    const float w = winWidth();
    const float boxW = engine::Sprite::createWithSpriteFrameName("xlw_kuang.png")->getContentSize().width;
    // Both side buttons stand two box widths from the middle. With a window 320 wide and a box of
    // 30 they land at 100 and 220.
    buildFrame({"qljh_qljh.png", "qljh_nenglizhuanhuan.png", engine::selector(&CompetenceTransfer::PotentialBtnDown),
                w * 0.5f - 2 * boxW, w * 0.5f + 2 * boxW, engine::selector(&CompetenceTransfer::atkBtnDown),
                engine::selector(&CompetenceTransfer::defBtnDown)});
    startButton = TMButton::buttonWithSpriteFrameName("Activate.png", getTouchPriority(), this,
                                                      engine::selector(&CompetenceTransfer::startBtnDown), 0.9f);
    startButton->setPosition(w * 0.5f + 3, panelY() - panel->getContentSize().height * 0.5f + 20);
    startButton->setName("start");
    addChild(startButton, 3);
    updateScrollView();
    // The model is shared and outlives the screen, so a card picked on an earlier visit is dropped
    // here before the player can press start.
    selectKeltoCard(0);
    updateRightHead();
    updateItemNode();
    updateAtkAndDefBtn();
    return true;
}

void CompetenceTransfer::onEnter() {
    KTLayer::onEnter();
    // The message is what redraws the screen after a request. Registration is tied to entering and
    // leaving, and onExit must name the same message, target and handler to undo it.
    TMMessageManager::shared()->registerObserver(kt::msg::kPotentialActivated, this,
                                                 &CompetenceTransfer::compentenceSuccess);
}

void CompetenceTransfer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPotentialActivated, this,
                                                   &CompetenceTransfer::compentenceSuccess);
    KTLayer::onExit();
}

// ---- values ---------------------------------------------------------------------------------------

void CompetenceTransfer::shownValues(const Json::Value& card, int& attack, int& defense) {
    int a = 0, d = 0;
    // The base is taken at the card's own renewal_times, while previewOf asks for it at 0.
    baseValues(card, intAt(card, "renewal_times"), a, d);
    using kt::clamped::add;
    using kt::clamped::sub;
    // The two conversions cross over: attack loses trans_def and defence loses trans_atk, since
    // each field is named for the side that gained the points. With a base attack of 500,
    // activate_atk 20 and trans_def 50 the head shows 470.
    attack = sub(add(a, intAt(card, "activate_atk")), intAt(card, "trans_def"));
    defense = sub(add(d, intAt(card, "activate_def")), intAt(card, "trans_atk"));
}

int CompetenceTransfer::previewOf(const Json::Value& card, int s) {
    int a = 0, d = 0;
    // Rebirth 0 is passed whatever the card has reached, so the preview stays the same as the card
    // is reborn.
    baseValues(card, 0, a, d);
    const double factor = kt::json::doubleAt(KTStatic::shared()->getConfigJson(kConfig), "activeValue");
    // With a factor of 0.05 and a base attack of 130 the product is 6.5 and the preview reads 6. A
    // side other than 0 takes the defence.
    return kt::clamped::toInt(std::floor(factor * (s == 0 ? a : d)));
}

void CompetenceTransfer::priceOf(int s, int i, int& itemId, int& count) {
    // Each element is a pair of item id and count. If "activeAttack" held [[7, 5], [8, 1]], side 0
    // with i = 1 would give itemId 8 and count 1. A side other than 1 reads the attack price.
    const Json::Value& pair = kt::json::element(
        kt::json::member(KTStatic::shared()->getConfigJson(kConfig), s == 1 ? "activeDefense" : "activeAttack"), i);
    itemId = kt::json::toInt(kt::json::element(pair, 0));
    count = kt::json::toInt(kt::json::element(pair, 1));
}

// ---- the card and its side --------------------------------------------------------------------------

void CompetenceTransfer::selectKeltoCard(int cardId) {
    // The id has to be stored first, because both heads and selectedCard read it from the model.
    model()->competenceTransferId = cardId;
    engine::log("ReturnPotentialData_->competenceTransferId = %d", cardId);
    updateLeftHead();
    // The starting side follows the hero's own leaning, so a press without changing sides skips
    // the question in startBtnDown. It must be set before the two calls below, which draw the
    // ticks, the price and the preview from it.
    side = favoursDefence(selectedCard()) ? 1 : 0;
    updateAtkAndDefBtn();
    updateRightHead();
}

void CompetenceTransfer::updateLeftHead() {
    leftHead = freshHead(leftHead, 65, !chosen());
    leftHead->setName("leftHead");
    // Without a card the head is still made, but it stays without picture and numbers.
    if (chosen()) {
        const Json::Value& card = selectedCard();
        drawCard(leftHead, card, true);
        int attack = 0, defense = 0;
        shownValues(card, attack, defense);
        drawValue(leftHead, true, -30, attack, "attack");
        drawValue(leftHead, false, 12, defense, "defense");
    }
    // The count of activations belongs to the card too, so each redraw of the left head brings it
    // up to date.
    updateTimes();
}

void CompetenceTransfer::updateRightHead() {
    // The head is renewed before the check below, so the member points to a new one even when no
    // card is chosen.
    rightHead = freshHead(rightHead, winWidth() - 65, false);
    rightHead->setName("rightHead");
    if (!chosen()) return;
    const Json::Value& card = selectedCard();
    // The picture comes from the sheet the left head holds.
    drawCard(rightHead, card, false);
    int attack = 0, defense = 0;
    shownValues(card, attack, defense);
    // Only the chosen side's value is drawn here, in the same place the left head gives it, so the
    // two can be compared across the screen.
    engine::LabelTTF* value =
        drawValue(rightHead, side == 0, -30, side == 0 ? attack : defense, side == 0 ? "attack" : "defense");
    char text[32];
    // The longest int has 11 characters with its sign, so the text needs at most 15 bytes with the
    // closing zero and fits the buffer.
    std::snprintf(text, sizeof text, "+(%d)", previewOf(card, side));
    engine::LabelTTF* preview = engine::LabelTTF::create(text, kFont, 10);
    preview->setColor(kGreen);
    preview->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The preview is anchored at its left edge and starts where the value's width ends: a value at
    // x 10 that is 30 wide puts it at 40. It therefore has to be placed after the value has its
    // text.
    preview->setPosition(value->getPositionX() + value->getContentSize().width, value->getPositionY());
    preview->setName("preview");
    rightHead->addChild(preview);
}

void CompetenceTransfer::updateTimes() {
    if (!chosen()) return;
    if (timesNode) timesNode->removeFromParentAndCleanup(true);
    // A limit of 3 with 1 used shows 2. If the card's count is above the limit, as with 5 used of
    // 3, the line shows 0 and not a negative number.
    const int left = std::max(0, kt::clamped::sub(kt::cardgrowth::configInt(kConfig, "everydayActive"),
                                                  intAt(selectedCard(), "activate_times")));
    engine::LabelTTF* line = engine::LabelTTF::create(kt::cardgrowth::tipText(51001) + std::to_string(left), kFont, 11);
    line->setColor(engine::Color3B(0, 0, 0));
    line->setPosition(winWidth() * 0.5f, panelY() - 140);
    line->setName("timesLeft");
    addChild(line, 3);
    // The pointer is kept so that the next call can take this line away before adding another.
    timesNode = line;
}

void CompetenceTransfer::updateItemNode() {
    // The price is built anew as a whole, because the item ids change with the side and the owned
    // counts change after an activation.
    if (itemNode) itemNode->removeFromParentAndCleanup(true);
    itemNode = engine::Node::create();
    itemNode->setName("price");
    addChild(itemNode, 3);
    const float slotW = engine::Sprite::create("cardBgSmall.png")->getContentSize().width;
    // The two slots, drawn at 0.65 of their size, meet at the middle of the window. For a slot 60
    // wide the scaled width is 39, so the centres lie 19.5 to the left and 19.5 to the right.
    const float firstX = winWidth() * 0.5f - 0.325f * slotW;
    const float y = panelY() - 35;
    for (int i = 0; i < 2; ++i) {
        int itemId = 0, need = 0;
        priceOf(side, i, itemId, need);
        const float x = firstX + i * 0.65f * slotW;
        engine::Sprite* slot = engine::Sprite::create("cardBgSmall.png");
        slot->setScale(0.65f);
        slot->setPosition(x, y);
        itemNode->addChild(slot);
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("squadRectNormal_0.png");
        frame->setScale(0.65f);
        frame->setPosition(x, y);
        itemNode->addChild(frame, 2);
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(std::to_string(itemId) + "_small.png");
        icon->setScale(0.5f);
        icon->setPosition(x, y);
        itemNode->addChild(icon);
        // The content size ignores the scale set on the slot, so the touch area and the place of
        // the count need the scaled size worked out by hand.
        const engine::Size scaled(slot->getContentSize().width * 0.65f, slot->getContentSize().height * 0.65f);
        TMButton* look = TMButton::buttonWithSize(scaled, getTouchPriority(), this,
                                                  engine::selector(&CompetenceTransfer::lookItem), 0.9f);
        // The tag carries the item id to lookItem, which gets nothing but the pressed node.
        look->setTag(itemId);
        look->setPosition(x, y);
        look->setName("item" + std::to_string(i));
        itemNode->addChild(look, 3);
        const int owned = reader()->getItemCount(itemId);
        engine::LabelTTF* count =
            engine::LabelTTF::create(std::to_string(owned) + "/" + std::to_string(need), kFont, 12);
        // Owning exactly the needed count shows green, which matches the test in startBtnDown.
        count->setColor(owned < need ? kRed : kGreen);
        count->setPosition(x, y - scaled.height * 0.5f - count->getContentSize().height * 0.5f);
        count->setName("count" + std::to_string(i));
        itemNode->addChild(count, 2);
    }
}

void CompetenceTransfer::updateAtkAndDefBtn() {
    // Ticks and price are renewed here but not the right head, so a change of side must call
    // updateRightHead as well.
    showTicks(side);
    updateItemNode();
}

void CompetenceTransfer::atkBtnDown(engine::Object*) {
    side = 0;
    updateAtkAndDefBtn();
    updateRightHead();
}

void CompetenceTransfer::defBtnDown(engine::Object*) {
    side = 1;
    updateAtkAndDefBtn();
    updateRightHead();
}

// ---- a press ----------------------------------------------------------------------------------------

void CompetenceTransfer::startBtnDown(engine::Object*) {
    // The checks run in a fixed order and the first that fails shows its tip and ends the press:
    // no card, no activations left today, too few items, and last the question about an unusual
    // side.
    if (model()->competenceTransferId == 0) {
        toastTip(51065);
        return;
    }
    const Json::Value& card = selectedCard();
    // Reaching the limit is enough to refuse: 3 used of 3 stops here, 2 of 3 goes on.
    if (intAt(card, "activate_times") >= kt::cardgrowth::configInt(kConfig, "everydayActive")) {
        toastTip(51061);
        return;
    }
    int first = 0, firstNeed = 0, second = 0, secondNeed = 0;
    // The price is read from the configuration again, by the same method that fed the labels, so
    // the check and the display can't drift apart.
    priceOf(side, 0, first, firstNeed);
    priceOf(side, 1, second, secondNeed);
    if (reader()->getItemCount(second) < secondNeed || reader()->getItemCount(first) < firstNeed) {
        toastTip(51060);
        return;
    }
    // Raising the side the hero doesn't favour is allowed but asked about first. A hero with 80
    // attack and 120 defence on side 0 gets the question, and the request then leaves from
    // AlertViewButtDown.
    const bool defenceHero = favoursDefence(card);
    if (defenceHero && side == 0) {
        MyAlertView::openMyAlertView("addValue", kt::cardgrowth::tipText(51068).c_str(), this, "sure", "cancel");
        return;
    }
    if (!defenceHero && side == 1) {
        MyAlertView::openMyAlertView("addValue", kt::cardgrowth::tipText(51067).c_str(), this, "sure", "cancel");
        return;
    }
    // Nothing is redrawn at this point. The new values appear when compentenceSuccess is called by
    // the message.
    KTServerProtocol::sendProtocol_hy(side, model()->competenceTransferId);
}

void CompetenceTransfer::AlertViewButtDown(MyAlertView* alert) {
    // The tag ties the answer to the question asked in startBtnDown; only button 0 sends the
    // request.
    if (!alert || alert->pressedTag != 0 || alert->alertTag != "addValue") return;
    KTServerProtocol::sendProtocol_hy(side, model()->competenceTransferId);
}

void CompetenceTransfer::lookItem(engine::Object* sender) {
    // A null sender or one that isn't a node ends up as null here and is ignored.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int id = node->getTag();
    ScreenThings* detail = ScreenThings::create();
    detail->initScreenThingsForHandbook(KTStatic::getCardType(id), id);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(detail);
}

void CompetenceTransfer::compentenceSuccess(engine::Object*) {
    // The side is left alone, unlike in selectKeltoCard, so the player can activate the same side
    // again. The left head also renews the count for today.
    updateScrollView();
    updateLeftHead();
    updateItemNode();
    updateRightHead();
}

void CompetenceTransfer::PotentialBtnDown(engine::Object*) {
    // Closing may drop the last reference to this screen while its own method is still running;
    // the extra one keeps it alive until the return.
    engine::RefPtr<CompetenceTransfer> keep(this);
    PotentialActivation* other = PotentialActivation::create();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(other);
    onClose();
}
