/*
 * Plays skeletal animations as scene nodes and reports when a movement has ended. An actor loads
 * its armature, advances it from its own per-frame update and keeps one end action at a time,
 * which returnFunc stores and a loop-complete event sets running. The one-shot effect is a layer
 * around such an actor: it starts the movement and then hands returnFunc a callback to itself.
 * That order matters, because playTo turns looping on and returnFunc turns it off again.
 */
#include "Classes/widgets/BoFlash.h"

#include "engine/Log.h"
#include "framework/TMUtils.h"

// ---- BoFlash ------------------------------------------------------------------------------

BoFlash::BoFlash() = default;

BoFlash::~BoFlash() {
    // The array holding the armature is a member, released after this body, so the pointer is
    // still valid here. A callback that someone else has set in the meantime is left alone.
    if (armature_ && armature_->getAnimationCallback() == this) armature_->setAnimationCallback(nullptr);
}

BoFlash* BoFlash::create(const char* name) {
    const std::string n = name ? name : "";
    const std::string atlas = TMFormat("%s.plist", n.c_str());
    const std::string texture = TMFormat("%s.png", n.c_str());
    const std::string skeleton = TMFormat("%s.xml", n.c_str());
    return create(atlas.c_str(), texture.c_str(), skeleton.c_str(), n.c_str(), false, nullptr);
}

BoFlash* BoFlash::create(const char* atlasFile, const char* textureFile, const char* skeletonFile,
                         const char* armatureName, bool flag, const char* movement) {
    auto* actor = new BoFlash();
    if (!actor->init(atlasFile, textureFile, skeletonFile, armatureName, flag, movement)) {
        // Until autorelease is called the actor belongs to this function alone, so a failed init
        // deletes it directly.
        delete actor;
        return nullptr;
    }
    actor->autorelease();
    return actor;
}

bool BoFlash::init(const char* atlasFile, const char* textureFile, const char* skeletonFile, const char* armatureName,
                   bool, const char* movement) {
    if (!engine::Sprite::init()) return false;
    holder_ = engine::Array::create();
    const std::string name = armatureName ? armatureName : "";
    engine::ArmatureDataManager::shared()->addArmatureFileInfo(
        name, "", textureFile ? textureFile : "", atlasFile ? atlasFile : "", skeletonFile ? skeletonFile : "");
    armature_ = engine::Armature::create(name);
    if (armature_) {
        // Without its data the actor stays an empty sprite and plays nothing.
        armature_->setAnimationCallback(this);
        armature_->setPosition(0, 0);
        // Only the display node becomes a child, and armature_ is a plain pointer, so this array
        // is what keeps the armature itself alive.
        holder_->addObject(armature_);
        addChild(armature_->getDisPlayBatchNode());
    }
    // Comes after the armature is set up, since playTo returns at once without one. An empty
    // string counts as no movement.
    if (movement && *movement) playTo(movement);
    scheduleUpdate();
    return true;
}

void BoFlash::update(float dt) {
    // The armature is not a child node, so its time moves on only when it is passed on here.
    if (armature_) armature_->update(dt);
}

void BoFlash::playTo(const char* movement) {
    if (!armature_ || !armature_->getAnimation() || !movement) return;
    engine::ArmatureAnimation* anim = armature_->getAnimation();
    anim->setLoop(1);
    anim->play(movement, -1, -1, -1, 10000);
    // Steps the movement by a tenth of a second at once instead of waiting for the next frame.
    armature_->update(0.1f);
}

void BoFlash::playTo(const char* movement, bool loop) {
    if (!armature_ || !armature_->getAnimation() || !movement) return;
    playTo(movement);
    // The call above has set the flag to 1, so the wanted value must be written after it.
    armature_->getAnimation()->setLoop(loop ? 1 : 0);
}

// A skipped call leaves both the loop flag and an action kept earlier untouched. Otherwise the new
// action replaces the earlier one, which then never runs.
void BoFlash::returnFunc(engine::FiniteTimeAction* action, bool skip) {
    if (skip) return;
    if (armature_ && armature_->getAnimation()) armature_->getAnimation()->setLoop(0);
    endAction_ = action;
    // Without its skeleton nothing plays: the movement is over at once, and a chain that
    // waits for its end goes on with the next frame.
    if (!armature_) scheduleOnce(engine::selector(&BoFlash::endWithoutSkeleton), 0.f);
}

void BoFlash::endWithoutSkeleton(float) {
    // The action may be gone by this frame, for instance because onExit dropped it.
    if (endAction_) runEndAction();
}

