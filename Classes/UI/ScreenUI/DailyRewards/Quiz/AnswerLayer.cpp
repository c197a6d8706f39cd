/*
 * Runs the quiz window: a board with a reward button, a counter strip and a button row, the last
 * two rebuilt whenever the quiz state changes. Button presses mostly send a request or open a
 * confirmation, and the bus messages registered in onEnter then update the display. The shared
 * ReturnAnswerData holds the state, with its answering flag choosing between the idle view and the
 * running view. Confirmations come back through AlertViewButtDown, matched by the text tag they
 * were opened with. One file-level pointer records the current window for openWindow.
 */
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/DailyRewards/Quiz/AnswerView.h"
#include "Classes/UI/ScreenUI/DailyRewards/Quiz/ReturnAnswerData.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr int kTipFinished = 50810;
constexpr int kTipPerfect = 50820;
constexpr int kTipBuyRuns = 50813;
constexpr int kTipTopUpOffer = 50812;
// The hints' confirmations by kind: change, remove one wrong option, show the right one.
const char* const kHintTags[] = {"50809", "50807", "50808"};
// The hint arrays share one index, the kind: 0 change, 1 remove, 2 reveal. hintPrice, the button
// tags and hintButtons use it too, so a reordering has to touch all of them. The numbers here
// fetch the tip text, and the same ids as strings above identify the alert.
const int kHintTips[] = {50809, 50807, 50808};
const char* const kHintPictures[] = {"ks_xielunyan.png", "ks_baiyan.png", "ks_lunhuiyan.png"};
const float kHintX[] = {0.22f, 0.5f, 0.78f};
// Unequal pauses keep the three buttons from pulsing together. The scaling takes 0.6 seconds, so
// the full cycles last 2.1, 3.6 and 5.1 seconds.
const float kHintPause[] = {1.5f, 3.f, 4.5f};
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);

// Does not own the window: init sets it and the destructor clears it, so it never outlasts the
// layer it points to.
AnswerLayer* gOpen = nullptr;

ReturnAnswerData* quiz() { return ReturnAnswerData::shared(); }

int hintPrice(int kind) {
    const ReturnAnswerData* q = quiz();
    // Any kind other than 0 and 1 gets the reveal price, so callers check the range beforehand.
    return kind == 0 ? q->changePrice : kind == 1 ? q->removePrice : q->revealPrice;
}

// Gives two quick beats and then a rest, forever. The kind indexes kHintPause directly and must be
// 0 to 2.
engine::Action* pulse(int kind) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1.f), engine::ScaleTo::create(0.1f, 1.3f),
         engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(kHintPause[kind])}));
}

engine::LabelBMFont* number(const std::string& text) {
    auto* l = engine::LabelBMFont::create(text, "buld_huangsezi.fnt");
    l->setScale(0.7f);
    return l;
}

}  // namespace

