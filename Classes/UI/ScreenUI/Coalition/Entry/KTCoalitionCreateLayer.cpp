/*
 * Builds the popup that founds a coalition and carries a typed name from the box to the server.
 * The sure button checks the name and sends it, and the popup then stays open until the founding
 * message arrives, which closes it and raises an alert. The observer for that message lives only
 * between onEnter and onExit.
 */
#include "Classes/UI/ScreenUI/Coalition/Entry/KTCoalitionCreateLayer.h"

#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/data/KTStatic.h"
#include "Classes/net/KTServerProtocol.h"
#include "Classes/net/ReturnCommandData.h"
#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Director.h"
#include "framework/KTMessages.h"
#include "framework/TMMessageManager.h"

KTCoalitionCreateLayer* KTCoalitionCreateLayer::create() {
    auto* popup = new KTCoalitionCreateLayer();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool KTCoalitionCreateLayer::init() {
    const bool ok = KTPopup::init(5);
    use("TP/BuildLoss.plist");
    // The limits are copied into the popup once, so isNameLegal judges each press by the values
    // read when the popup was built.
    const kt::names::Limits limits = kt::names::configuredLimits();
    minLength = limits.min;
    maxLength = limits.max;
    const engine::Size win = engine::Director::shared()->getWinSize();
    background = engine::Sprite::createWithSpriteFrameName("sjb_di.png");
    background->setPosition(win.width * 0.5f, win.height * 0.55f);
    addChild(background);
    const engine::Size bs = background->getContentSize();
    engine::LabelTTF* caption =
        BoFont::create(KTStatic::shared()->getTipByID(51270).c_str(), "FZYHJW.ttf", 13, engine::Color3B(0, 0, 0));
    caption->setPosition(bs.width * 0.45f, bs.height * 0.42f);
    background->addChild(caption);
    nameBox = kt::names::makeNameBox(getTouchPriority() - 1, this, 51270);
    nameBox->setName("name");
    nameBox->setPosition(bs.width * 0.5f, bs.height * 0.3f);
    background->addChild(nameBox);
    sureButton = TMButton::buttonWithSpriteFrameName("alert_sure.png", getTouchPriority() - 1, this,
                                                     engine::selector(&KTCoalitionCreateLayer::createSureDown), 0.9f);
    sureButton->setName("sure");
    // With the anchor at the top middle and y at 0, both buttons hang just below the picture's
    // bottom edge. A picture 400 wide puts their centres at 120 and 280.
    sureButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    sureButton->setPosition(bs.width * 0.3f, 0);
    background->addChild(sureButton);
    cancelButton =
        TMButton::buttonWithSpriteFrameName("alert_cancel.png", getTouchPriority() - 1, this,
                                            engine::selector(&KTCoalitionCreateLayer::createCancleDown), 0.9f);
    cancelButton->setName("cancel");
    cancelButton->setAnchorPoint(engine::Vec2(0.5f, 1));
    cancelButton->setPosition(bs.width * 0.7f, 0);
    background->addChild(cancelButton);
    return ok;
}

void KTCoalitionCreateLayer::onEnter() {
    KTPopup::onEnter();
    TMMessageManager::shared()->registerObserver(kt::msg::kCoalitionFounded, this,
                                                 &KTCoalitionCreateLayer::createSuccess);
}

// Must name the same message, object and method as onEnter, or the registration would outlive the
// popup's time on stage.
void KTCoalitionCreateLayer::onExit() {
    TMMessageManager::shared()->unregisterObserver(kt::msg::kCoalitionFounded, this,
                                                   &KTCoalitionCreateLayer::createSuccess);
    KTPopup::onExit();
}

// A null name is treated as an empty one and goes through the same length test. The prefix rule
// comes first, so a name such as "m7abc" is refused whatever its length.
bool KTCoalitionCreateLayer::isNameLegal(const char* name) const {
    const std::string n = name ? name : "";
    if (kt::names::beginsWithMAndDigit(n)) return false;
    const kt::names::Limits limits{minLength, maxLength};
    return !kt::names::tooLong(n, limits) && !kt::names::tooShort(n, limits);
}

// An illegal name only shows a tip and leaves the box as it was, so the player can correct it.
// Sending does not close the popup either; createSuccess does that.
void KTCoalitionCreateLayer::createSureDown(engine::Object*) {
    const std::string name = nameBox->getText();
    if (!isNameLegal(name.c_str())) {
        ReturnCommandData::toastTip(50550);
        return;
    }
    KTServerProtocol::sendProtocol_lc(name.c_str());
}

void KTCoalitionCreateLayer::createCancleDown(engine::Object*) { onClose(); }

void KTCoalitionCreateLayer::createSuccess(engine::Object*) {
    // Held until the alert is up: closing takes the popup off the stack.
    const engine::RefPtr<KTCoalitionCreateLayer> self(this);
    onClose();
    // The alert is given ScreenUI as its receiver rather than this popup, which is already closed
    // when the player answers.
    MyAlertView::openMyAlertView("50650", KTStatic::shared()->getTipByID(50650).c_str(), ScreenUI::instance(), "sure",
                                 nullptr);
}
