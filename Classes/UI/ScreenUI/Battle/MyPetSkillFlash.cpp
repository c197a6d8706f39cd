/*
 * Shows a pet skill's cut-in over a darkened screen: flash animations, the pet's picture, its
 * level and, for some skills, the struck hero. Init adds the darkening and, for skills that have a
 * cut-in, plays the sound and has drawSkillPet build the rest. The caller's callback is started
 * there, by the word animation or at once. The sprite then stays until clearPetSkillFlash plays a
 * closing tile effect and removes it, or until its parent lets it go.
 */
#include "Classes/UI/ScreenUI/Battle/MyPetSkillFlash.h"

#include "Classes/UI/ScreenUI/Battle/MyKeltoSprite.h"
#include "Classes/UI/ScreenUI/Battle/ReturnWarsProcessData.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/ScreenUI.h"
#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/EffectActions.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "framework/TMSound.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"

namespace {

bool isOneOf(int s, int a, int b) { return s == a || s == b; }

}  // namespace

MyPetSkillFlash* MyPetSkillFlash::createPetSkillFlash(int side, int skillId, engine::FiniteTimeAction* callback,
                                                      int targetCardIndex) {
    auto* flash = new MyPetSkillFlash();
    if (!flash->initPetSkillFlash(side, skillId, callback, targetCardIndex)) {
        delete flash;
        return nullptr;
    }
    flash->setAnchorPoint(engine::Vec2(0.5f, 0.05f));
    flash->autorelease();
    return flash;
}

MyPetSkillFlash::~MyPetSkillFlash() {
    // The name stays empty when no cut-in was drawn, so there is no sheet to give back.
    if (!sheetName_.empty()) TMResource::shared()->unuseResource(sheetName_);
}

// The second range repeats the first with 1000 added. An id outside both gets just the darkening,
// and its callback is not started by this class.
bool MyPetSkillFlash::hasCutIn(int s) { return (s >= 80098 && s <= 80108) || (s >= 81098 && s <= 81108); }

// Ids of the 81xxx range share the sound of their 80xxx twin, so 81103 plays 80103. The ids ending
// in 098 and 106 all play 80106, which is why the first test comes before the subtraction and the
// second range leaves out 81106.
int MyPetSkillFlash::getPetSkillSoundId(int s) {
    if (s == 80098 || s == 80106 || s == 81098 || s == 81106) return 80106;
    if ((s >= 81099 && s <= 81105) || s == 81107 || s == 81108) return s - 1000;
    return s;
}

