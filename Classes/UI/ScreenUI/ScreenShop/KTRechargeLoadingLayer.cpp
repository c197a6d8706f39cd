/*
 * Shows a single wait overlay during a purchase and moves it along by step numbers. A static
 * reference owns it; step() gets onto the main thread, builds the overlay if there is none and
 * hands the number to onRechargeStep. That puts the overlay on the game layer if it has no parent,
 * then swaps the text or takes everything down. The first step needs no branch of its own, because
 * init already sets its text.
 */
#include "Classes/UI/ScreenUI/ScreenShop/KTRechargeLoadingLayer.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Layer.h"
#include "framework/TMAsync.h"

namespace {

// The one overlay; it holds its own reference until step 81.
engine::RefPtr<KTRechargeLoadingLayer>& shared() {
    static engine::RefPtr<KTRechargeLoadingLayer> overlay;
    return overlay;
}

}  // namespace

KTRechargeLoadingLayer* KTRechargeLoadingLayer::existing() { return shared().get(); }

void KTRechargeLoadingLayer::step(int step) {
    if (!TMAsync::isMainThread()) {
        // The number is captured by value and step() is entered again on the main thread, so
        // building and releasing the overlay happen on that thread alone and need no lock.
        TMAsync::RunInMainLoopOnce([step] { KTRechargeLoadingLayer::step(step); });
        return;
    }
    if (!shared()) {
        auto* overlay = new KTRechargeLoadingLayer();
        // Takes over the reference that new created, so no autorelease is involved.
        shared() = engine::adopt(overlay);
        overlay->init();
    }
    // Held across the step: step 81 lets go of the shared reference.
    const engine::RefPtr<KTRechargeLoadingLayer> overlay = shared();
    overlay->onRechargeStep(step);
}

engine::LabelTTF* KTRechargeLoadingLayer::makeLabel(const char* text) const {
    engine::LabelTTF* label =
        BoFont::createStroke(text, "FZYHJW.ttf", 12, engine::Color3B::white(), 1, engine::Color3B::black());
    // The content size leaves out the frame's scale of 2.5, so half of it below the centre still
    // lies inside the stretched frame.
    if (frame) label->setPosition(frame->getPositionX(), frame->getPositionY() - 0.5f * frame->getContentSize().height);
    return label;
}

bool KTRechargeLoadingLayer::init() {
    if (!KTLayer::init()) return false;
    const engine::Size win = GameLayer::instance()->winSize;
    holder = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height);
    holder->setOpacity(0);
    addChild(holder);
    frame = engine::Sprite::create("waitBg.png");
    frame->setPosition(win.width / 2, win.height / 2);
    frame->setScaleX(2);
    frame->setScaleY(2.5f);
    holder->addChild(frame);
    const engine::Size fs = frame->getContentSize();
    // The same line picture is used twice, moved left for -1, and moved right and mirrored for 1.
    for (int side : {-1, 1}) {
        engine::Sprite* line = engine::Sprite::create("waitLine.png");
        line->setScale(0.7f);
        line->setPosition(frame->getPositionX() + side * 0.35f * line->getContentSize().width,
                          frame->getPositionY() - 0.25f * fs.height);
        if (side > 0) line->setFlipX(true);
        holder->addChild(line);
    }
    animation = BoFlash::create("loading_01");
    if (animation) {
        animation->setPosition(frame->getPositionX(), frame->getPositionY() + 0.15f * fs.height);
        holder->addChild(animation);
    }
    statusLabel = makeLabel("Preparing Order...");
    holder->addChild(statusLabel);
    return true;
}

void KTRechargeLoadingLayer::onEnter() {
    KTLayer::onEnter();
    if (animation) animation->playTo("play");
}

void KTRechargeLoadingLayer::onRechargeStep(int step) {
    // An overlay built while there was no ScreenUI has no parent yet; each later step tries again
    // to attach it.
    if (!getParent()) {
        if (ScreenUI* hub = ScreenUI::existing()) hub->addGameLayerChild(this);
    }
    if (step == kStepBilling) {
        _onOrderGot();
    } else if (step == kStepDone) {
        _onServerVerifyDone();
    }
}

void KTRechargeLoadingLayer::_onOrderGot() {
    if (statusLabel && statusLabel->getParent()) statusLabel->removeFromParentAndCleanup(true);
    statusLabel = makeLabel("billing...");
    holder->addChild(statusLabel);
}

void KTRechargeLoadingLayer::_onServerVerifyDone() {
    // Removal from the parent and the reset below can each drop a reference; this one keeps the
    // object alive to the end of the method.
    const engine::RefPtr<KTRechargeLoadingLayer> self(this);
    if (ScreenUI* hub = ScreenUI::existing()) hub->removeGameLayerChild(this);
    // Covers the case where there is no hub, or the overlay still has a parent after the hub's
    // removal.
    if (getParent()) removeFromParentAndCleanup(true);
    if (shared().get() == this) shared().reset();
}
