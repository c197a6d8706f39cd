/*
 * Builds a modal alert and turns button presses into page turns, then into one report to the
 * delegate. The openers go through open(), where initMyAlertView builds the girl, the panel and
 * four hidden buttons, and layoutButtons shows those the names ask for. Each press runs buttDown,
 * which turns the page and, past the last one, closes the alert before calling the delegate.
 * Closing drops content_ and the pointers into it at once, while the alert itself stays on the
 * root until removeNow. The blinking runs beside this as a chain of delayed actions.
 */
#include "Classes/widgets/MyAlertView.h"

#include <cstring>

#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "Classes/widgets/MyMenuItemSprite.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/TouchDispatcher.h"
#include "framework/TMSound.h"

namespace {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kPressSound = "sound/otherSound/os_1.mp3";
// Marks the one waiting blink, so a new one replaces it instead of adding a second.
constexpr int kBlinkTag = 0x414c;

bool is(const char* name, const char* word) { return name && std::strcmp(name, word) == 0; }
bool differ(const char* a, const char* b) { return !a || !b || std::strcmp(a, b) != 0; }

}  // namespace

MyAlertView::MyAlertView() = default;
MyAlertView::~MyAlertView() = default;

MyAlertView* MyAlertView::open(const char* tag, const std::vector<std::string>& texts, MyAlertViewDelegate* delegate,
                               const char* firstName, const char* secondName, int amountKind, const char* thirdName) {
    auto* alert = new MyAlertView();
    alert->initMyAlertView(tag, texts, delegate, firstName, secondName, amountKind, thirdName);
    alert->autorelease();
    KTKitShell::current()->addToRoot(alert, kZOrder);
    return alert;
}

MyAlertView* MyAlertView::openMyAlertView(const char* tag, const char* text, MyAlertViewDelegate* delegate,
                                          const char* firstName, const char* secondName) {
    // A null text becomes one empty page, not an empty list.
    return open(tag, {text ? text : ""}, delegate, firstName, secondName, 0, nullptr);
}

MyAlertView* MyAlertView::openMyAlertView(const char* tag, const std::vector<std::string>& texts,
                                          MyAlertViewDelegate* delegate, const char* firstName, const char* secondName,
                                          const char* thirdName) {
    return open(tag, texts, delegate, firstName, secondName, 0, thirdName);
}

MyAlertView* MyAlertView::openMyAlertView(const char* tag, const char* text, MyAlertViewDelegate* delegate,
                                          const char* buttonName, int amountKind, const char* thirdName) {
    return open(tag, {text ? text : ""}, delegate, buttonName, nullptr, amountKind, thirdName);
}