AnswerLayer* AnswerLayer::create() {
    auto* l = new AnswerLayer();
    if (!l->init()) {
        // A failed layer is deleted here because it has not yet been handed to the autorelease
        // pool. The destructor also resets gOpen if init had already set it.
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// A layer that is still alive but has no parent does not count as open, so the caller gets null
// for it.
AnswerLayer* AnswerLayer::openWindow() { return gOpen && gOpen->getParent() ? gOpen : nullptr; }

AnswerLayer::~AnswerLayer() {
    // The check matters when a newer window has already replaced this one; its pointer must stay.
    if (gOpen == this) gOpen = nullptr;
}

bool AnswerLayer::init() {
    if (!KTLayer::init()) return false;
    gOpen = this;
    use("TP/answer.plist");
    // Opening the window starts in the idle view, so the flag is reset before the counters and
    // buttons at the end of init read it.
    quiz()->answering = 0;
    _drawBg(BG_STYLE_2);
    _drawCurtain(false);
    _drawCloseBtn();
    closeBtn->setName("back");
    const Frame f = frame();
    const float W = f.w, H = f.h;

    auto* title = engine::Sprite::createWithSpriteFrameName("ks_zhongrenkaoshi.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(W / 2 - 20, 0.95f * H);
    addChild(title, 5);
    const engine::Size t = title->getContentSize();
    if (KTAttributeControl* silver = KTAttributeControl::createWithAttr(3, kWhite)) {
        silver->setName("silver");
        silver->setPosition(t.width, 0.56f * t.height);
        title->addChild(silver);
    }
    if (KTAttributeControl* gold = KTAttributeControl::createWithAttr(4, kWhite)) {
        gold->setName("gold");
        gold->setPosition(t.width, 0.1f * t.height);
        title->addChild(gold);
    }
    helpButton = TMButton::buttonWithSpriteFrameName("ss_shuoming.png", getTouchPriority() - 1, this,
                                                     engine::selector(&AnswerLayer::shuomingCallBack), 0.9f);
    helpButton->setName("help");
    helpButton->setScale(0.9f);
    helpButton->setPosition(30 - helpButton->getContentSize().width, t.height / 2);
    title->addChild(helpButton);

    auto* board = engine::Sprite::createWithSpriteFrameName("ks_heiban.png");
    board->setAnchorPoint({0.5f, 1});
    // Finds the lower edge of the curtain, so that the board's top tucks 10 units behind it. With
    // the curtain centred at 400 and 60 high, the edge is 370 and the board's top is 380. Without
    // a curtain, 0.8 of the height is used.
    const float curtainLow = curtain ? curtain->getPositionY() - curtain->getContentSize().height / 2 : 0.8f * H;
    board->setPosition(W / 2, curtainLow + 10);
    addChild(board, 2);
    const engine::Size b = board->getContentSize();
    if (BoFlash* teacher = BoFlash::create("kaoshi")) {
        teacher->setPosition(0.66f * b.width, 0.2f * b.height);
        teacher->playTo("play");
        board->addChild(teacher, 1);
    }
    auto* extra = engine::Sprite::createWithSpriteFrameName("ks_ewaijiangli.png");
    extra->setPosition(0.72f * b.width, 0.7f * b.height);
    board->addChild(extra, 1);
    rewardButton = TMButton::buttonWithSpriteFrameName("ks_jiangli.png", getTouchPriority() - 1, this,
                                                       engine::selector(&AnswerLayer::rewardBtnDown), 0.9f);
    rewardButton->setName("reward");
    // Hangs the button directly below the extra picture: half of each height is subtracted, so
    // their edges touch.
    rewardButton->setPosition(extra->getPositionX(), extra->getPositionY() - extra->getContentSize().height / 2 -
                                                         rewardButton->getContentSize().height / 2);
    board->addChild(rewardButton, 2);
    const engine::Size r = rewardButton->getContentSize();
    rewardDot = engine::Sprite::createWithSpriteFrameName("common_bg_dot.png");
    rewardDot->setName("dot");
    rewardDot->setPosition(0.9f * r.width, 0.85f * r.height);
    rewardButton->addChild(rewardDot, 3);
    rewardDotLabel = engine::LabelTTF::create("0", "FZYHJW.ttf", 10);
    rewardDotLabel->setColor(kBlack);
    rewardDotLabel->setPosition(rewardDot->getContentSize().width / 2, rewardDot->getContentSize().height / 2);
    rewardDot->addChild(rewardDotLabel);

    auto* desk = engine::Sprite::createWithSpriteFrameName("ks_zhuozi.png");
    desk->setPosition(W / 2, 0.38f * H);
    addChild(desk, 2);
    // The bar is the reference for the lower part: the counter strip is placed on it, and
    // buttonRowY measures the button row from it.
    bar = engine::Sprite::create("publicStarBar.png");
    bar->setPosition(W / 2, desk->getPositionY() - desk->getContentSize().height / 2 - 10);
    addChild(bar, 2);

    // The counters and the buttons each get a container, so that an update can drop all of one
    // group without touching the rest of the window.
    counters = engine::Node::create();
    counters->setName("counters");
    addChild(counters, 3);
    buttons = engine::Node::create();
    buttons->setName("buttons");
    addChild(buttons, 3);
    // These three need the containers, the bar and the reward button, so they close the setup.
    updateAnswerNum();
    updateBtn();
    updateRewardBtn();
    return true;
}

// Each registration here has its counterpart in onExit with the same message and method. A new
// message must be added in both places, or the bus would keep an observer for a layer that has
// left the scene.
void AnswerLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager* bus = TMMessageManager::shared();
    bus->registerObserver(kt::msg::kQuizAnswered, this, &AnswerLayer::answered);
    bus->registerObserver(kt::msg::kQuizRunFinished, this, &AnswerLayer::replyDone);
    bus->registerObserver(kt::msg::kQuizRunStarted, this, &AnswerLayer::startAnswer);
    bus->registerObserver(kt::msg::kQuizRewardCollected, this, &AnswerLayer::updateRewardBtn);
    bus->registerObserver(kt::msg::kQuizRunsBought, this, &AnswerLayer::updateAnswerNum);
    bus->registerObserver(kt::msg::kQuizHintUsed, this, &AnswerLayer::useItemDone);
    bus->registerObserver(kt::msg::kQuizNextQuestion, this, &AnswerLayer::updateBtn);
    // Shares its handler with the hint message, so a changed question and a used hint are both
    // resolved through the stored hintKind.
    bus->registerObserver(kt::msg::kQuizQuestionChanged, this, &AnswerLayer::useItemDone);
    bus->registerObserver(kt::msg::kQuizClosed, this, &AnswerLayer::close);
    bus->registerObserver(kt::msg::kQuizRunsSoldOut, this, &AnswerLayer::noBuyTimes);
}

void AnswerLayer::onExit() {
    TMMessageManager* bus = TMMessageManager::shared();
    bus->unregisterObserver(kt::msg::kQuizAnswered, this, &AnswerLayer::answered);
    bus->unregisterObserver(kt::msg::kQuizRunFinished, this, &AnswerLayer::replyDone);
    bus->unregisterObserver(kt::msg::kQuizRunStarted, this, &AnswerLayer::startAnswer);
    bus->unregisterObserver(kt::msg::kQuizRewardCollected, this, &AnswerLayer::updateRewardBtn);
    bus->unregisterObserver(kt::msg::kQuizRunsBought, this, &AnswerLayer::updateAnswerNum);
    bus->unregisterObserver(kt::msg::kQuizHintUsed, this, &AnswerLayer::useItemDone);
    bus->unregisterObserver(kt::msg::kQuizNextQuestion, this, &AnswerLayer::updateBtn);
    bus->unregisterObserver(kt::msg::kQuizQuestionChanged, this, &AnswerLayer::useItemDone);
    bus->unregisterObserver(kt::msg::kQuizClosed, this, &AnswerLayer::close);
    bus->unregisterObserver(kt::msg::kQuizRunsSoldOut, this, &AnswerLayer::noBuyTimes);
    KTLayer::onExit();
}

// Looks among the direct children for the question sheet that startAnswer adds, and gives null
// when there is none.
AnswerView* AnswerLayer::sheet() const {
    for (engine::Node* child : getChildren())
        if (auto* v = dynamic_cast<AnswerView*>(child)) return v;
    return nullptr;
}

void AnswerLayer::updateAnswerNum(engine::Object*) {
    counters->removeAllChildrenWithCleanup(true);
    // The labels have just been removed with their container's children, so the pointers are
    // cleared before either branch sets its own. In the idle view only runsLabel is set; during a
    // run only rightLabel and leftLabel are.
    runsLabel = rightLabel = leftLabel = nullptr;
    auto* box = engine::Sprite::createWithSpriteFrameName("ks_cishukuang.png");
    box->setPosition(bar->getPositionX(), bar->getPositionY() - 2);
    counters->addChild(box);
    const engine::Size s = box->getContentSize();
    const ReturnAnswerData* q = quiz();
    if (q->answering == 0) {
        auto* caption = engine::Sprite::createWithSpriteFrameName("ks_daticishu.png");
        caption->setPosition(0.44f * s.width, 0.5f * s.height);
        box->addChild(caption);
        auto* runs = number(TMFormat("%i", q->runsLeft));
        runs->setName("runsLeft");
        // Anchored at the left edge, so a longer number grows to the right, away from the caption.
        runs->setAnchorPoint({0, 0.5f});
        runs->setPosition(caption->getPositionX() + caption->getContentSize().width / 2,
                          caption->getPositionY() + 1.5f);
        box->addChild(runs);
        runsLabel = runs;
        return;
    }
    auto* caption = engine::Sprite::createWithSpriteFrameName("ks_jinridadui.png");
    caption->setPosition(0.4f * s.width, 0.5f * s.height);
    box->addChild(caption);
    auto* right = number(TMFormat("%i", q->getRightNum()));
    right->setName("rightAnswers");
    right->setAnchorPoint({0, 0.5f});
    right->setPosition(caption->getPositionX() + caption->getContentSize().width / 2 + 5,
                       caption->getPositionY() + 1.5f);
    box->addChild(right);
    rightLabel = right;
    auto* leftCaption = engine::Sprite::createWithSpriteFrameName("ks_shengyutishu.png");
    leftCaption->setAnchorPoint({0, 0.5f});
    leftCaption->setPosition(10, bar->getPositionY());
    counters->addChild(leftCaption);
    const engine::Size lc = leftCaption->getContentSize();
    auto* left = number(TMFormat("%d", q->getSurplusNum()));
    left->setName("questionsLeft");
    left->setPosition(0.6f * lc.width, 0.5f * lc.height + 1.5f);
    leftCaption->addChild(left);
    leftLabel = left;
}

// Centres the button row between the bar and the bottom of the frame: a bar at 120 and a bottom at
// 20 give 70.
float AnswerLayer::buttonRowY() const {
    const Frame f = frame();
    return (bar->getPositionY() + f.bottom.y) / 2;
}

// Rebuilds the whole button row for the current state. It also handles the next question message,
// and because the hints are created anew, those switched off after the last answer are usable
// again.
void AnswerLayer::updateBtn(engine::Object*) {
    buttons->removeAllChildrenWithCleanup(true);
    startButton = buyButton = nullptr;
    // switchHint relies on these being null while no hint buttons exist.
    hintButtons.fill(nullptr);
    const Frame f = frame();
    const float row = buttonRowY();
    ReturnAnswerData* q = quiz();
    if (q->answering == 0) {
        const char* picture = q->resume != 0 ? "ks_jixudati.png" : "ks_kaishidati.png";
        // The resume flag is used up by this rebuild: the next idle rebuild shows the other
        // picture unless the flag has been set again.
        q->resume = 0;
        startButton =
            TMButton::buttonWithSpriteFrameName(picture, 0, this, engine::selector(&AnswerLayer::startBtnDown), 0.9f);
        startButton->setName(picture);
        startButton->setScale(0.9f);
        startButton->setPosition(0.3f * f.w, row);
        buttons->addChild(startButton);
        buyButton = TMButton::buttonWithSpriteFrameName("ks_zengjiacishu.png", 0, this,
                                                        engine::selector(&AnswerLayer::buyTimesBtnDwon), 0.9f);
        buyButton->setName("ks_zengjiacishu.png");
        buyButton->setScale(0.9f);
        buyButton->setPosition(0.7f * f.w, row);
        buttons->addChild(buyButton);
        return;
    }
    for (int kind = 0; kind < 3; ++kind) {
        TMButton* hint = TMButton::buttonWithSpriteFrameName(kHintPictures[kind], 0, this,
                                                             engine::selector(&AnswerLayer::useItemBtnDwon), 0.9f);
        hint->setName(kHintPictures[kind]);
        // The tag carries the kind to useItemBtnDwon, which serves all three buttons.
        hint->setTag(kind);
        hint->setScale(0.9f);
        hint->setPosition(kHintX[kind] * f.w, row + 15);
        hint->runAction(pulse(kind));
        buttons->addChild(hint);
        hintButtons[static_cast<size_t>(kind)] = hint;
        auto* coin = engine::Sprite::createWithSpriteFrameName("common_gold.png");
        const engine::Size hs = hint->getContentSize();
        const float ch = coin->getContentSize().height;
        coin->setPosition(hint->getPositionX() - 0.3f * hs.width, hint->getPositionY() - 1.75f * ch);
        // Coin and price are added next to the hint, not inside it, so they stay still while the
        // button pulses.
        buttons->addChild(coin);
        auto* price = engine::LabelTTF::create(TMFormat("%d", hintPrice(kind)), "FZYHJW.ttf", 10);
        price->setName(TMFormat("price%d", kind));
        price->setColor(kBlack);
        price->setAnchorPoint({0, 0.5f});
        price->setPosition(coin->getPositionX() + coin->getContentSize().width / 2 + 2, coin->getPositionY());
        buttons->addChild(price);
    }
}

void AnswerLayer::updateRewardBtn(engine::Object*) {
    const int claims = quiz()->rewardClaims;
    // Stopped first in both cases: without it, each update with claims left would start another
    // heartbeat on top of the running one, and a greyed button would go on beating.
    rewardButton->stopAllActions();
    if (claims < 1) {
        rewardButton->setGrayScale(true, true);
        rewardButton->setTouchEnabled(false);
        rewardDot->setVisible(false);
        return;
    }
    rewardButton->setGrayScale(false, true);
    rewardButton->setTouchEnabled(true);
    rewardButton->runAction(UIFactory::createHeartBeatAnimationAction());
    // The dot shows how many rewards wait to be collected, not how many were earned in the last
    // run.
    rewardDotLabel->setString(TMFormat("%d", claims));
    rewardDot->setVisible(true);
}

// Only sends the request. The view changes in startAnswer, when the run started message arrives.
void AnswerLayer::startBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_za(); }
void AnswerLayer::rewardBtnDown(engine::Object*) { KTServerProtocol::sendProtocol_zc(); }

void AnswerLayer::shuomingCallBack(engine::Object*) {
    if (AnswerDetailPopup* help = AnswerDetailPopup::create()) ScreenUI::instance()->addGameLayerChild(help);
}

void AnswerLayer::startAnswer(engine::Object*) {
    // Set before the two updates, since both choose their layout by this flag.
    quiz()->answering = 1;
    updateBtn();
    updateAnswerNum();
    // Order 6 puts the question sheet above the title at 5 and the board at 2.
    if (AnswerView* view = AnswerView::create()) addChild(view, 6);
}

// Turns one hint button on or off and does nothing when the row holds no hints, as in the idle
// view.
void AnswerLayer::switchHint(int kind, bool on) {
    TMButton* hint = hintButtons[static_cast<size_t>(kind)];
    if (!hint) return;
    // The pulse would otherwise go on changing the scale of a switched off button, or run twice on
    // one that is switched on again.
    hint->stopAllActions();
    hint->setGrayScale(!on, true);
    hint->setTouchEnabled(on);
    hint->setScale(on ? 0.9f : 1.f);
    if (on) hint->runAction(pulse(kind));
}

// The counters are refreshed first, then the hints that no longer apply to an answered question
// are switched off.
void AnswerLayer::answered(engine::Object*) {
    updateAnswerNum();
    setItemBtn();
}

void AnswerLayer::setItemBtn() {
    switchHint(0, false);
    switchHint(1, false);
    // After a wrong answer the player may still buy the right option.
    if (quiz()->lastResult == 1) switchHint(2, false);
}

void AnswerLayer::useItemDone(engine::Object*) {
    // Set by the button press, so it tells which hint this message belongs to.
    const int kind = quiz()->hintKind;
    if (kind == 1) {
        switchHint(1, false);
    } else if (kind == 2) {
        switchHint(2, false);
        // Once the right option is shown, removing a wrong one has no use, so a reveal switches
        // off both hints. The change button is left alone.
        switchHint(1, false);
    } else if (kind == 0) {
        // A changed question is a fresh one, so remove and reveal become usable again even if they
        // were spent on the previous question.
        switchHint(1, true);
        switchHint(2, true);
    }
}

void AnswerLayer::useItemBtnDwon(engine::Object* sender) {
    auto* b = dynamic_cast<engine::Node*>(sender);
    if (!b) return;
    const int kind = b->getTag();
    quiz()->hintKind = kind;
    // Guards the kind before it indexes the tip and tag arrays and selects a price.
    if (kind < 0 || kind > 2) return;
    const int price = hintPrice(kind);
    // Having exactly the price is enough: with 20 gold and a price of 20 the confirmation opens,
    // with 19 the notice does. Nothing is deducted here.
    if (ReturnBaseData::instance()->getGold() < price) {
        NotEnoughLayer::openNotEnougnNotice(3, price);
        return;
    }
    const std::string text =
        TMStringFromFormat(KTStatic::shared()->getTipByID(kHintTips[kind]), {std::to_string(price)});
    MyAlertView::openMyAlertView(kHintTags[kind], text.c_str(), this, "sure", "cancel");
}

// Follows the same path as a hint: first the gold check, then a confirmation whose tag "50813"
// leads to the request in AlertViewButtDown.
void AnswerLayer::buyTimesBtnDwon(engine::Object*) {
    const int price = quiz()->extraRunPrice;
    if (ReturnBaseData::instance()->getGold() < price) {
        NotEnoughLayer::openNotEnougnNotice(3, price);
        return;
    }
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(kTipBuyRuns), {std::to_string(price)});
    MyAlertView::openMyAlertView("50813", text.c_str(), this, "sure", "cancel");
}

