/*
 * Plays a timed notice in one of two forms. Kinds 0 and 1 slide a banner in with a sound and then
 * bring up an outlined title; any other kind pops a picture with a bitmap-font label and lifts it.
 * The factory builds the whole notice and starts its actions before the caller adds it. In both
 * forms the banner's sequence is the clock: its last step calls closeNoticeStr, which takes the
 * notice off its parent.
 */
#include "Classes/UI/ScreenUI/Battle/MyFightNotice.h"

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/widgets/BoFont.h"
#include "engine/Actions.h"
#include "engine/LabelBMFont.h"
#include "framework/TMSound.h"

MyFightNotice* MyFightNotice::create(const char* text, int kind) {
    auto* notice = new MyFightNotice();
    if (!notice->init()) {
        delete notice;
        return nullptr;
    }
    notice->initMyFightNotice(text, kind);
    notice->autorelease();
    return notice;
}

bool MyFightNotice::init() { return engine::Layer::init(); }

void MyFightNotice::closeNoticeStr() {
    if (getParent()) removeFromParentAndCleanup(true);
}

void MyFightNotice::initMyFightNotice(const char* text, int kind) {
    const engine::Size win = GameLayer::instance()->winSize;
    const char* shown = text ? text : "";
    if (kind == 0 || kind == 1) {
        TMSound::shared()->playEffect("sound/otherSound/os_16.mp3", false);
        banner_ = engine::Sprite::createWithName("zd_renshumingzi.png");
        auto* title =
            BoFont::createStroke(shown, "FZYHJW.ttf", 50, engine::Color3B(255, 255, 255), 1, engine::Color3B(0, 0, 0));
        title_ = title;
        title->setScale(1.5f);
        title->setOpacity(0);
        const float y = (kind == 0 ? 0.4f : 0.6f) * win.height;
        const engine::Vec2 target(win.width / 2, y);
        if (kind == 0) {
            banner_->setFlipX(true);
            // The flipped banner starts centred half a screen left of the edge: on a 960 wide
            // screen it runs from x -480 to 480. The other kind starts just half its own width
            // right of the centre, so its slide is shorter.
            banner_->setPosition(-win.width / 2, y);
        } else {
            banner_->setPosition(win.width / 2 + banner_->getContentSize().width / 2, y);
        }
        title->setPosition(target);
        addChild(banner_);
        addChild(title, 1);
        banner_->runAction(engine::Sequence::create(
            {engine::MoveTo::create(0.1f, target), engine::DelayTime::create(1.0f), engine::FadeTo::create(0.3f, 0),
             engine::CallFunc::create(this, engine::selector(&MyFightNotice::closeNoticeStr))}));
        // The title waits until the 0.1 s slide is over, then shrinks from 1.5 to 1 while it
        // appears. It has faded out at 1.3 s, before the banner's sequence closes the notice at
        // 1.4 s.
        title->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.2f),
             engine::Spawn::create({engine::ScaleTo::create(0.2f, 1.0f), engine::FadeTo::create(0.2f, 255)}),
             engine::DelayTime::create(0.6f), engine::FadeTo::create(0.3f, 0)}));
        return;
    }
    banner_ = engine::Sprite::createWithName("spsj_baojijingyan.png");
    banner_->setPosition(win.width / 2, win.height / 2);
    engine::LabelBMFont* label = engine::LabelBMFont::create(shown, "buld_lvsezi.fnt");
    label->setPosition(5, 15);
    // As a child of the banner, the label shares its scaling, lift and hiding, and its position is
    // in the banner's own coordinates.
    banner_->addChild(label);
    title_ = label;
    addChild(banner_, 2);
    banner_->runAction(engine::Sequence::create(
        {engine::Show::create(), engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f),
         engine::MoveBy::create(0.3f, engine::Vec2(0, 100)), engine::DelayTime::create(0.4f), engine::Hide::create(),
         engine::CallFunc::create(this, engine::selector(&MyFightNotice::closeNoticeStr))}));
}
