// The concrete actions: moves, scales, rotations, fades, tints, jumps, blinks, delays,
// sequences, spawns, repeats, visibility and call-function steps.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/Action.h"

namespace engine {

// ---- interval actions --------------------------------------------------------------------
class MoveTo : public ActionInterval {
public:
    // Only the end point is passed in; where the node stands is not known until startWithTarget().
    // Unlike MoveBy, this type does not override reverse(), so a caller gets whatever the base
    // class offers.
    static MoveTo* create(float d, const Vec2& to);
    MoveTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 end_, start_, delta_;
};

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, const Vec2& delta);
    MoveBy* clone() const override;
    // Returns a new action of the same type and leaves this one as it was, since the method is
    // const.
    MoveBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float d, const Vec2& delta, float height, unsigned int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    Vec2 delta_, start_;
    float height_ = 0;
    // Unsigned, so a negative count from a caller turns into a huge number, not into zero.
    unsigned int jumps_ = 1;
};

// A jump to a fixed point, run through JumpBy's update(), which is not overridden here. reverse()
// is inherited as well, so reversing a JumpTo yields a JumpBy.
class JumpTo : public JumpBy {
public:
    static JumpTo* create(float d, const Vec2& to, float height, unsigned int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* t) override;

private:
    // Kept beside the inherited delta_, because the distance to a fixed point depends on the
    // node's position, which create() is not given.
    Vec2 to_;
};

class ScaleTo : public ActionInterval {
public:
    // Uniform form: create(2, 0.5f) is the same as create(2, 0.5f, 0.5f).
    static ScaleTo* create(float d, float s) { return create(d, s, s); }
    static ScaleTo* create(float d, float sx, float sy);
    ScaleTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    // The defaults describe no change: start and end are both 1 and the deltas are 0.
    float endX_ = 1, endY_ = 1, startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Reuses ScaleTo's update() and end, start and delta fields; what differs is how startWithTarget()
// prepares them.
class ScaleBy : public ScaleTo {
public:
    // Declared again because any create() in this class hides those of ScaleTo. Without it,
    // ScaleBy::create(1, 2) would not compile.
    static ScaleBy* create(float d, float s) { return create(d, s, s); }
    static ScaleBy* create(float d, float sx, float sy);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* t) override;
};

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float d, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    float dst_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float d, float angle);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    float angle_ = 0, start_ = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

protected:
    // Opacity runs from 0 to 255. Subtracting two of these works in int, so 0 - 255 gives -255;
    // storing that back in a uint8_t would wrap to 1.
    uint8_t to_ = 255, from_ = 255;
};

// Fades from fully transparent to opaque, whatever the opacity before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float d);
    FadeIn* clone() const override;
    // The declared result is the common base type, so callers must not count on getting a FadeIn
    // back.
    FiniteTimeAction* reverse() const override;
    // Both ends of the ramp are fixed, so there is no start value to capture and startWithTarget()
    // is not overridden.
    void update(float t) override;
};

// Fades from opaque to fully transparent, whatever the opacity before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float d);
    FadeOut* clone() const override;
    FiniteTimeAction* reverse() const override;
    void update(float t) override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float d, uint8_t r, uint8_t g, uint8_t b);
    TintTo* clone() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    Color3B to_, from_;
};

class TintBy : public ActionInterval {
public:
    // The changes are signed and wider than a colour channel, so a tint can darken as well as
    // brighten: -255 to 255 fits, which uint8_t could not hold.
    static TintBy* create(float d, int16_t dr, int16_t dg, int16_t db);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* t) override;
    void update(float t) override;

private:
    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B from_;
};

