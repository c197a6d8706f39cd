/*
 * Runs the box screen: three rows, each with a key count, a button for one box and a button for
 * ten. The buttons carry the box kind as their tag; a press either sends the open request or
 * raises an alert, and pressedKind carries the kind over to the alert's answer. The reply arrives
 * as the box-opened message, and the flags openBoxTen and openBoxAgain in ReturnBaseData, set
 * before the request, decide which result is shown. Key counts and box states are also read from
 * that record, so _updateBoxAndKeyCount must run after it changes.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxLayer.h"

#include <string>

#include "Classes/UI/ScreenUI/ScreenShop/BagLayer.h"
#include "Classes/UI/ScreenUI/ScreenShop/BoxContinuationResult.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxIntro.h"
#include "Classes/UI/ScreenUI/ScreenShop/KTBoxResultLayer.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTJson.h"
#include "Classes/data/KTStatic.h"
#include "Classes/data/ReturnBaseData.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/widgets/KTAttributeControl.h"
#include "Classes/widgets/NotEnoughLayer.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"
#include "framework/TMUtils.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kWithKey = "bx_putongkaiqi.png";
constexpr const char* kWithGold = "bx_jinbikaiqi.png";
// Row heights for a window 480 high, scaled in init: in a window 640 high, 325 becomes about 433.
constexpr int kRowFactors[KTBoxLayer::kRows] = {325, 223, 118};
// Goes to the open request in the place of the key's id when the box is paid for with gold.
constexpr int kPaidWithGold = -1;
constexpr int kGoldKind = 3;  // NotEnoughLayer's kind for gold

ReturnBaseData* record() { return ReturnBaseData::instance(); }

std::string stateFrame(int state) { return TMFormat("bx_x%i.png", state); }

}  // namespace

KTBoxLayer* KTBoxLayer::create() { return engine::createAutoreleased<KTBoxLayer>(); }

KTBoxLayer::~KTBoxLayer() = default;

// The cost list in the "box" configuration is indexed by kind, not by row.
int KTBoxLayer::priceOf(int kind) {
    return kt::json::toInt(kt::json::element(kt::json::member(KTStatic::shared()->getConfigJson("box"), "cost"), kind));
}

// Static, with the delegate passed in, so any delegate can raise it. The answer is recognised by
// the tag "50381", which the delegate has to handle itself.
void KTBoxLayer::alertTooManyCards(MyAlertViewDelegate* delegate) {
    KTStatic* data = KTStatic::shared();
    const std::string text = data->getTipByID(50378) + data->getTipByID(50381);
    MyAlertView::openMyAlertView("50381", text.c_str(), delegate, "sure", "cancel");
}

// Two loops over the rows: the first puts ten-box buttons over nodes of the scene file, the second
// builds the remaining widgets in code. The second does not depend on the scene file.
bool KTBoxLayer::init() {
    if (!KTLayer::init()) return false;
    _drawBg(BG_STYLE_3);
    use("TP/BX.plist");
    const engine::Size win = GameLayer::instance()->winSize;
    sceneRoot = ccbReadLayer("ccb/bx.ccbi");
    // An empty layer stands in when the scene cannot be read; the tag lookups then find nothing,
    // so the details and ten-box buttons are left out and tenButtons stays unfilled.
    if (!sceneRoot) sceneRoot = engine::Layer::create();
    addChild(sceneRoot);

    if (engine::Node* detail = sceneRoot->getChildByTag(kDetailTag)) {
        // The node from the scene file only lends its position and order to the real button, which
        // takes its place.
        detail->setVisible(false);
        detailButton = TMButton::buttonWithSpriteFrameName("bx_xiangqing.png", 0, this,
                                                           engine::selector(&KTBoxLayer::onDetailClick), 0.9f);
        detailButton->setPosition(detail->getPosition());
        sceneRoot->addChild(detailButton, detail->getZOrder());
    }
    if (engine::Node* n = sceneRoot->getChildByTag(124)) sceneRoot->reorderChild(n, 1);
    if (engine::Node* n = sceneRoot->getChildByTag(125)) sceneRoot->reorderChild(n, 2);
    for (int row = 0; row < kRows; ++row) {
        engine::Node* lender = sceneRoot->getChildByTag(kTenButtonTagBase + row);
        if (!lender) continue;
        // Has no picture of its own: it takes size, anchor and position from the node beneath it
        // and lies one order higher.
        TMButton* ten = TMButton::buttonWithSize(lender->getContentSize(), 0, this,
                                                 engine::selector(&KTBoxLayer::continuationBtnDow), 0.9f);
        ten->ignoreAnchorPointForPosition(false);
        ten->setAnchorPoint(lender->getAnchorPoint());
        ten->setPosition(lender->getPosition());
        // The tag is the kind, not the row, because the handler sends it on as it is.
        ten->setTag(kRowKinds[static_cast<size_t>(row)]);
        sceneRoot->addChild(ten, lender->getZOrder() + 1);
        tenButtons[static_cast<size_t>(row)] = ten;
    }

    for (int row = 0; row < kRows; ++row) {
        const size_t r = static_cast<size_t>(row);
        const int kind = kRowKinds[r];
        const float y = kRowFactors[row] * win.height / 480;
        engine::Sprite* key =
            engine::Sprite::createWithSpriteFrameName(TMFormat("%i_small.png", KTStatic::getKeyByBox(kind)));
        key->setScale(0.65f);
        key->setPosition(55, y);
        addChild(key);
        keyLabels[r] = engine::LabelTTF::create("", kFont, 18);
        keyLabels[r]->setAnchorPoint(engine::Vec2(0, 0.5f));
        keyLabels[r]->setColor(engine::Color3B(47, 17, 3));
        keyLabels[r]->setPosition(55 + key->getContentSize().width / 2, y - 8);
        addChild(keyLabels[r]);
        openButtons[r] =
            TMButton::buttonWithSpriteFrameName(kWithKey, 0, this, engine::selector(&KTBoxLayer::onOpenBox), 0.9f);
        openButtons[r]->setPosition(78, y - 35);
        openButtons[r]->setTag(kind);
        addChild(openButtons[r]);
        stateSprites[r] = engine::Sprite::createWithSpriteFrameName("bx_x1.png");
        stateSprites[r]->setPosition(255, y - 45);
        addChild(stateSprites[r]);
    }
    // Replaces the provisional empty labels, key captions and first state picture. It goes through
    // the rows without null checks, so the loop above must have filled them all.
    _updateBoxAndKeyCount();

    goldWidget = KTAttributeControl::createWithAttr(4, engine::Color3B::white());
    if (goldWidget) {
        goldWidget->setPosition(5, win.height - 60);
        goldWidget->setScale(1.5f);
        addChild(goldWidget);
    }
    return true;
}

// Both observers live only while the screen is on stage, and onExit removes the same pairs.
void KTBoxLayer::onEnter() {
    KTLayer::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kBoxResultClosed, this, &KTBoxLayer::onResultLayerClose);
    TMMessageManager::shared()->registerObserver(kt::msg::kBoxOpened, this, &KTBoxLayer::onOpenBoxSuccess);
}

void KTBoxLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBoxResultClosed, this, &KTBoxLayer::onResultLayerClose);
    TMMessageManager::shared()->unregisterObserver(kt::msg::kBoxOpened, this, &KTBoxLayer::onOpenBoxSuccess);
    KTLayer::onExit();
}

// The unused float lets the same method serve as a scheduled callback. With no key left the
// button's caption changes to the gold one, matching the branch that onOpenBox then takes.
void KTBoxLayer::_updateBoxAndKeyCount(float) {
    for (size_t r = 0; r < kRows; ++r) {
        const int kind = kRowKinds[r];
        const int keys = record()->getKeyCountByBoxType(kind);
        keyLabels[r]->setString(std::to_string(keys));
        if (engine::Sprite* picture = openButtons[r]->getInternalImg())
            picture->setDisplayFrameWithName(keys < 1 ? kWithGold : kWithKey);
        stateSprites[r]->setDisplayFrameWithName(stateFrame(record()->getBoxState(kind)));
    }
}

void KTBoxLayer::onOpenBox(engine::Object* sender) {
    // Set before any return, so a ten-box press made earlier cannot make the next single result
    // open as a grid.
    record()->openBoxTen = false;
    if (KTStatic::shared()->tooManyCards()) {
        alertTooManyCards(this);
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Kept in a field because the gold question is answered later, when the button is no longer at
    // hand.
    pressedKind = button->getTag();
    if (record()->getKeyCountByBoxType(pressedKind) >= 1) {
        record()->openBoxAgain = false;
        KTServerProtocol::sendProtocol_openBox(pressedKind, KTStatic::getKeyByBox(pressedKind), 1);
        return;
    }
    // No key left: the price itself is the caption of the only button, so a cost of 20 shows "20".
    MyAlertView::openMyAlertView("openbox", KTStatic::shared()->getTipByID(50047).c_str(), this,
                                 std::to_string(priceOf(pressedKind)).c_str(), 0, nullptr);
}

// Works with keys only, with no way to pay in gold: 9 keys bring up a notice, 10 send the request.
// The notice's tag has no branch in AlertViewButtDown, so confirming it starts nothing.
void KTBoxLayer::continuationBtnDow(engine::Object* sender) {
    record()->openBoxTen = true;
    if (KTStatic::shared()->tooManyCards()) {
        alertTooManyCards(this);
        return;
    }
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    pressedKind = button->getTag();
    if (record()->getKeyCountByBoxType(pressedKind) < 10) {
        MyAlertView::openMyAlertView("50822", KTStatic::shared()->getTipByID(50822).c_str(), this, "sure", nullptr);
        return;
    }
    KTServerProtocol::sendProtocol_openBox(pressedKind, KTStatic::getKeyByBox(pressedKind), 10);
}

void KTBoxLayer::onDetailClick(engine::Object*) {
    if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(KTBoxIntro::create());
}

void KTBoxLayer::AlertViewButtDown(MyAlertView* alert) {
    if (!alert || alert->pressedTag != 0) return;
    if (alert->alertTag == "openbox") {
        // Goes on only when the check for this price returns true; otherwise no request is sent.
        if (!NotEnoughLayer::openNotEnougnNotice(kGoldKind, priceOf(pressedKind))) return;
        // Both flags must be down before the request, since onOpenBoxSuccess reads them when the
        // reply comes.
        record()->openBoxAgain = false;
        record()->openBoxTen = false;
        KTServerProtocol::sendProtocol_openBox(pressedKind, kPaidWithGold, 1);
    } else if (alert->alertTag == "50381") {
        // The too-many-cards answer leads to the bag, with its tab chosen before it is put on
        // screen.
        BagLayer* bag = BagLayer::instance();
        bag->showKtTab();
        if (ScreenUI* hub = ScreenUI::existing()) hub->addScreenUiChild(bag);
    }
}

// Refreshes the counts first, so they are right even when there is no hub to show a result on.
void KTBoxLayer::onOpenBoxSuccess(engine::Object*) {
    _updateBoxAndKeyCount();
    ScreenUI* hub = ScreenUI::existing();
    if (!hub) return;
    // Tested first, so openBoxAgain has no say for ten boxes, and continuationBtnDow leaves it
    // untouched. For a single box, a raised openBoxAgain means that no further result layer is
    // added.
    if (record()->openBoxTen) {
        BoxContinuationResult* grid = BoxContinuationResult::create();
        hub->addGameLayerChild(grid);
        grid->initWithJson(record()->openBoxResult);
    } else if (!record()->openBoxAgain) {
        hub->addGameLayerChild(KTBoxResultLayer::create());
    }
}

// Reads the record once more half a second after the result is closed, not at once.
void KTBoxLayer::onResultLayerClose(engine::Object*) {
    scheduleOnce(engine::selector(&KTBoxLayer::_updateBoxAndKeyCount), 0.5f);
}
