/*
 * Shows a short text that pops up, slides upwards, fades and removes itself. openMessageNotice
 * builds the notice, puts it on the root and removes the earliest ones beyond the limit; after
 * that a single action sequence on the background drives everything.
 */
#include "Classes/widgets/MyMessageNotice.h"

#include <vector>

#include "Classes/widgets/BoFont.h"
#include "Classes/widgets/KTKitShell.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"

MyMessageNotice* MyMessageNotice::openMessageNotice(const char* text, float delay) {
    MyMessageNotice* notice = engine::createAutoreleased<MyMessageNotice>();
    notice->initMessageNotice(text, delay);
    KTKitShell::current()->addToRoot(notice, kZOrder);
    if (engine::Node* root = notice->getParent()) {
        std::vector<MyMessageNotice*> shown;
        for (engine::Node* child : root->getChildren())
            if (auto* n = dynamic_cast<MyMessageNotice*>(child)) shown.push_back(n);
        // Works on a copied list, because removal changes the root's children. If kMostShown were
        // 3 and five were up, the first two would go; adding on the left keeps the unsigned
        // comparison from wrapping when fewer are up.
        for (size_t i = 0; i + kMostShown < shown.size(); ++i) shown[i]->removeNow();
    }
    return notice;
}

bool MyMessageNotice::init() { return engine::Layer::init(); }

void MyMessageNotice::initMessageNotice(const char* text, float delay) {
    const engine::Size win = KTKitShell::current()->winSize();
    background_ = engine::Sprite::create("messageBg.png");
    background_->setPosition(win.width * 0.5f, win.height * 0.5f);
    addChild(background_);
    // The text is shown as written, never read as a format.
    label_ = BoFont::createStrokeAndShadow(text ? text : "", engine::Size(win.width * 0.9f, 0),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Top, "FZYHJW.ttf",
                                           12, engine::Color3B::white(), 1.0f, engine::Color3B::black(), 0, 0);
    const engine::Size b = background_->getContentSize();
    label_->setPosition(b.width * 0.5f, b.height * 0.5f);
    background_->addChild(label_);

    const engine::Vec2 p = background_->getPosition();
    // After the delay, 1.5 s pass until fadeThis and another 0.5 s until removeNow, just as long
    // as the background's fade. With a delay of 1 s the notice appears at 1 s, starts fading at
    // 2.5 s and is gone at 3 s.
    background_->runAction(engine::Sequence::create(
        {engine::Hide::create(), engine::DelayTime::create(delay), engine::Show::create(),
         engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(0.5f),
         engine::EaseOut(engine::MoveTo::create(0.3f, engine::Vec2(p.x, p.y + b.height * 2)), 3.f),
         engine::DelayTime::create(0.5f), engine::CallFunc::create(this, engine::selector(&MyMessageNotice::fadeThis)),
         engine::DelayTime::create(0.5f),
         engine::CallFunc::create(this, engine::selector(&MyMessageNotice::removeNow))}));
}

void MyMessageNotice::fadeThis() {
    if (background_) background_->runAction(engine::FadeTo::create(0.5f, 0));
    if (label_) label_->runAction(engine::FadeTo::create(0.3f, 0));
}

void MyMessageNotice::removeNow() {
    // Reached from the sequence's end or from the limit in openMessageNotice; in the latter case
    // the cleanup also stops the actions still waiting.
    if (getParent()) removeFromParentAndCleanup(true);
}
