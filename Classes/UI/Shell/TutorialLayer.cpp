/*
 * Shows one tutorial step at a time and filters the touches made while it is up. showItem is the
 * entry: it resets the state left by the previous step, then opens a dialog for a text step or
 * builds the mask, frame, arrow and hint around the control for the other two kinds. The touch
 * callbacks then decide from touchHeld_, item_ and the item's box which touches to claim.
 * Completion is reported through the opener "tutorial.stepDone", from a dialog's button or a tap
 * anywhere, and that call may remove the layer. The items belong to the caller; only a plain
 * pointer is kept here.
 */
#include "Classes/UI/Shell/TutorialLayer.h"

#include <algorithm>
#include <string>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/KTOpeners.h"
#include "Classes/data/KTStatic.h"
#include "engine/Actions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Touch.h"

namespace {

constexpr int kFreeingStep = 59;
constexpr float kDragSlop = 2.f;

// One rectangle of the mask with its lower left corner at (x, y). The texture is set to repeat, so
// a rectangle larger than the image is tiled instead of stretched. Negative sizes become 0: a
// control starting at x = -10 simply gets an empty left strip.
engine::Sprite* maskStrip(float x, float y, float w, float h) {
    engine::Sprite* strip = engine::Sprite::createWithName("main_mask2.png");
    if (engine::Texture2D* t = strip->getTexture()) {
        engine::TexParams p;
        p.wrapS = p.wrapT = engine::TextureWrap::Repeat;
        t->setTexParameters(p);
    }
    strip->setAnchorPoint(engine::Vec2(0, 0));
    strip->setTextureRect(engine::Rect(0, 0, std::max(0.f, w), std::max(0.f, h)));
    strip->setPosition(x, y);
    return strip;
}

// Each round moves by `first` and back by the same amount, so the node returns to its starting
// place every 1.4 s and never drifts. The sign picks the direction of the first half: 10 starts
// upwards, -10 downwards.
engine::Action* bobbing(float first) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.7f, engine::Vec2(0, first)), engine::MoveBy::create(0.7f, engine::Vec2(0, -first))}));
}

}  // namespace

TutorialLayer* TutorialLayer::create() { return engine::createAutoreleased<TutorialLayer>(); }

TutorialLayer::~TutorialLayer() = default;

bool TutorialLayer::init() {
    // Not the screen base's initialisation: no swallowing, no backgrounds.
    if (!TMLayer::init()) return false;
    // Made once and only emptied afterwards, never replaced. Every piece of a step hangs below it,
    // so clearMask can wipe a step without knowing its parts.
    maskHolder_ = engine::Node::create();
    addChild(maskHolder_);
    setTouchPriority(kTouchPriority);
    setIsSwallowTouch(false);
    setTouchEnabled(true);
    return true;
}

void TutorialLayer::clearMask() { maskHolder_->removeAllChildrenWithCleanup(true); }

void TutorialLayer::enableTouch() { item_ = nullptr; }

// Only the next showItem lifts this. ccTouchBegan tests the flag before it looks at item_, so the
// item of a finished step is not read while the next one is pending.
void TutorialLayer::disableTouch() { touchHeld_ = true; }

void TutorialLayer::showItem(TutorialItem* item) {
    item_ = item;
    touchHeld_ = false;
    // Assumed true for every step; only showPointer can turn it false, so dialogs and a null item
    // never count as a missing control.
    controlFound_ = true;
    clearMask();
    if (!item) return;
    if (item->type == TutorialItem::kText) {
        showText(item->textId);
    } else if (item->type == TutorialItem::kTapControl || item->type == TutorialItem::kTapAnywhere) {
        showPointer(item);
    }
}

void TutorialLayer::showText(const std::vector<int>& textId) {
    std::vector<std::string> texts;
    for (int id : textId) texts.push_back(KTStatic::shared()->getTipByID(id));
    // The alert gets at least one text, a blank one when the step lists no ids.
    if (texts.empty()) texts.emplace_back();
    MyAlertView::openMyAlertView("", texts, this, "sure", nullptr, nullptr);
}

