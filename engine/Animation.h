// Frame animations: a list of sprite frames with a delay per unit, the cache of named
// animations, and the action that plays one on a sprite.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite;

// One step: a frame shown for delayUnits x the animation's delay per unit.
class AnimationFrame : public Object {
public:
    AnimationFrame(SpriteFrame* frame, float delayUnits);
    SpriteFrame* getSpriteFrame() const { return frame_; }
    float getDelayUnits() const { return delayUnits_; }

private:
    RefPtr<SpriteFrame> frame_;
    float delayUnits_;
};

class Animation : public Object {
public:
    ~Animation() override;
    static Animation* create();
    // Every frame one unit long.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1.f);
    // The frame cache's frame (placeholder when absent).
    void addSpriteFrameWithName(const std::string& frameName, float delayUnits = 1.f);
    // A whole image file as a frame.
    void addSpriteFrameWithFileName(const std::string& file, float delayUnits = 1.f);

    const std::vector<AnimationFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float d) { delayPerUnit_ = d < 0 ? 0 : d; }
    float getTotalDelayUnits() const;
    // One loop, in seconds.
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned n) { loops_ = n; }
    // When set, a stopped Animate puts back the frame the sprite showed before it.
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    void setRestoreOriginalFrame(bool on) { restoreOriginalFrame_ = on; }

    Animation* clone() const;

private:
    std::vector<AnimationFrame*> frames_;
    float delayPerUnit_ = 0.f;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class AnimationCache {
public:
    static AnimationCache* shared();
    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none of that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    void removeAllAnimations();
    size_t count() const { return animations_.size(); }

private:
    AnimationCache() = default;
    std::map<std::string, Animation*> animations_;
};

// Shows the animation's frames on a sprite over the animation's duration x loops.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Animation* getAnimation() const { return animation_; }

private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> originalFrame_;
    std::vector<float> splitTimes_;  // start of each frame within one loop, 0..1
    int lastFrame_ = -1;
    unsigned executedLoops_ = 0;
};

}  // namespace engine
