/*
 * Builds frame animations, keeps named ones in a shared cache and plays them on sprites.
 * Animate::create() turns the frames' delay units into start fractions within one loop and sets
 * the total duration. update() then maps progress to a loop and a frame, and touches the sprite
 * only when the frame changes. Animations and the cache hold plain pointers and count references
 * by hand, so what they take on they must release.
 */
#include "engine/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

// ---- AnimationFrame ---------------------------------------------------------------------------
AnimationFrame::AnimationFrame(SpriteFrame* frame, float delayUnits)
    : frame_(frame), delayUnits_(delayUnits < 0 ? 0 : delayUnits) {}

// ---- Animation --------------------------------------------------------------------------------
Animation::~Animation() {
    // Balances the new in addSpriteFrame(); the list is the owner of these steps.
    for (AnimationFrame* f : frames_) f->release();
}

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    Animation* a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    // A null frame is skipped, so the list never holds a step without a picture.
    if (!frame) return;
    frames_.push_back(new AnimationFrame(frame, delayUnits));
}

void Animation::addSpriteFrameWithName(const std::string& frameName, float delayUnits) {
    SpriteFrame* f = SpriteFrameCache::shared()->spriteFrameByName(frameName);
    if (f->getName().empty()) f->setName(frameName);
    addSpriteFrame(f, delayUnits);
}

void Animation::addSpriteFrameWithFileName(const std::string& file, float delayUnits) {
    addSpriteFrame(SpriteFrame::createWithImage(file), delayUnits);
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const AnimationFrame* f : frames_) total += f->getDelayUnits();
    return total;
}

// Steps are created anew, but the copy refers to the same sprite frames. Adding steps to the copy
// does not affect this animation.
Animation* Animation::clone() const {
    Animation* a = create();
    for (const AnimationFrame* f : frames_) a->addSpriteFrame(f->getSpriteFrame(), f->getDelayUnits());
    a->delayPerUnit_ = delayPerUnit_;
    a->loops_ = loops_;
    a->restoreOriginalFrame_ = restoreOriginalFrame_;
    return a;
}

// ---- AnimationCache ---------------------------------------------------------------------------
AnimationCache* AnimationCache::shared() {
    static AnimationCache* c = new AnimationCache();
    return c;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) return;
    // Retain before releasing the old entry: when the same animation is added again under its
    // name, releasing first could destroy it.
    animation->retain();
    auto it = animations_.find(name);
    if (it != animations_.end()) {
        Animation* old = it->second;
        it->second = animation;
        old->release();
        return;
    }
    animations_[name] = animation;
}

// The pointer is borrowed from the cache. A caller that keeps it beyond a removal must retain it.
Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = animations_.find(name);
    if (it == animations_.end()) return;
    Animation* a = it->second;
    // The entry goes before the release, so the map never holds a pointer to a destroyed
    // animation.
    animations_.erase(it);
    a->release();
}

void AnimationCache::removeAllAnimations() {
    auto all = std::move(animations_);
    // A moved-from map is valid but its contents are unspecified, hence the explicit clear.
    animations_.clear();
    for (auto& [name, a] : all) a->release();
}

// ---- Animate ----------------------------------------------------------------------------------
Animate* Animate::create(Animation* animation) {
    auto* a = new Animate();
    a->animation_ = animation;
    if (animation) {
        // Zero loops count as one. Four one-unit frames at 0.25 s per unit with two loops last 1 s
        // x 2 = 2 s.
        const unsigned loops = std::max(1u, animation->getLoops());
        a->initWithDuration(animation->getDuration() * static_cast<float>(loops));
        const float total = animation->getTotalDelayUnits();
        float acc = 0;
        for (const AnimationFrame* f : animation->getFrames()) {
            // A frame starts at the sum of the units before it: units 1, 2, 1 give 0, 0.25, 0.75.
            // A zero total gives all zeros instead of a division by zero. These times and the
            // duration are worked out once, so finish the animation before creating the action.
            a->splitTimes_.push_back(total > 0 ? acc / total : 0.f);
            acc += f->getDelayUnits();
        }
    } else {
        a->initWithDuration(0);
    }
    a->autorelease();
    return a;
}

// Copies the animation too, so the two actions do not share a frame list.
Animate* Animate::clone() const { return create(animation_ ? animation_->clone() : nullptr); }

Animate* Animate::reverse() const {
    if (!animation_) return create(nullptr);
    Animation* r = Animation::create();
    const auto& frames = animation_->getFrames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        r->addSpriteFrame((*it)->getSpriteFrame(), (*it)->getDelayUnits());
    r->setDelayPerUnit(animation_->getDelayPerUnit());
    r->setLoops(animation_->getLoops());
    r->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(r);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops any frame left from an earlier run, so stop() cannot put back an outdated one.
    originalFrame_.reset();
    if (auto* sprite = dynamic_cast<Sprite*>(target); sprite && animation_ && animation_->getRestoreOriginalFrame()) {
        originalFrame_ = sprite->displayFrame();
    }
    // No index equals -1, so the first update() is certain to set a frame.
    lastFrame_ = -1;
    executedLoops_ = 0;
}

void Animate::stop() {
    // Reads target_ before the base class's stop() has its turn.
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setDisplayFrame(originalFrame_);
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->getFrames().empty()) return;
    const unsigned loops = std::max(1u, animation_->getLoops());
    // At t = 1 this stays 1, so the run ends on the last frame and does not wrap to the first.
    float within = 1.f;
    if (t < 1.f) {
        const float scaled = t * static_cast<float>(loops);
        const auto loop = static_cast<unsigned>(std::floor(scaled));
        // With two loops, t = 0.6 scales to 1.2: loop 1, 0.2 into it. Forgetting the last index on
        // a new loop makes the frame be set again even when it is unchanged, as with a
        // single-frame animation.
        if (loop > executedLoops_) {
            executedLoops_ = loop;
            lastFrame_ = -1;
        }
        within = scaled - static_cast<float>(loop);
    }
    const auto& frames = animation_->getFrames();
    int index = 0;
    // Picks the last frame whose start has been reached; the small margin absorbs float rounding
    // at a boundary. With starts 0, 0.25, 0.75 and 0.3 elapsed, that is index 1.
    for (size_t i = 0; i < splitTimes_.size(); ++i)
        if (splitTimes_[i] <= within + 1e-6f) index = static_cast<int>(i);
    if (index == lastFrame_) return;
    lastFrame_ = index;
    sprite->setDisplayFrame(frames[static_cast<size_t>(index)]->getSpriteFrame());
}

}  // namespace engine