class Blink : public ActionInterval {
public:
    static Blink* create(float d, unsigned int blinks);
    Blink* clone() const override;
    void startWithTarget(Node* t) override;
    // Blinking can be cut short at any moment, so the end of the run has its own override next to
    // startWithTarget().
    void stop() override;
    void update(float t) override;

private:
    unsigned int times_ = 1;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float d);
    DelayTime* clone() const override;
    // A wait is the same in both directions, so the reverse is a new delay of equal length.
    DelayTime* reverse() const override { return create(duration_); }
    // Leaves the target alone; the action matters only for the time it takes up, for example
    // between two steps of a Sequence.
    void update(float) override {}
};

// Runs its actions one after the other; instant ones in the middle run exactly once.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Null-terminated list, as older call sites write it.
    static Sequence* create(FiniteTimeAction* first, ...);
    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    size_t size() const { return actions_.size(); }

private:
    // A pointer with a count can describe an initializer_list, a vector or a gathered argument
    // list alike. The bool lets setup report failure.
    bool initWithActions(FiniteTimeAction* const* actions, size_t count);
    // Holds a reference to each child, so callers need not keep the actions alive themselves.
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;
    size_t current_ = 0;  // first action not yet finished
    // Tells an action that is merely next in line from one already started, which current_ alone
    // cannot.
    bool currentStarted_ = false;
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // No count is passed, so the list needs a null pointer at its end, as with Sequence. Write
    // nullptr, because a plain 0 travels through the ellipsis as an int.
    static Spawn* create(FiniteTimeAction* first, ...);
    Spawn* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;

private:
    bool initWithActions(FiniteTimeAction* const* actions, size_t count);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    // Children may end before the spawn does. With lengths of 1 s and 3 s the spawn lasts 3 s, and
    // the first child is over after a third of it.
    std::vector<bool> finished_;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned int times);
    Repeat* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    // Overridden because the end of a repeat hangs on its passes and not only on elapsed time.
    bool isDone() const override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned int times_ = 1;
    unsigned int done_ = 0;
    bool innerRunning_ = false;
};

// ---- instant actions ------------------------------------------------------------------------
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    void update(float) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    void update(float) override;
};

// Like Show and Hide, it overrides only clone() and update(), so the node changes when the action
// runs and not when it is created.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    void update(float) override;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float) override;

private:
    bool cleanup_ = true;
};

class Place : public ActionInstant {
public:
    // The position is stored until the action runs; no node is involved yet.
    static Place* create(const Vec2& pos);
    Place* clone() const override;
    void update(float) override;

private:
    Vec2 pos_;
};

// Calls target->sel(); the forms below pass the node, the node and data, or an object.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Object* target, SelCallFunc sel);
    CallFunc* clone() const override;
    void update(float) override;
    Object* getCallTarget() const { return callTarget_; }

protected:
    // The step that differs between the variants. They override this and not update(), so
    // CallFunc::update() serves all of them.
    virtual void execute();
    void setCallTarget(Object* t) { callTarget_ = t; }
    // Retained, so the receiver outlives the pending call. A receiver that in turn retains this
    // action keeps both alive until one lets go.
    RefPtr<Object> callTarget_;
    SelCallFunc sel_ = nullptr;
};

class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(Object* target, SelCallFuncN sel);
    // Each variant needs its own clone(), since CallFunc's knows nothing of the selector added
    // here.
    CallFuncN* clone() const override;

protected:
    void execute() override;
    SelCallFuncN selN_ = nullptr;
};

class CallFuncND : public CallFunc {
public:
    static CallFuncND* create(Object* target, SelCallFuncND sel, void* data);
    CallFuncND* clone() const override;

protected:
    void execute() override;
    SelCallFuncND selND_ = nullptr;
    // A plain pointer, neither owned nor type-checked: the caller must keep it valid until the
    // call has been made, and the receiver must know its type.
    void* data_ = nullptr;
};

// The object is retained by the action until the action goes.
class CallFuncO : public CallFunc {
public:
    static CallFuncO* create(Object* target, SelCallFuncO sel, Object* obj);
    CallFuncO* clone() const override;

protected:
    void execute() override;
    SelCallFuncO selO_ = nullptr;
    RefPtr<Object> object_;
};

}  // namespace engine