void AnswerLayer::AlertViewButtDown(MyAlertView* alert) {
    // Only the button with tag 0 confirms; any other press ends here without effect.
    if (!alert || alert->pressedTag != 0) return;
    const std::string& tag = alert->alertTag;
    for (int kind = 0; kind < 3; ++kind) {
        if (tag == kHintTags[kind]) {
            // The question id is read at the moment of confirming, so the request names the
            // question that is current then, not the one shown when the alert opened.
            KTServerProtocol::sendProtocol_zd(kind, quiz()->currentQuestionId());
            return;
        }
    }
    if (tag == "50813") {
        KTServerProtocol::sendProtocol_zf();
    } else if (tag == "50812") {
        // close() takes this layer out of its parent, so a reference keeps it alive until the
        // recharge layer has been added.
        const engine::RefPtr<AnswerLayer> self(this);
        close();
        ScreenUI::instance()->addScreenUiChild(KTRechargeLayer::shared());
    }
}

// Opens the top-up offer when no more runs can be bought; confirming it closes this window and
// opens the recharge layer.
void AnswerLayer::noBuyTimes(engine::Object*) {
    MyAlertView::openMyAlertView("50812", KTStatic::shared()->getTipByID(kTipTopUpOffer).c_str(), this, "sure",
                                 "cancel");
}

