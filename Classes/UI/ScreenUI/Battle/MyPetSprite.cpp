/*
 * Builds one pet of a battle row from a picture, a hidden fog and a hidden light, and plays its
 * small animations. Greying and reviving share one shake-and-tint helper, and the fog sequence
 * ends by calling the greying step. The empty seat stops its set-up early, so its fog and light
 * stay null and the later steps test for that.
 */
#include "Classes/UI/ScreenUI/Battle/MyPetSprite.h"

#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "framework/TMUtils.h"

MyPetSprite* MyPetSprite::createMyPetSprite(int petIndex) {
    auto* pet = new MyPetSprite();
    if (!pet->initPet(petIndex)) {
        delete pet;
        return nullptr;
    }
    pet->autorelease();
    return pet;
}

bool MyPetSprite::initPet(int petIndex) {
    if (!engine::Sprite::init()) return false;
    const std::string name = TMFormat("%i_fight.png", petIndex);
    picture_ = engine::Sprite::createWithName(name);
    const engine::Size size = picture_->getContentSize();
    setContentSize(size);
    picture_->setPosition(size.width / 2, size.height / 2);
    addChild(picture_);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.05f));
    // Index 0 gives this name. Leaving here keeps fog_ and light_ null, so setPetInFog returns
    // early and never greys an empty seat.
    if (name == "0_fight.png") return true;
    fog_ = engine::Sprite::createWithName("fog_fight.png");
    fog_->setPosition(size.width / 2, size.height / 2);
    fog_->setVisible(false);
    addChild(fog_, 2);
    light_ = engine::Sprite::createWithName("light_fight.png");
    light_->setPosition(size.width / 2, size.height / 2);
    light_->setVisible(false);
    light_->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 50)));
    addChild(light_, 1);
    return true;
}

void MyPetSprite::shakeThenTint(int amplitude, float tintSeconds, uint8_t shade) {
    runAction(UIFactory::createShakeAnimationAction(amplitude, 0));
    // Both actions start together, and the delay holds the tint back for 0.2 s: setPetShowBack is
    // fully grey after 0.2 + 0.5 = 0.7 s.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::TintTo::create(tintSeconds, shade, shade, shade)}));
}

void MyPetSprite::setPetShowBack() { shakeThenTint(1, 0.5f, 100); }

void MyPetSprite::showRevive() { shakeThenTint(1, 0.3f, 255); }

void MyPetSprite::setPetLightPlay(bool on) {
    if (light_) light_->setVisible(on);
    if (on) runAction(UIFactory::createShakeAnimationAction(5, 0));
}

void MyPetSprite::setPetInFog() {
    setPetLightPlay(false);
    if (!fog_) return;
    // An earlier run left the fog at scale 1 and opacity 0, so both are reset before it is shown.
    fog_->setScale(1.2f);
    fog_->setOpacity(255);
    fog_->setVisible(true);
    fog_->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.3f), engine::FadeTo::create(1.0f, 0),
         engine::CallFunc::create(this, engine::selector(&MyPetSprite::setPetShowBack))}));
}