bool MyAlertView::initMyAlertView(const char* tag, const std::vector<std::string>& texts, MyAlertViewDelegate* delegate,
                                  const char* firstName, const char* secondName, int amountKind,
                                  const char* thirdName) {
    engine::Layer::init();
    pageIndex = 0;
    pressedTag = -1;
    textLabel_ = nullptr;
    messages_ = texts;
    setTouchEnabled(true);
    alertTag = tag ? tag : "";
    delegate_.reset(delegate);

    const engine::Size win = KTKitShell::current()->winSize();
    dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    dim_->setOpacity(150);
    addChild(dim_);

    // Must come before the panel, whose position is worked out from girl_'s size and height on the
    // screen.
    drawGirl();

    if (KTKitShell* shell = KTKitShell::current(); shell->hubOnParent()) {
        if (engine::Menu* bar = shell->barMenu()) bar->setEnabled(false);
    }

    content_ = engine::Layer::create();
    addChild(content_);
    panel_ = engine::Sprite::create("littleSizeRect.png");
    panel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    const engine::Size girl = girl_->getContentSize();
    panel_->setPosition(girl.width * 0.45f, girl_->getPositionY() - panel_->getContentSize().height * 0.2f);
    content_->addChild(panel_);

    if (!messages_.empty()) updateMessage();

    // "later" is the cancel button with its own picture.
    const bool later = is(secondName, "later");
    const char* second = later ? "cancel" : secondName;
    const bool three = thirdName != nullptr;
    const engine::SelMenuHandler handler = engine::selector(&MyAlertView::buttDown);
    confirmBtn_ = MyMenuItemSprite::create(three ? "emptyButt.png" : "alert_sure.png",
                                           three ? "emptyButt.png" : "alert_sure.png", this, handler);
    const char* cancelPicture = three ? "emptyButt.png" : later ? "alert_later.png" : "alert_cancel.png";
    cancelBtn_ = MyMenuItemSprite::create(cancelPicture, cancelPicture, this, handler);
    labelledBtn_ = MyMenuItemSprite::create("emptyButt.png", "emptyButt.png", this, handler);
    thirdBtn_ = MyMenuItemSprite::create("emptyButt.png", "emptyButt.png", this, handler);
    confirmBtn_->setTag(0);
    cancelBtn_->setTag(1);
    labelledBtn_->setTag(0);
    thirdBtn_->setTag(2);
    // All start hidden; the visible flags then record the chosen layout, which the timeout check
    // below and ccTouchBegan both read.
    for (MyMenuItemSprite* b : {confirmBtn_, cancelBtn_, labelledBtn_, thirdBtn_}) {
        b->setVisible(false);
        b->setPosition(0, 0);
    }
    menu_ = engine::Menu::create({confirmBtn_, cancelBtn_, labelledBtn_, thirdBtn_});
    menu_->setPosition(0, 0);
    // The menu goes in before layoutButtons runs, so name labels added to content_ are drawn over
    // the button pictures. Menu and content layer share the origin, so a button's position serves
    // its label unchanged.
    content_->addChild(menu_);

    layoutButtons(firstName, second, amountKind, thirdName);

    // With no button to press, the alert closes itself. Without a third name this happens for two
    // null names, two equal names, or a lone second name that is not "sure", "cancel" or "later".
    if (!confirmBtn_->isVisible() && !cancelBtn_->isVisible() && !labelledBtn_->isVisible() &&
        !thirdBtn_->isVisible()) {
        scheduleOnce(engine::selector(&MyAlertView::closeAfterTimeout), kSelfCloseSeconds);
    }
    return true;
}

void MyAlertView::placeButton(MyMenuItemSprite* button, engine::Vec2 where) {
    button->setVisible(true);
    button->setPosition(where);
}

engine::LabelTTF* MyAlertView::addNameLabel(const std::string& name, engine::Vec2 where, engine::Node* parent) {
    engine::LabelTTF* label =
        BoFont::createStroke(name.c_str(), kFont, 15.6f, engine::Color3B::white(), 1.0f, engine::Color3B::black());
    label->setPosition(where);
    parent->addChild(label);
    return label;
}

void MyAlertView::layoutButtons(const char* first, const char* second, int amountKind, const char* third) {
    // The panel's anchor is its left middle, so half its width further right gives the centre. For
    // a panel 200 high centred at y 300, the bottom edge is at 200, y1 is 240 and y3 is 260.
    const engine::Size p = panel_->getContentSize();
    const float cx = panel_->getPositionX() + p.width * 0.5f;
    const float y1 = panel_->getPositionY() - p.height * 0.3f;
    const float y3 = panel_->getPositionY() - p.height * 0.2f;
    auto left = [&](MyMenuItemSprite* b) { return engine::Vec2(cx - b->getContentSize().width * 0.5f, y1); };
    auto right = [&](MyMenuItemSprite* b) { return engine::Vec2(cx + b->getContentSize().width * 0.6f, y1); };
    const engine::Vec2 centre(cx, y1);

    // A third name overrides the other cases, and a missing first or second name becomes an empty
    // label. All three buttons use the same blank picture, so a step of one width plus 5 leaves a
    // gap of 5 between neighbours.
    if (third) {
        const float w = confirmBtn_->getContentSize().width;
        placeButton(confirmBtn_, {cx - w - 5, y3});
        placeButton(cancelBtn_, {cx, y3});
        placeButton(thirdBtn_, {cx + thirdBtn_->getContentSize().width + 5, y3});
        addNameLabel(first ? first : "", confirmBtn_->getPosition(), content_);
        addNameLabel(second ? second : "", cancelBtn_->getPosition(), content_);
        addNameLabel(third, thirdBtn_->getPosition(), content_);
        return;
    }
    if (first && second) {
        // The side follows the order of the names, the tag follows the meaning: "sure", "cancel"
        // puts tag 0 left and tag 1 right, while "cancel", "sure" puts tag 1 left and tag 0 right.
        if (is(first, "sure") && differ(first, second)) placeButton(confirmBtn_, left(confirmBtn_));
        if (is(second, "cancel") && differ(first, second)) placeButton(cancelBtn_, right(cancelBtn_));
        if (is(second, "sure") && differ(first, second)) placeButton(cancelBtn_, left(cancelBtn_));
        if (is(first, "cancel") && differ(first, second)) placeButton(confirmBtn_, right(confirmBtn_));
        return;
    }
    const char* only = first ? first : second;
    if (!only) return;
    if (is(only, "sure")) {
        placeButton(confirmBtn_, centre);
    } else if (is(only, "cancel")) {
        placeButton(cancelBtn_, centre);
    } else if (first) {
        placeButton(labelledBtn_, centre);
        engine::LabelTTF* label = addNameLabel(first, centre, this);
        label->setPosition(centre.x, centre.y + label->getContentSize().height * 0.1f);
        const char* coin = amountKind == 0 ? "common_gold.png" : amountKind == 1 ? "common_silver.png" : nullptr;
        if (coin) {
            auto* c = engine::Sprite::createWithSpriteFrameName(coin);
            c->setAnchorPoint(engine::Vec2(0, 0.5f));
            // The coin is anchored at its left middle and ends where the text begins: a label 60
            // wide at x 200 starts at 170, so a coin 20 wide goes to 150.
            c->setPosition(label->getPositionX() - label->getContentSize().width * 0.5f - c->getContentSize().width,
                           label->getPositionY());
            addChild(c);
        }
    }
}