void AnswerLayer::replyDone(engine::Object*) {
    ReturnAnswerData* q = quiz();
    // Ends the run before the updates, so that they draw the idle view again.
    q->answering = 0;
    updateAnswerNum();
    updateBtn();
    const int right = q->getRightNum();
    int tip = kTipFinished;
    // True only when every question of the run was right: if kRunQuestions were 10, a count of 10
    // would pass and 9 would not.
    if (right > ReturnAnswerData::kRunQuestions - 1) {
        // Counted locally before updateRewardBtn, so the dot shows the new claim straight away.
        q->rewardClaims += 1;
        tip = kTipPerfect;
    }
    updateRewardBtn();
    const std::string text = TMStringFromFormat(KTStatic::shared()->getTipByID(tip), {std::to_string(right)});
    // Both tips use the same tag, and AlertViewButtDown has no branch for it, so confirming this
    // alert has no further effect. There is no cancel button.
    MyAlertView::openMyAlertView("50810", text.c_str(), this, "sure", nullptr);
}

void AnswerLayer::close(engine::Object*) {
    // Removal may drop the last reference held by the parent, so the layer holds itself until the
    // method returns.
    const engine::RefPtr<AnswerLayer> self(this);
    // The hub removes the window when there is one; without it the layer detaches itself, so
    // closing works in both cases.
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeScreenUIChild(this);
    else removeFromParentAndCleanup(true);
}
