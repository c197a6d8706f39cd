// The potential conversion screen: the chosen card and its side, the start into the
// strengthen screen's conversion mode, the reset ("hf"), the switch to the activation
// screen and the rules popup.
#include "Classes/UI/ScreenUI/ScreenTraining/PotentialActivation.h"

#include <algorithm>
#include <string>

#include "Classes/UI/ScreenUI/ScreenTraining/CardGrowthKit.h"
#include "Classes/UI/ScreenUI/ScreenTraining/CompetenceTransfer.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ReturnPotentialData.h"
#include "Classes/UI/ScreenUI/ScreenTraining/ScreenHone.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTClamped.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "engine/Log.h"
#include "framework/KTMessages.h"
#include "framework/TMButton.h"
#include "framework/TMComplexLabel.h"
#include "framework/TMMessageManager.h"

namespace {

using kt::cardgrowth::tipText;
using kt::cardgrowth::toastTip;
using kt::json::intAt;

constexpr const char* kFont = "FZYHJW.ttf";

ReturnPotentialData* model() { return ReturnPotentialData::shared(); }
const ReturnBaseData* reader() { return ReturnBaseData::instance(); }
// Looked up again on each call from the selected id, so callers get the card as the data holds it
// now. The result may be something other than an object, which updateLeftHead checks.
const Json::Value& selectedCard() { return reader()->getCardJson(2, model()->potentialSelectId); }
float winWidth() { return GameLayer::instance()->winSize.width; }

}  // namespace

PotentialActivation* PotentialActivation::create() { return engine::createAutoreleased<PotentialActivation>(); }

// Lets the list code shared in PotentialScreen work with this screen's own kind of cell.
PagedCardCell* PotentialActivation::newCell() { return new PotentialActivationCell(); }

// buildFrame has to come first: the places of the buttons are worked out from the panel and the
// attack box it makes. The list, the head and the ticks are filled last.
bool PotentialActivation::init() {
    if (!KTLayer::init()) return false;
    // The side is kept in the shared model, 0 for attack and 1 for defence, so a value left by an
    // earlier opening must be cleared.
    model()->potentialChoice = 0;
    const float w = winWidth();
    buildFrame({"qljh_nlzh.png", "qljh_qianlijihuo.png", engine::selector(&PotentialActivation::PotentialBtnDown),
                0.27f * w, 0.75f * w, engine::selector(&PotentialActivation::atkBtnDown),
                engine::selector(&PotentialActivation::defBtnDown)});
    const float py = panelY();
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("zhuanhuan_jiantou.png");
    arrow->setScale(0.9f);
    arrow->setPosition(w * 0.5f, py - 0.4f * arrow->getContentSize().height);
    arrow->setName("arrow");
    addChild(arrow, 1);
    const float panelBottom = py - panel->getContentSize().height * 0.5f;
    startButton = TMButton::buttonWithSpriteFrameName("Convert.png", getTouchPriority(), this,
                                                      engine::selector(&PotentialActivation::startBtnDown), 0.9f);
    startButton->setPosition(0.75f * w, panelBottom + 25);
    startButton->setName("start");
    addChild(startButton, 3);
    resetButton = TMButton::buttonWithSpriteFrameName("nenglizhuanghua_huanyuan.png", getTouchPriority(), this,
                                                      engine::selector(&PotentialActivation::resetBtnDown), 0.9f);
    const engine::Size rs = resetButton->getContentSize();
    // Leaves 15 between the bottom of the attack box and the top of the button. With the box at
    // 300 and 100 high and a button 40 high, the centre is 300 - 50 - 15 - 20 = 215.
    resetButton->setPosition(0.8f * rs.width,
                             atkBox->getPositionY() - atkBox->getContentSize().height * 0.5f - 15 - rs.height * 0.5f);
    resetButton->setName("reset");
    addChild(resetButton, 3);
    updateScrollView();
    // Id 0 means no card. This drops a selection left in the shared model and draws the
    // placeholder head.
    selectKeltoCard(0);
    updateAtkAndDefBtn();
    return true;
}

// Both messages, a conversion done and a reset done, need the same redraw and share one handler.
// Each registration here has its counterpart in onExit, so the screen is not called after it has
// left.
void PotentialActivation::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kPotentialConverted, this,
                                                 &PotentialActivation::potentialSuccess);
    TMMessageManager::shared()->registerObserver(kt::msg::kPotentialConversionReset, this,
                                                 &PotentialActivation::potentialSuccess);
}

void PotentialActivation::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPotentialConverted, this,
                                                   &PotentialActivation::potentialSuccess);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kPotentialConversionReset, this,
                                                   &PotentialActivation::potentialSuccess);
    KTLayer::onExit();
}

// ---- the card and its side ----------------------------------------------------------------------

void PotentialActivation::selectKeltoCard(int cardId) {
    // Stored first, because updateLeftHead and selectedCard read the id from the model.
    model()->potentialSelectId = cardId;
    engine::log("ReturnPotentialData_->potentialSelectId = %d", cardId);
    updateLeftHead();
    const Json::Value& hero = KTStatic::shared()->getHeroJson(intAt(selectedCard(), "card_index"));
    // Picking a card preselects the hero's stronger side, replacing an earlier tick: atk 80 and
    // def 120 give 1 (defence), while equal values give 0 (attack).
    model()->potentialChoice = intAt(hero, "atk") < intAt(hero, "def") ? 1 : 0;
    updateAtkAndDefBtn();
}

