// Actions: timed changes of a node, stepped by the action manager once per frame.
//
// Timing: an interval action counts the frame time from its first step, so an action of
// duration d run before frame N ends in the frame where the summed dt reaches d. Time
// sums within 1e-5 s of the duration count as reached (float steps of 1/60 s).
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    // A fresh action with the same settings, not started.
    virtual Action* clone() const = 0;
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Advances by dt seconds of (scaled) frame time.
    virtual void step(float dt) {}
    // Sets the action's state at progress t in [0, 1].
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Frame in which the manager received it; actions start stepping the frame after.
    unsigned long long addedInStep = 0;

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    FiniteTimeAction* clone() const override = 0;
    // The action that undoes this one, where one exists; null otherwise.
    virtual FiniteTimeAction* reverse() const { return nullptr; }

protected:
    float duration_ = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    double elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float dt) override { update(1.f); }
    ActionInstant* clone() const override = 0;
};

// Repeats an interval action for ever, carrying the overshoot into the next round.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* inner);
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_; }

private:
    RefPtr<ActionInterval> inner_;
};

// Runs an action at a different rate.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* inner, float speed);
    Speed* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    float getSpeed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1.f;
};

}  // namespace engine