void MyAlertView::updateMessage() {
    if (!content_) return;
    if (textLabel_) {
        textLabel_->removeFromParentAndCleanup(true);
        textLabel_ = nullptr;
    }
    // Pages count from 1, and the index is raised before the range check, so it ends one past the
    // list. With two pages, init shows page 1, the first press page 2, and the second press leaves
    // 3 and no text, which isLastMessage reports as done. An empty list ends on the first press.
    ++pageIndex;
    if (pageIndex > static_cast<int>(messages_.size())) return;
    const engine::Size p = panel_->getContentSize();
    textLabel_ = engine::LabelTTF::create(messages_[static_cast<size_t>(pageIndex - 1)], kFont, 14.4f,
                                          engine::Size(p.width * 0.7f, p.height), engine::TextHAlignment::Left,
                                          engine::TextVAlignment::Center);
    textLabel_->setColor(engine::Color3B::black());
    textLabel_->setPosition(panel_->getPositionX() + p.width * 0.58f, panel_->getPositionY() + p.height * 0.15f);
    content_->addChild(textLabel_);
}

bool MyAlertView::isLastMessage() const { return pageIndex > static_cast<int>(messages_.size()); }

void MyAlertView::buttDown(engine::Object* sender) {
    if (closed_) return;
    const engine::RefPtr<MyAlertView> self(this);  // the call may close it
    TMSound::shared()->playEffect(kPressSound);
    // Taken before the page turn, because closing removes the buttons. Each press overwrites it,
    // so the delegate sees the one that ended the last page.
    if (auto* node = dynamic_cast<engine::Node*>(sender)) pressedTag = node->getTag();
    updateMessage();
    if (isLastMessage()) {
        // Closing comes first because the delegate may open another alert: this one can re-enable
        // the hub's bar, and the new one has to disable it after that. The delegate therefore
        // finds the alert closed and its button getters null.
        closeAlertView();
        if (MyAlertViewDelegate* d = delegate_.get()) d->AlertViewButtDown(this);
    }
}