bool MyPetSkillFlash::initPetSkillFlash(int side, int skillId, engine::FiniteTimeAction* callback,
                                        int targetCardIndex) {
    if (!engine::Sprite::init()) return false;
    callback_ = callback;
    side_ = side;
    skillId_ = skillId;
    const engine::Size win = GameLayer::instance()->winSize;
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
    dim->setName("darkening");
    addChild(dim);
    dim->runAction(engine::FadeTo::create(0.2f, 200));
    if (hasCutIn(skillId)) {
        TMSound::shared()->playEffect(TMFormat("sound/petSkillSound/%i.mp3", getPetSkillSoundId(skillId)).c_str(),
                                      false);
        drawSkillPet(skillId, targetCardIndex);
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// Returns null when the animation cannot be created, so each stored pointer has to be tested
// before use. Order 1 puts the flash above the darkening.
BoFlash* MyPetSkillFlash::addFlash(const std::string& name, const engine::Vec2& at) {
    BoFlash* flash = BoFlash::create(name.c_str());
    if (!flash) return nullptr;
    flash->setPosition(at);
    flash->playTo("play");
    addChild(flash, 1);
    return flash;
}

void MyPetSkillFlash::drawSkillPet(int s, int targetCardIndex) {
    const engine::Size win = GameLayer::instance()->winSize;
    const float W = win.width;
    const float H = win.height;
    dark_ = addFlash("80108_black", engine::Vec2(W / 2, H / 2));
    fire_ = addFlash(TMFormat("%i_fire", s), engine::Vec2(W / 2, H / 2));
    word_ = addFlash(TMFormat("%i_word", s), engine::Vec2(W - 65, 0.6f * H));
    if (callback_) {
        if (word_ && !word_->getCurrActionID().empty()) {
            word_->returnFunc(callback_, false);
        } else {
            // No word, or one whose animation did not load and so never ends: the steps go
            // on at once.
            runAction(static_cast<engine::FiniteTimeAction*>(callback_->clone()));
        }
    }

    const std::string frame = TMFormat("%i_big.png", s);
    sheetName_ = TMFormat("TP/%s.plist", frame.c_str());
    // The sheet is taken before the sprite is created from one of its frames by name, and the
    // destructor gives it back.
    TMResource::shared()->useResource(sheetName_);
    picture_ = engine::Sprite::createWithName(frame);
    const engine::Size ps = picture_->getContentSize();
    const float backdropY = H / 2;
    // At scale 1.5 half the drawn width is 0.75 of the content width, so the picture's side
    // touches the screen edge: 400 wide is drawn 600 wide and centred at x 300.
    picture_->setPosition(0.75f * ps.width, backdropY);
    picture_->setScale(1.5f);
    picture_->runAction(UIFactory::createBreathAnimationAction(1.5f));
    addChild(picture_, 1);

    // Everything above is laid out for the left side; here it is mirrored for side 1. The fire of
    // 80102 and 81102 keeps its direction. The per-skill positions below must come after this
    // block, or the mirroring would overwrite the picture's place.
    if (side_ == 1) {
        if (fire_ && !isOneOf(s, 80102, 81102)) fire_->setScaleX(-fire_->getScaleX());
        if (dark_) dark_->setScaleX(-dark_->getScaleX());
        if (word_) word_->setPosition(65, 0.6f * H);
        picture_->setPosition(W - 0.75f * ps.width, backdropY);
        picture_->setFlipX(true);
    }

    if (isOneOf(s, 80103, 81103) && fire_) {
        fire_->setPosition(side_ == 1 ? W - 0.375f * W : 0.375f * W, 0.4f * H);
    }
    if (isOneOf(s, 80102, 81102)) {
        picture_->setPositionY(0.6f * H);
        if (fire_) fire_->setPositionY(0.2f * H);
    }
    const bool knockOut = (s >= 80099 && s <= 80101) || (s >= 81099 && s <= 81101);
    // A target index of 0 means there is no hero to show, and the skill keeps the plain layout.
    if (knockOut && targetCardIndex != 0) {
        MyKeltoSprite* hero =
            MyKeltoSprite::createKeltoSprite(ReturnWarsProcessData::shared()->getPetBossIndex(targetCardIndex));
        if (hero) {
            targetHero_ = hero;
            // Read before the fire is moved for 80101 and 81101 below, so the hero stays at the
            // original height while that fire goes up to 0.65 of the screen.
            const float fireY = fire_ ? fire_->getPositionY() : H / 2;
            const float hw = hero->getContentSize().width;
            hero->setPosition(side_ == 1 ? 0.8f * hw : W - 0.8f * hw, fireY);
            addChild(hero, 1);
            // The shake, the fade and the skill's own effect run side by side on the hero. The
            // fade starts at 1.5 s and ends at 2.2 s.
            hero->runAction(UIFactory::createShakeAnimationAction(10, 0.8f));
            hero->runAction(
                engine::Sequence::create({engine::DelayTime::create(1.5f), engine::FadeTo::create(0.7f, 0)}));
            if (word_) word_->setPosition(W / 2, 0.2f * H);
            if (isOneOf(s, 80099, 81099)) {
                if (fire_) fire_->setPosition(hero->getPosition());
                // The hero is squashed to a tenth of its height by 0.6 s, stays dark for 0.8 s,
                // then gets its colour back and stands up to scale 1.3 by 1.5 s, just as the fade
                // begins. The width scale of 1.4 matches the one the hero was created with, so at
                // first only the height changes.
                hero->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(0.4f), engine::ScaleTo::create(0.2f, 1.4f, 0.1f),
                     engine::TintTo::create(0, 50, 50, 50), engine::DelayTime::create(0.8f),
                     engine::TintTo::create(0, 255, 255, 255), engine::ScaleTo::create(0.1f, 1.3f)}));
            } else {
                hero->runAction(
                    engine::Sequence::create({engine::DelayTime::create(0.5f),
                                              engine::LiquidEffect::create(2.0f, engine::GridSize(50, 50), 15, 4)}));
                if (isOneOf(s, 80101, 81101) && fire_) fire_->setPositionY(0.65f * H);
            }
            // Runs on the cut-in itself, so the screen shake at 0.9 s does not depend on the
            // hero's actions. It is skipped when no hero could be made.
            runAction(engine::Sequence::create(
                {engine::DelayTime::create(0.9f),
                 engine::CallFunc::create(this, engine::selector(&MyPetSkillFlash::shakeScreen))}));
        }
    }

    const int level = ReturnWarsProcessData::shared()->getPetLevelNum(side_, s);
    // Level 0 shows no label. The label's offset uses the unscaled picture height and follows the
    // height set for the skill above.
    if (level != 0) {
        engine::LabelBMFont* label = engine::LabelBMFont::create(TMFormat("LV:%i", level), "buld_huangsezi.fnt");
        label->setPosition(W / 2, picture_->getPositionY() - 0.4f * ps.height);
        label->setName("petLevel");
        addChild(label, 1);
    }
}