// Converted points move between the sides: trans_atk is added to attack and taken from defence,
// and trans_def the other way round.
void PotentialActivation::shownValues(const Json::Value& card, int& attack, int& defense) {
    int a = 0, d = 0;
    baseValues(card, intAt(card, "renewal_times"), a, d);
    using kt::clamped::add;
    using kt::clamped::sub;
    // The floor of 1 applies before the side's own points are added. With base 100 and 30,
    // trans_atk 40 and trans_def 0, attack is 100 + 40 = 140 and defence is max(1, -10) + 0 = 1.
    attack = add(std::max(1, sub(a, intAt(card, "trans_def"))), intAt(card, "trans_atk"));
    defense = add(std::max(1, sub(d, intAt(card, "trans_atk"))), intAt(card, "trans_def"));
}

void PotentialActivation::updateLeftHead() {
    const Json::Value& card = selectedCard();
    // A non-zero id is not enough: if the lookup yields no card object, the head falls back to the
    // placeholder and no values are drawn.
    const bool chosen = model()->potentialSelectId != 0 && card.isObject();
    // The head is replaced as a whole, so the member must take the new node and the name must be
    // set again.
    leftHead = freshHead(leftHead, winWidth() * 0.5f, !chosen);
    leftHead->setName("leftHead");
    if (!chosen) return;
    drawCard(leftHead, card, true);
    int attack = 0, defense = 0;
    shownValues(card, attack, defense);
    drawValue(leftHead, true, -30, attack, "attack");
    drawValue(leftHead, false, 10, defense, "defense");
}

void PotentialActivation::updateAtkAndDefBtn() {
    showTicks(model()->potentialChoice);
    updateLeftHead();
}

// The two side taps change only the model and the display; nothing goes to the server.
void PotentialActivation::atkBtnDown(engine::Object*) {
    model()->potentialChoice = 0;
    updateAtkAndDefBtn();
}

void PotentialActivation::defBtnDown(engine::Object*) {
    model()->potentialChoice = 1;
    updateAtkAndDefBtn();
}

// ---- start, reset, switch -----------------------------------------------------------------------

void PotentialActivation::startBtnDown(engine::Object*) {
    if (model()->potentialSelectId == 0) {
        toastTip(51065);
        return;
    }
    // The strengthen screen in its conversion mode, over this screen.
    ScreenHone* hone = ScreenHone::instance();
    // The strengthen screen is a shared instance, so it is set up with the current card before
    // each showing.
    hone->initScreenHone(2, selectedCard(), false, 2);
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(hone);
}

// The checks run from cheap to final: a card chosen, something converted, the price covered, then
// the question. The request itself waits for AlertViewButtDown.
void PotentialActivation::resetBtnDown(engine::Object*) {
    if (model()->potentialSelectId == 0) {
        toastTip(51065);
        return;
    }
    const Json::Value& card = selectedCard();
    // With both counts at zero there is nothing to give back, so the player gets a tip instead of
    // a paid reset.
    if (intAt(card, "trans_atk") == 0 && intAt(card, "trans_def") == 0) {
        toastTip(51135);
        return;
    }
    const int price = kt::cardgrowth::configInt("potentialActivation", "potentialrestcost");
    if (!NotEnoughLayer::openNotEnougnNotice(3, price)) return;
    // The tag "resetSure" is what AlertViewButtDown uses to recognise the answer, so the two
    // strings must stay equal.
    MyAlertView::openMyAlertView("resetSure", tipText(51136, {std::to_string(price)}).c_str(), this, "sure", "cancel");
}

// Only button 0 of the "resetSure" question sends the reset; other buttons and other alerts do
// nothing. The card id is read at this moment, and the display changes only when the reset message
// arrives.
void PotentialActivation::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0 || alert->alertTag != "resetSure") return;
    KTServerProtocol::sendProtocol_hf(model()->potentialSelectId);
}

void PotentialActivation::PotentialBtnDown(engine::Object*) {
    // Holds a reference until the method ends, so that onClose can't free the screen while its own
    // code is still running.
    engine::RefPtr<PotentialActivation> keep(this);
    CompetenceTransfer* other = CompetenceTransfer::create();
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(other);
    onClose();
}

// The selection and the ticked side stay as they are; the head and the list are built again
// because the card's values may have changed.
void PotentialActivation::potentialSuccess(engine::Object*) {
    updateLeftHead();
    updateScrollView();
}

// ---- the rules --------------------------------------------------------------------------------------

PotentialReadMe* PotentialReadMe::create() { return engine::createAutoreleased<PotentialReadMe>(); }

bool PotentialReadMe::init() {
    if (!KTPopup::init(0)) return false;
    // Without a panel there is nothing to write on, but the popup still counts as built.
    if (!panel) return true;
    const engine::Size ps = panel->getContentSize();
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ADXW_guizeshuoming.png");
    title->setPosition(ps.width * 0.5f, ps.height - title->getContentSize().height * 0.5f);
    panel->addChild(title);
    // Running distance from the title to the bottom edge of the current text. Texts are anchored
    // at the bottom left, so the height is added before placing. With the title at 300 and heights
    // 40 and 20, the bottoms are 225 and 175, which leaves a gap of 30.
    float below = 0;
    for (int id : {51069, 51070, 51071}) {
        TMComplexLabel* text = TMComplexLabel::labelTTFWithText(tipText(id), kFont, 12, 0.7f * ps.width,
                                                                engine::Color3B(0, 0, 0), "normal", 0, {});
        text->setAnchorPoint(engine::Vec2(0, 0));
        below += text->getContentSize().height + 30;
        text->setPosition(40, title->getPositionY() - 5 - below);
        text->setTag(id);
        panel->addChild(text);
    }
    return true;
}