void MyAlertView::registerWithTouchDispatcher() {
    engine::Director::shared()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool MyAlertView::ccTouchBegan(engine::Touch*, engine::TouchEvent*) {
    if (closed_) return true;
    const bool confirm = confirmBtn_->isVisible();
    const bool cancel = cancelBtn_->isVisible();
    // A tap beside the buttons closes the alert, without a report, when it has no button, only the
    // labelled one, or all three. With "sure" or "cancel", alone or as a pair, the tap is
    // swallowed and the player has to choose.
    if ((!confirm && !cancel) || (confirm && cancel && thirdBtn_->isVisible())) closeAlertView();
    return true;
}

void MyAlertView::closeAfterTimeout(float) { closeAlertView(); }

void MyAlertView::closeAlertView() {
    if (closed_) return;
    closed_ = true;
    unschedule(engine::selector(&MyAlertView::closeAfterTimeout));
    setTouchEnabled(false);
    dim_->setVisible(false);
    content_->removeFromParentAndCleanup(true);
    // The panel, the text and the buttons went with it.
    content_ = nullptr;
    // updateMessage and flashBackFunction test these pointers, so a late call after closing does
    // not reach removed nodes.
    panel_ = nullptr;
    textLabel_ = nullptr;
    menu_ = nullptr;
    confirmBtn_ = cancelBtn_ = labelledBtn_ = thirdBtn_ = nullptr;
    // The bar comes back only when no popup lies over the hub, so closing an alert above a popup
    // leaves it disabled.
    if (KTKitShell* shell = KTKitShell::current(); shell->hubOnParent() && shell->noPopupOverHub()) {
        if (engine::Menu* bar = shell->barMenu()) bar->setEnabled(true);
    }
    // Removal waits for an action on the girl, who is not part of content_, so the press or touch
    // handler that closed the alert finishes while it still has its parent.
    girl_->runAction(engine::CallFunc::create(this, engine::selector(&MyAlertView::removeNow)));
}

void MyAlertView::removeNow() {
    if (getParent()) removeFromParentAndCleanup(true);
}

void MyAlertView::drawGirl() {
    // On a redraw the old eyes go with the old girl, being her children; both pointers are set
    // anew before blinkEyeAi uses them.
    if (girl_) girl_->removeFromParentAndCleanup(true);
    girl_ = engine::Sprite::createWithSpriteFrameName("alert_girl.png");
    const engine::Size g = girl_->getContentSize();
    girl_->setPosition(g.width * 0.5f, g.height * 0.8f);
    addChild(girl_, 1);
    girl_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.f, 0.975f, 1.f), engine::ScaleTo::create(1.f, 1.f)})));
    openEye_ = engine::Sprite::createWithSpriteFrameName("alert_openEye.png");
    openEye_->setPosition(g.width * 0.43f, g.height * 0.66f);
    girl_->addChild(openEye_, 1);
    closedEye_ = engine::Sprite::createWithSpriteFrameName("alert_closeEye.png");
    closedEye_->setPosition(g.width * 0.43f, g.height * 0.66f);
    girl_->addChild(closedEye_, 1);
    blinkEyeAi();
}

void MyAlertView::blinkLater(float seconds) {
    stopActionByTag(kBlinkTag);
    auto* next = engine::Sequence::create({engine::DelayTime::create(seconds),
                                           engine::CallFunc::create(this, engine::selector(&MyAlertView::blinkEyeAi))});
    next->setTag(kBlinkTag);
    runAction(next);
}

void MyAlertView::blinkEyeAi() {
    if (!openEye_ || !closedEye_) return;
    // Non-zero means the open time has run out: shut the eyes for 0.1 s and go back to zero. Zero
    // means open them and draw a new time of 0 to 34 tenths of a second. A draw of 27 keeps them
    // open for 2.7 s; a draw of 0 leads straight to another draw.
    if (blinkCounter_ != 0) {
        openEye_->setVisible(false);
        closedEye_->setVisible(true);
        blinkCounter_ = 0;
        blinkLater(0.1f);
        return;
    }
    const int r = static_cast<int>(engine::Random::next32() % 35u);
    blinkCounter_ = r;
    openEye_->setVisible(true);
    closedEye_->setVisible(false);
    blinkLater(static_cast<float>(r) / 10.f);
}

void MyAlertView::openCloud() {
    drawGirl();
    // The cloud starts at the girl's lower edge, half her height below her centre, and covers her
    // at z-order 2. She is redrawn half a second later even if no flash was made.
    cloud_ = MyFlashHelp::create("skill_yun", "play",
                                 {girl_->getPositionX(), girl_->getPositionY() - girl_->getContentSize().height * 0.5f},
                                 true, nullptr, this);
    if (cloud_) addChild(cloud_, 2);
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create(this, engine::selector(&MyAlertView::drawGirlLater))}));
}

void MyAlertView::drawGirlLater() { drawGirl(); }

void MyAlertView::flashBackFunction(MyFlashHelp* flash) {
    if (flash && flash->getAnimationName() == "skill_yun") {
        if (confirmBtn_) confirmBtn_->setEnabled(true);
        if (cancelBtn_) cancelBtn_->setEnabled(true);
    }
    if (flash == cloud_) cloud_ = nullptr;
}