// Picks one of six 0.5 s tile effects at random, waits 0.1 s and removes the cut-in. Rows and
// columns are counted in strips of 40 units: a screen 640 high splits into 16 rows.
void MyPetSkillFlash::clearPetSkillFlash() {
    const engine::Size win = GameLayer::instance()->winSize;
    engine::FiniteTimeAction* tiles = nullptr;
    switch (engine::Random::below(6)) {
    case 0: tiles = engine::SplitTilesEffect::createRows(0.5f, static_cast<int>(win.height / 40)); break;
    case 1: tiles = engine::SplitTilesEffect::createColumns(0.5f, static_cast<int>(win.width / 40)); break;
    case 2: tiles = engine::FadeOutTilesEffect::createTowardsTopRight(0.5f, engine::GridSize(16, 12)); break;
    case 3: tiles = engine::FadeOutTilesEffect::createTowardsBottomLeft(0.5f, engine::GridSize(16, 12)); break;
    case 4: tiles = engine::FadeOutTilesEffect::createUpwards(0.5f, engine::GridSize(16, 50)); break;
    default: tiles = engine::FadeOutTilesEffect::createDownwards(0.5f, engine::GridSize(16, 50)); break;
    }
    runAction(
        engine::Sequence::create({tiles, engine::DelayTime::create(0.1f),
                                  engine::CallFunc::create(this, engine::selector(&MyPetSkillFlash::removeNow))}));
}

void MyPetSkillFlash::shakeScreen() {
    if (ScreenUI* hub = ScreenUI::existing()) hub->screenShakingOn();
}

void MyPetSkillFlash::removeNow() {
    // Without a parent this does nothing, so a removal that has already happened is harmless.
    if (getParent()) removeFromParentAndCleanup(true);
}

void MyPetSkillFlash::onEnter() { engine::Sprite::onEnter(); }

// The callback is set just once, in init, so a cut-in that has left the scene and is added again
// no longer holds it.
void MyPetSkillFlash::onExit() {
    // The callback belongs to the steps of the player that added the cut-in.
    callback_.reset();
    engine::Sprite::onExit();
}

void MyPetSkillFlash::setOpacity(uint8_t opacity) { engine::Sprite::setOpacity(opacity); }

void MyPetSkillFlash::setColor(const engine::Color3B& color) { engine::Sprite::setColor(color); }
