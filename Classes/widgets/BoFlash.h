// Skeletal-animation actors: BoFlash wraps one armature in a sprite node and plays its
// movements; MyFlashHelp is a one-shot effect built on it that tells its delegate when
// the movement is over.
//
// An animation named N is read from "N.plist" (atlas frames), "N.png" (atlas texture)
// and "N.xml" (skeleton); the armature inside is named N.
#pragma once

#include <string>

#include "Classes/widgets/KTDelegateLife.h"
#include "engine/Actions.h"
#include "engine/Armature.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class BoFlash : public engine::Sprite, public engine::ArmatureAnimationCallback {
public:
    BoFlash();
    ~BoFlash() override;

    // The armature of that name, no movement started.
    static BoFlash* create(const char* name);
    // The general form; the flag has no effect; a movement given starts at once.
    static BoFlash* create(const char* atlasFile, const char* textureFile, const char* skeletonFile,
                           const char* armatureName, bool flag, const char* movement);
    virtual bool init(const char* atlasFile, const char* textureFile, const char* skeletonFile,
                      const char* armatureName, bool flag, const char* movement);

    // Plays the movement looping (the loop flag is then the given one).
    virtual void playTo(const char* movement);
    virtual void playTo(const char* movement, bool loop);
    // Unless skipped: the current movement plays once and `action` runs on this actor
    // when it has played to its end (at most once); without a skeleton, on the next frame.
    void returnFunc(engine::FiniteTimeAction* action, bool skip);
    // The older form of the end reaction; the kit does not call it.
    virtual void animationHandler(const char* eventType, const char* movementId, const char* frameId, bool flag);
    void onMovementEvent(engine::Armature* armature, const std::string& eventType,
                         const std::string& movementId) override;
    // The name of the first movement of the animation (empty without one).
    std::string getCurrActionID() const;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    engine::Armature* getArmature() const { return armature_; }
    bool hasEndAction() const { return endAction_ != nullptr; }

    const char* typeName() const override { return "BoFlash"; }

private:
    void runEndAction();
    void endWithoutSkeleton(float dt);

    engine::RefPtr<engine::Array> holder_;
    engine::Armature* armature_ = nullptr;
    engine::RefPtr<engine::FiniteTimeAction> endAction_;
};

class MyFlashHelp;

class MyFlashHelpDelegate : public KTDelegateLife {
public:
    virtual void flashBackFunction(MyFlashHelp* flash) = 0;
};

class MyFlashHelp : public engine::Layer {
public:
    MyFlashHelp();
    ~MyFlashHelp() override;

    // Plays `movement` of the animation once at `position`; follows `followed` (when
    // given) while it is visible and not transparent; removes itself when done if asked.
    static MyFlashHelp* create(const char* animationName, const char* movement, const engine::Vec2& position,
                               bool removeWhenDone, engine::Node* followed, MyFlashHelpDelegate* delegate);
    virtual bool initSkill(const char* animationName, const char* movement, const engine::Vec2& position,
                           bool removeWhenDone, engine::Node* followed, MyFlashHelpDelegate* delegate);

    // Moves the actor, not the layer: the layer stays where it was put and getPosition
    // gives the layer's own position.
    void setPosition(const engine::Vec2& p) override;
    // Removes the effect half a second later.
    void releaseFlashSkill();

    BoFlash* getActor() const { return actor_; }
    const std::string& getAnimationName() const { return animationName_; }
    bool isRemoveWhenDone() const { return removeWhenDone_; }

    const char* typeName() const override { return "MyFlashHelp"; }

private:
    void actorWithNode(float dt);
    void actionOnceOver();
    void removeNow();

    BoFlash* actor_ = nullptr;
    engine::RefPtr<engine::Node> followed_;
    bool removeWhenDone_ = false;
    KTWeakDelegate<MyFlashHelpDelegate> delegate_;
    std::string animationName_;
};