void BoFlash::runEndAction() {
    // The member is emptied before the action starts, so a further loop-complete event finds
    // nothing to run, and an action stored from then on is not overwritten. The local reference
    // keeps the action alive during the call.
    const engine::RefPtr<engine::FiniteTimeAction> action = std::move(endAction_);
    runAction(action);
}

void BoFlash::onMovementEvent(engine::Armature*, const std::string& eventType, const std::string&) {
    // The movement's name is not compared: if another movement is started after returnFunc, the
    // action stays kept and runs at that movement's end.
    if (eventType == engine::MovementEvent::kLoopComplete && endAction_) runEndAction();
}

void BoFlash::animationHandler(const char* eventType, const char*, const char*, bool flag) {
    if (flag && eventType && std::string(eventType) == engine::MovementEvent::kLoopComplete && endAction_) {
        runEndAction();
    }
}

std::string BoFlash::getCurrActionID() const {
    if (!armature_ || !armature_->getAnimation()) return "";
    std::vector<std::string> names = armature_->getAnimation()->getMovementNames();
    return names.empty() ? std::string() : names.front();
}

void BoFlash::onEnter() { engine::Sprite::onEnter(); }

void BoFlash::onExit() {
    // An actor that leaves the scene never runs its end action.
    endAction_.reset();
    engine::Sprite::onExit();
}

// ---- MyFlashHelp ----------------------------------------------------------------------------

MyFlashHelp::MyFlashHelp() = default;

MyFlashHelp::~MyFlashHelp() = default;

MyFlashHelp* MyFlashHelp::create(const char* animationName, const char* movement, const engine::Vec2& position,
                                 bool removeWhenDone, engine::Node* followed, MyFlashHelpDelegate* delegate) {
    auto* effect = new MyFlashHelp();
    if (!effect->initSkill(animationName, movement, position, removeWhenDone, followed, delegate)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool MyFlashHelp::initSkill(const char* animationName, const char* movement, const engine::Vec2& position,
                            bool removeWhenDone, engine::Node* followed, MyFlashHelpDelegate* delegate) {
    if (!engine::Layer::init()) return false;
    delegate_.reset(delegate);
    animationName_ = animationName ? animationName : "";
    removeWhenDone_ = removeWhenDone;
    // An animation without a skeleton still gives an actor, an empty sprite, so the effect is
    // created all the same and ends on the next frame.
    actor_ = BoFlash::create(animationName_.c_str());
    if (!actor_) return false;
    actor_->setPosition(position);
    addChild(actor_);
    actor_->playTo(movement);
    if (followed) {
        // The reference keeps the followed node alive as long as the effect holds it, even if the
        // node has left the scene.
        followed_ = followed;
        schedule(engine::selector(&MyFlashHelp::actorWithNode), 0.f);
    }
    actor_->returnFunc(engine::CallFunc::create(this, engine::selector(&MyFlashHelp::actionOnceOver)), false);
    return true;
}

void MyFlashHelp::setPosition(const engine::Vec2& p) {
    if (actor_) actor_->setPosition(p);
}

void MyFlashHelp::actorWithNode(float) {
    if (!followed_ || !actor_) return;
    // The position is copied without conversion, so it fits when both nodes' parents share one
    // coordinate space. While the followed node is hidden or fully transparent, the actor stays at
    // its last place.
    if (followed_->isVisible() && followed_->getOpacity() != 0) actor_->setPosition(followed_->getPosition());
}

void MyFlashHelp::actionOnceOver() {
    const engine::RefPtr<MyFlashHelp> self(this);  // the call may close it
    // The delegate hears of the end while the effect is still in place.
    if (MyFlashHelpDelegate* d = delegate_.get()) d->flashBackFunction(this);
    if (removeWhenDone_) {
        unschedule(engine::selector(&MyFlashHelp::actorWithNode));
        // The delegate may already have taken the effect out of the scene, hence the test for a
        // parent.
        if (getParent()) removeFromParentAndCleanup(true);
    }
}

void MyFlashHelp::removeNow() {
    if (getParent()) removeFromParentAndCleanup(true);
}

// This path does not call the delegate. It hears of the end only if the movement finishes within
// the half second, as one with 0.3 seconds left would.
void MyFlashHelp::releaseFlashSkill() {
    if (!actor_) return;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.5f), engine::CallFunc::create(this, engine::selector(&MyFlashHelp::removeNow))}));
}