void TutorialLayer::showPointer(TutorialItem* item) {
    GameLayer* root = GameLayer::instance();
    // The tag is looked up in the whole tree under the root layer at the moment of showing, so the
    // screen holding the control must already be open. Otherwise the step is dropped and the
    // caller learns it from lastShowFoundControl.
    engine::Node* control = root->getChildByTagRecursively(item->controllerId);
    if (!control) {
        controlFound_ = false;
        item_ = nullptr;
        return;
    }
    // getPosition gives the anchor point in the parent's space. It is converted to window space
    // first, then the anchor's share of the size is taken off to reach the lower left corner. The
    // casts cut to whole units: at.x = 100.6, width 51 and anchor 0.5 give 75.1, so x = 75.
    engine::Vec2 at = control->getPosition();
    if (engine::Node* parent = control->getParent()) at = parent->convertToWorldSpace(at);
    const engine::Size size = control->boundingBox().size;
    const engine::Vec2 anchor = control->getAnchorPoint();
    const float x = static_cast<float>(static_cast<int>(at.x - size.width * anchor.x));
    const float y = static_cast<float>(static_cast<int>(at.y - size.height * anchor.y));
    const float w = static_cast<float>(static_cast<int>(size.width));
    const float h = static_cast<float>(static_cast<int>(size.height));
    item->rect = engine::Rect(x, y, w, h);

    const engine::Size win = root->winSize;
    // Four strips cover the window except the box: left and right at full height, top and bottom
    // only as wide as the box. With a 480 x 320 window and a box at (100, 50) of 80 x 40, the left
    // strip is 100 wide, the top one starts at y = 90 and is 230 high, the bottom one is 50 high
    // and the right one starts at x = 180 and is 300 wide.
    maskHolder_->addChild(maskStrip(0, 0, x, win.height));
    maskHolder_->addChild(maskStrip(x, y + h, w, win.height - (y + h)));
    maskHolder_->addChild(maskStrip(x, 0, w, y));
    maskHolder_->addChild(maskStrip(x + w, 0, win.width - (x + w), win.height));

    engine::NineSliceSprite* frame = engine::NineSliceSprite::create("mask_center.png");
    frame->setPreferredSize(engine::Size(w, h));
    frame->setAnchorPoint(engine::Vec2(0, 0));
    frame->setPosition(x, y);
    maskHolder_->addChild(frame);

    const bool hinted = !item->textId.empty();
    engine::Sprite* arrow = engine::Sprite::createWithName(hinted ? "tut_arrow_3.png" : "tut_arrow_2.png");
    // Anchored at the middle of its right edge, the point that is then placed on the box's border
    // and about which the arrow is turned.
    arrow->setAnchorPoint(engine::Vec2(1, 0.5f));
    // A box in the lower half gets the arrow above it, pointing down.
    const bool pointsDown = y + h / 2 < win.height / 2;
    if (pointsDown) {
        arrow->setRotation(90);
        arrow->setPosition(x + w / 2, y + h);
        arrow->runAction(bobbing(10));
    } else {
        arrow->setRotation(-90);
        arrow->setPosition(x + w / 2, y);
        arrow->runAction(bobbing(-10));
    }
    maskHolder_->addChild(arrow);

    if (!hinted) return;
    engine::Sprite* hint = engine::Sprite::createWithName("tut_hint_bg.png");
    const engine::Size hs = hint->getContentSize();
    const float ah = arrow->getContentSize().height;
    float hy = pointsDown ? arrow->getPositionY() + ah + hs.height / 2 : arrow->getPositionY() - ah - hs.height / 2;
    float hx = arrow->getPositionX();
    // The hint is kept inside the window: 200 wide in a 480 window, its centre stays between 100
    // and 380. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow, when the hint is larger than the window.
    hx = std::clamp(hx, hs.width / 2, std::max(hs.width / 2, win.width - hs.width / 2));
    hy = std::clamp(hy, hs.height / 2, std::max(hs.height / 2, win.height - hs.height / 2));
    hint->setPosition(hx, hy);
    engine::LabelTTF* text =
        engine::LabelTTF::create(KTStatic::shared()->getTipByID(item->textId.front()), "FZYHJW.ttf", 15);
    text->setColor(engine::Color3B(0, 0, 0));
    text->setPosition(hs.width / 2, hs.height / 2);
    hint->addChild(text);
    maskHolder_->addChild(hint);
}

bool TutorialLayer::ccTouchBegan(engine::Touch* touch, engine::TouchEvent*) {
    const engine::Vec2 p = touch->getLocation();
    // Claiming at release is the default; the branches that want otherwise clear the flag. It is
    // set anew for each touch because ccTouchEnded reads what this call left.
    claimOnRelease_ = true;
    if (touchHeld_) return true;
    if (!item_) {
        claimOnRelease_ = false;
        return true;
    }
    switch (item_->type) {
    case TutorialItem::kTapControl: {
        const engine::Rect& r = item_->rect;
        // The comparisons are strict, so a touch exactly on the border counts as outside and is
        // claimed at release.
        if (p.x > r.origin.x && p.x < r.origin.x + r.size.width && p.y > r.origin.y &&
            p.y < r.origin.y + r.size.height) {
            claimOnRelease_ = false;
            claimTouch(touch);
        }
        return true;
    }
    case TutorialItem::kTapAnywhere:
        // On this step the tap only takes the mask away and forgets the item, without reporting
        // the step done; later taps then go through the branch for no item. The tap itself is
        // still claimed at release.
        if (kt::shell::open("tutorial.step") == kFreeingStep) {
            clearMask();
            item_ = nullptr;
        } else {
            // The step may end the phase and take this layer away: it stays until we return.
            const engine::RefPtr<TutorialLayer> hold(this);
            kt::shell::open("tutorial.stepDone");
        }
        return true;
    case TutorialItem::kText: return false;
    default: return true;
    }
}

void TutorialLayer::ccTouchMoved(engine::Touch* touch, engine::TouchEvent*) {
    engine::log("[TUT] ccTouchMoved claimTouch");
    // Measured from where the touch began, not from the last move, so a slow drag counts too.
    // Either axis is enough: 2 units are still a tap, 3 are a drag. This applies whatever the step
    // is, even with no item.
    const engine::Vec2 d = touch->getLocation() - touch->getStartLocation();
    if (std::abs(d.x) > kDragSlop || std::abs(d.y) > kDragSlop) claimTouch(touch);
}

void TutorialLayer::ccTouchEnded(engine::Touch* touch, engine::TouchEvent*) {
    engine::log("[TUT] ccTouchEnded");
    if (claimOnRelease_) {
        engine::log("[TUT] ccTouchEnded claimTouch");
        claimTouch(touch);
    }
}

// Any button of the dialog completes the step; which one was pressed is not looked at.
void TutorialLayer::AlertViewButtDown(MyAlertView*) {
    const engine::RefPtr<TutorialLayer> hold(this);
    kt::shell::open("tutorial.stepDone");
}
