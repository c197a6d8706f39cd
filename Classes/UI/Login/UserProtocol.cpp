/*
 * Shows the user agreement over a dimmed screen, as one long label in a vertical scroll view with
 * a button that closes it. init builds the parts from back to front, and the later ones take their
 * place from the background sprite. The label comes last, because its position depends on both the
 * background and the list.
 */
#include "Classes/UI/Login/UserProtocol.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "engine/Actions.h"
#include "engine/Layer.h"
#include "framework/TMComplexLabel.h"

// The leading spaces and line breaks are the layout itself. The string has static storage, so
// callers must not free it.
const char* UserProtocol::agreementText() {
    return "1. Intellectual property\n"
           "  1.1 The game, its pictures, texts and sounds belong to the operator.\n"
           "2. Privacy\n"
           "  2.1 The operator keeps the account data it needs to run the game and nothing else.\n"
           "3. Limitation of liability\n"
           "  3.1 The game is offered as it is; interruptions for maintenance may happen.\n"
           "4. Changes and termination\n"
           "  4.1 The operator may change the game, the services and these terms with notice.\n"
           "5. Rights and obligations\n"
           "  5.1 Players keep to fair play.\n"
           "    5.1.1 Cheating tools and the sale of accounts are not allowed.\n"
           "6. Breach\n"
           "  6.1 An account that breaks these terms may be suspended.\n"
           "7. Applicable law and disputes\n"
           "  7.1 The law of the operator's seat applies.\n"
           "8. Other provisions\n"
           "  8.1 If one clause is void the others stay in force.\n";
}

UserProtocol* UserProtocol::create() { return engine::createAutoreleased<UserProtocol>(); }

bool UserProtocol::init() {
    if (!KTLayer::init()) return false;
    setTouchEnabled(true);
    setTouchPriority(-1);
    const engine::Size win = GameLayer::instance()->winSize;
    // Starts fully transparent and fades to alpha 150 of 255 in 0.1 seconds.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    dim->runAction(engine::FadeTo::create(0.1f, 150));
    addChild(dim);

    background_ = TMTouchableSpriteSimple::touchableLayerWithSpriteName("yonghuxieyibeijing.png", -1, nullptr, nullptr);
    background_->setIsSwallowTouch(true);
    background_->setPosition(win.width / 2, win.height / 2);
    addChild(background_);
    const engine::Vec2 bg = background_->getPosition();
    const engine::Size bs = background_->getContentSize();

    TMButton* sure =
        TMButton::buttonWithSpriteName("sureButt.png", -1, this, engine::selector(&UserProtocol::closeButtDown), 0.9f);
    sure->setPosition(bg.x, bg.y - 0.37f * bs.height);
    addChild(sure);

    // The list runs from 0.3 of the background's height below its centre to 0.14 above, 0.44 in
    // all. For a background 500 high centred at y 320 that is 170 to 390. The button, at 0.37
    // below, stays clear of the list's lower edge.
    const float listY = bg.y - 0.3f * bs.height;
    list_ = MyScrollView::create(engine::Size(win.width, bg.y + 0.14f * bs.height - listY), nullptr);
    list_->setContentOffset({0, 0}, false);
    list_->setPosition(0, listY);
    list_->scrollAxis = MyScrollView::kAxisVertical;
    list_->layoutSign = 1;
    list_->dragOutside = true;
    list_->noSnap = true;
    list_->setIsSwallowTouch(false);
    list_->setTouchPriority(-1);
    list_->delegate = this;
    // The whole agreement is a single item, whose height cellBindingTTF sets.
    list_->itemTotal = 1;
    addChild(list_);
    TMComplexLabel* text = cellBindingTTF();
    list_->addChild(text);
    return true;
}

// Needs background_ and list_ to exist, and writes the list's itemExtent besides making the label.
// The caller adds the label to the list.
TMComplexLabel* UserProtocol::cellBindingTTF() {
    const engine::Size win = GameLayer::instance()->winSize;
    const float listW = list_->getViewSize().width;
    TMComplexLabel* text = TMComplexLabel::labelTTFWithText(std::string(agreementText()), "FZYHJW.ttf", 12, listW - 100,
                                                            engine::Color3B(0, 0, 0), "normal", 0, {});
    text->setAnchorPoint(engine::Vec2(0, 0));
    const float h = text->getContentSize().height;
    // The anchor is the lower left corner, so the top of the text sits 24 below the top of the
    // view. With a view 220 high and text 600 high, y is -404 and the top is at 196; the rest
    // hangs below and is reached by scrolling.
    text->setPosition(0.5f * win.width - 0.5f * background_->getContentSize().width + 50,
                      list_->getViewSize().height - (h + 24));
    list_->itemExtent = h + 24;
    return text;
}

void UserProtocol::closeButtDown(engine::Object*) {
    // Keeps the layer alive while it removes itself; without a parent the call does nothing.
    const engine::RefPtr<UserProtocol> hold(this);
    if (getParent()) removeFromParentAndCleanup(true);
}
