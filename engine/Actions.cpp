/*
 * The concrete actions. create() stores the parameters, startWithTarget() reads the node's present
 * state, and update() computes the property from that start and the progress t, so nothing
 * accumulates from frame to frame. Sequence, Spawn and Repeat drive their children through the
 * same calls: startWithTarget, update up to 1, then stop. Instant actions ignore the progress and
 * act whenever update() is called. Clones are built from the creation parameters, not from the
 * state of a run.
 */
#include "engine/Actions.h"

#include <cmath>
#include <cstdarg>
#include <span>

#include "engine/Node.h"

namespace engine {

namespace {
// The result is autoreleased: whoever wants it beyond the current pool must retain it.
template <class T>
T* make() {
    auto* a = new T();
    a->autorelease();
    return a;
}
// Boundaries between the steps of a sequence are met within float rounding.
constexpr double kBoundaryEpsilon = 1e-6;

// Rounds to the nearest byte: from 200 to 100 at t = 0.25 gives 175. There is no clamping, so t is
// expected within 0..1.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    return static_cast<uint8_t>(std::lround(from + (static_cast<int>(to) - from) * t));
}
// For values that may leave the byte range: 300 becomes 255 and -20 becomes 0.
uint8_t clampByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

// Reads arguments until a null pointer, so each variadic call must end with one. A null first
// argument gives an empty list.
std::vector<FiniteTimeAction*> collect(FiniteTimeAction* first, va_list ap) {
    std::vector<FiniteTimeAction*> v;
    for (FiniteTimeAction* a = first; a; a = va_arg(ap, FiniteTimeAction*)) v.push_back(a);
    return v;
}
}  // namespace

// ---- MoveTo / MoveBy ----------------------------------------------------------------------
MoveTo* MoveTo::create(float d, const Vec2& to) {
    auto* a = make<MoveTo>();
    a->initWithDuration(d);
    a->end_ = to;
    return a;
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
    // The distance is worked out at start, so the move ends at end_ from wherever the node stands
    // by then: from x = 10 to 50, t = 0.25 gives 20.
    delta_ = end_ - start_;
}
void MoveTo::update(float t) {
    // Sets an absolute position, so anything else that moves the node during the run is
    // overwritten.
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveBy* MoveBy::create(float d, const Vec2& delta) {
    auto* a = make<MoveBy>();
    a->initWithDuration(d);
    a->delta_ = delta;
    return a;
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
// Undoes the displacement from wherever the node is when the reverse starts, not from a remembered
// position.
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }
void MoveBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}
void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

// ---- JumpBy / JumpTo ------------------------------------------------------------------------
JumpBy* JumpBy::create(float d, const Vec2& delta, float height, unsigned int jumps) {
    auto* a = make<JumpBy>();
    a->initWithDuration(d);
    a->delta_ = delta;
    a->height_ = height;
    // At least one hop, since with zero the node would slide without leaving the line.
    a->jumps_ = jumps ? jumps : 1;
    return a;
}
JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getPosition();
}
void JumpBy::update(float t) {
    if (!target_) return;
    // Position within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the first one.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // At the end the node must be on the ground; an eased t above 1 would otherwise begin another
    // hop.
    if (t >= 1.f) frac = 0.f;
    // 4 * frac * (1 - frac) is 0 at both ends of a hop and 1 in the middle, so height_ is the peak
    // above the straight line to the goal.
    float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    target_->setPosition(start_ + Vec2(delta_.x * t, y));
}

JumpTo* JumpTo::create(float d, const Vec2& to, float height, unsigned int jumps) {
    auto* a = make<JumpTo>();
    a->initWithDuration(d);
    a->to_ = to;
    a->height_ = height;
    a->jumps_ = jumps ? jumps : 1;
    return a;
}
JumpTo* JumpTo::clone() const { return create(duration_, to_, height_, jumps_); }
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    // Has to follow the base call, which records start_. Recomputed on each start, so a second run
    // still lands on to_.
    delta_ = to_ - start_;
}

// ---- ScaleTo / ScaleBy ------------------------------------------------------------------------
ScaleTo* ScaleTo::create(float d, float sx, float sy) {
    auto* a = make<ScaleTo>();
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
    // Like MoveTo, the change is measured at start, so the end scale is endX_ and endY_ whatever
    // the node had before.
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}
void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float d, float sx, float sy) {
    auto* a = make<ScaleBy>();
    a->initWithDuration(d);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }
// Uses reciprocals: a factor of 2 is undone by 0.5. A factor of 0 has no inverse and stays 0,
// which avoids the division.
ScaleBy* ScaleBy::reverse() const { return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0); }
void ScaleBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    startX_ = t->getScaleX();
    startY_ = t->getScaleY();
    // Here endX_ and endY_ are factors, not final scales: a start of 2 with factor 1.5 gives a
    // delta of 1 and ends at 3.
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

// ---- RotateTo / RotateBy ------------------------------------------------------------------------
RotateTo* RotateTo::create(float d, float angle) {
    auto* a = make<RotateTo>();
    a->initWithDuration(d);
    a->dst_ = angle;
    return a;
}
RotateTo* RotateTo::clone() const { return create(duration_, dst_); }
void RotateTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
    // Turn the short way round.
    start_ = start_ > 0 ? std::fmod(start_, 360.f) : std::fmod(start_, -360.f);
    // From 350 to 10 the difference is -340, which becomes 20. The node then ends at 370, the same
    // direction as 10, so don't compare its final rotation with dst_.
    diff_ = dst_ - start_;
    if (diff_ > 180) diff_ -= 360;
    if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float d, float angle) {
    auto* a = make<RotateBy>();
    a->initWithDuration(d);
    a->angle_ = angle;
    return a;
}
RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }
void RotateBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    start_ = t->getRotation();
}
void RotateBy::update(float t) {
    // angle_ is not wrapped, so 720 makes two full turns.
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// ---- fades --------------------------------------------------------------------------------------
FadeTo* FadeTo::create(float d, uint8_t opacity) {
    auto* a = make<FadeTo>();
    a->initWithDuration(d);
    a->to_ = opacity;
    return a;
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }
void FadeTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Starts from the opacity the node has now, unlike FadeIn and FadeOut, which run between fixed
    // ends.
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    if (target_) target_->setOpacity(lerpByte(from_, to_, t));
}

FadeIn* FadeIn::create(float d) {
    auto* a = make<FadeIn>();
    a->initWithDuration(d);
    return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
FiniteTimeAction* FadeIn::reverse() const { return FadeOut::create(duration_); }
void FadeIn::update(float t) {
    // Begins at 0 whatever opacity the node had. The clamp matters under an ease: a progress of
    // -0.088 would give about -22 and is held at 0.
    if (target_) target_->setOpacity(clampByte(255.f * t));
}

FadeOut* FadeOut::create(float d) {
    auto* a = make<FadeOut>();
    a->initWithDuration(d);
    return a;
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FiniteTimeAction* FadeOut::reverse() const { return FadeIn::create(duration_); }
void FadeOut::update(float t) {
    // Begins at 255, so a half-transparent node jumps to opaque first.
    if (target_) target_->setOpacity(clampByte(255.f * (1 - t)));
}

// ---- tints --------------------------------------------------------------------------------------
TintTo* TintTo::create(float d, uint8_t r, uint8_t g, uint8_t b) {
    auto* a = make<TintTo>();
    a->initWithDuration(d);
    a->to_ = Color3B(r, g, b);
    return a;
}
TintTo* TintTo::clone() const { return create(duration_, to_.r, to_.g, to_.b); }
void TintTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // The colour is read at start and each channel is then blended on its own.
    from_ = t->getColor();
}
void TintTo::update(float t) {
    if (target_)
        target_->setColor(
            Color3B(lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)));
}

TintBy* TintBy::create(float d, int16_t dr, int16_t dg, int16_t db) {
    auto* a = make<TintBy>();
    a->initWithDuration(d);
    a->dr_ = dr;
    a->dg_ = dg;
    a->db_ = db;
    return a;
}
TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }
TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(duration_, static_cast<int16_t>(-dr_), static_cast<int16_t>(-dg_), static_cast<int16_t>(-db_));
}
void TintBy::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintBy::update(float t) {
    if (target_)
        target_->setColor(
            Color3B(clampByte(from_.r + dr_ * t), clampByte(from_.g + dg_ * t), clampByte(from_.b + db_ * t)));
}

// ---- Blink --------------------------------------------------------------------------------------
Blink* Blink::create(float d, unsigned int blinks) {
    auto* a = make<Blink>();
    a->initWithDuration(d);
    // Must not be zero: update() divides by it.
    a->times_ = blinks ? blinks : 1;
    return a;
}
Blink* Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // Remembered because a run can end in the hidden half of a blink; stop() puts it back.
    originalVisible_ = t->isVisible();
}
void Blink::stop() {
    // Has to come before the base stop, while target_ is still at hand.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}
void Blink::update(float t) {
    if (!target_ || isDone()) return;
    float slice = 1.0f / static_cast<float>(times_);
    float m = std::fmod(t, slice);
    // Each slice is hidden first and visible after: with 2 blinks a slice is 0.5, so the node is
    // hidden up to t = 0.25 and shown from there to 0.5.
    target_->setVisible(m > slice / 2);
}

// ---- DelayTime ----------------------------------------------------------------------------------
DelayTime* DelayTime::create(float d) {
    // Carries just a duration, which a Sequence adds to its boundaries, so later steps begin d
    // seconds later.
    auto* a = make<DelayTime>();
    a->initWithDuration(d);
    return a;
}
DelayTime* DelayTime::clone() const { return create(duration_); }

// ---- Sequence -----------------------------------------------------------------------------------
// Lists are built once with their final size: a heart-beat on every button of a list made
// one allocation per step otherwise.
bool Sequence::initWithActions(FiniteTimeAction* const* actions, size_t count) {
    // ends_[i] is the time at which step i ends, counted from the start: durations 0.5, 0 and 1
    // give 0.5, 0.5 and 1.5.
    actions_.reserve(count);
    ends_.reserve(count);
    double total = 0;
    for (FiniteTimeAction* a : std::span(actions, count)) {
        // Null entries are left out of both lists, so an index means the same step in actions_ and
        // ends_.
        if (!a) continue;
        actions_.emplace_back(a);
        total += a->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = make<Sequence>();
    s->initWithActions(actions.begin(), actions.size());
    return s;
}
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = make<Sequence>();
    s->initWithActions(actions.data(), actions.size());
    return s;
}
Sequence* Sequence::create(FiniteTimeAction* first, ...) {
    va_list ap;
    va_start(ap, first);
    auto v = collect(first, ap);
    va_end(ap);
    return create(v);
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Children are cloned too, since each holds the state of its own run.
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> rev;
    // Walks backwards and reverses each step as well; steps whose reverse() gives null are
    // dropped.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it)
        if (FiniteTimeAction* r = (*it)->reverse()) rev.push_back(r);
    return create(rev);
}

void Sequence::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    // No child is started here. Each starts when its turn comes, so a MoveBy reads the position
    // the previous step left behind.
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current step can be running: earlier ones were stopped in update() and later ones
    // have not started.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double time = t >= 1.f ? duration_ : static_cast<double>(t) * duration_;
    // Loops because one frame may finish several steps. With ends 0.5, 0.5 and 1.5, t = 0.5 is
    // time 0.75: the first two steps complete at once and the third gets (0.75 - 0.5) / 1 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* a = actions_[current_];
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const double end = ends_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        // At t = 1 every step left is completed, whatever rounding has done to the sums in ends_.
        if (t >= 1.f || time + kBoundaryEpsilon >= end) {
            // A step gets a full 1 before its stop, so it reaches its exact final value even when
            // the frame overshot its end.
            a->update(1.f);
            // The step may have stopped this sequence (a callback that stops actions).
            if (!target_) return;
            a->stop();
            currentStarted_ = false;
            ++current_;
            continue;
        }
        const double d = end - start;
        // Progress local to this step; the test keeps a step without length from dividing by zero.
        a->update(d > 0 ? static_cast<float>((time - start) / d) : 1.f);
        return;
    }
}

// ---- Spawn --------------------------------------------------------------------------------------
bool Spawn::initWithActions(FiniteTimeAction* const* actions, size_t count) {
    actions_.reserve(count);
    float longest = 0;
    for (FiniteTimeAction* a : std::span(actions, count)) {
        if (!a) continue;
        actions_.emplace_back(a);
        // The longest child sets the duration; shorter ones finish earlier, inside update().
        longest = std::max(longest, a->getDuration());
    }
    // One flag per child kept in actions_, so nulls skipped above do not shift the indexes.
    finished_.assign(actions_.size(), false);
    return initWithDuration(longest);
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto* s = make<Spawn>();
    s->initWithActions(actions.begin(), actions.size());
    return s;
}
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = make<Spawn>();
    s->initWithActions(actions.data(), actions.size());
    return s;
}
Spawn* Spawn::create(FiniteTimeAction* first, ...) {
    va_list ap;
    va_start(ap, first);
    auto v = collect(first, ap);
    va_end(ap);
    return create(v);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions_) copies.push_back(a->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    finished_.assign(actions_.size(), false);
    // All children start together, so each reads the node before any of them has changed it.
    for (const auto& a : actions_) a->startWithTarget(t);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double d = actions_[i]->getDuration();
        // Children of 1 and 2 seconds at t = 0.25 are at time 0.5 and get 0.5 and 0.25. A child
        // without length gets 1 on the first update, and testing d first avoids dividing by zero.
        const float local = (t >= 1.f || d <= 0 || time + kBoundaryEpsilon >= d) ? 1.f : static_cast<float>(time / d);
        actions_[i]->update(local);
        // A callback in the child may have stopped this Spawn, and stop() has then dealt with the
        // children.
        if (!target_) return;
        if (local >= 1.f) {
            // Stopped as soon as it is complete, and the flag keeps later updates and stop() away
            // from it.
            actions_[i]->stop();
            finished_[i] = true;
        }
    }
}

// ---- Repeat -------------------------------------------------------------------------------------
Repeat* Repeat::create(FiniteTimeAction* inner, unsigned int times) {
    // With zero times, or no inner action, the duration is 0 and nothing is run.
    auto* r = make<Repeat>();
    r->inner_ = inner;
    r->times_ = times;
    r->initWithDuration(inner ? inner->getDuration() * static_cast<float>(times) : 0.f);
    return r;
}

Repeat* Repeat::clone() const { return create(inner_ ? inner_->clone() : nullptr, times_); }

bool Repeat::isDone() const { return ActionInterval::isDone(); }

void Repeat::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    done_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    // Between repetitions the inner action is already stopped, so the flag prevents a second stop.
    if (innerRunning_ && inner_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!inner_) return;
    // Runs the current repetition to its end, starting it first if the frame skipped over it
    // whole, so that even then its effect is applied. Returns false when the inner action's last
    // update stopped this Repeat; the caller must then leave at once.
    auto finishOne = [&] {
        if (!innerRunning_) inner_->startWithTarget(target_);
        innerRunning_ = true;
        inner_->update(1.f);
        if (!target_) return false;
        inner_->stop();
        innerRunning_ = false;
        ++done_;
        return true;
    };
    if (t >= 1.f) {
        // Catches up on all repetitions still due, so the inner action completes exactly times_
        // times even after a long frame.
        while (done_ < times_)
            if (!finishOne()) return;
        return;
    }
    const double pos = static_cast<double>(t) * times_;
    // The whole part counts finished repetitions and the rest is progress in the next: 4 times at
    // t = 0.6 gives 2.4, so two are completed and the third gets 0.4.
    const auto whole = static_cast<unsigned int>(std::floor(pos));
    while (done_ < whole && done_ < times_)
        if (!finishOne()) return;
    if (done_ >= times_) return;
    // Restarted for each repetition, so a relative action such as MoveBy goes on from where the
    // last one ended.
    if (!innerRunning_) {
        inner_->startWithTarget(target_);
        innerRunning_ = true;
    }
    inner_->update(static_cast<float>(pos - whole));
}

// ---- instants -----------------------------------------------------------------------------------
Show* Show::create() { return make<Show>(); }
Show* Show::clone() const { return create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return make<Hide>(); }
Hide* Hide::clone() const { return create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return make<ToggleVisibility>(); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float) {
    // Each call flips the state, so two updates in one run would cancel out.
    if (target_) target_->setVisible(!target_->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = make<RemoveSelf>();
    a->cleanup_ = cleanup;
    return a;
}
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }
void RemoveSelf::update(float) {
    // If the removal stops the running actions, an enclosing Sequence or Spawn sees target_ gone
    // after this update and returns.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

Place* Place::create(const Vec2& pos) {
    auto* a = make<Place>();
    a->pos_ = pos;
    return a;
}
Place* Place::clone() const { return create(pos_); }
void Place::update(float) {
    if (target_) target_->setPosition(pos_);
}

CallFunc* CallFunc::create(Object* target, SelCallFunc sel) {
    auto* a = make<CallFunc>();
    a->setCallTarget(target);
    a->sel_ = sel;
    return a;
}
CallFunc* CallFunc::clone() const { return create(callTarget_, sel_); }
// Goes through execute(), which CallFuncN, CallFuncND and CallFuncO define to pass their own
// arguments.
void CallFunc::update(float) { execute(); }
void CallFunc::execute() { invokeRetained(callTarget_, sel_); }

CallFuncN* CallFuncN::create(Object* target, SelCallFuncN sel) {
    auto* a = make<CallFuncN>();
    a->setCallTarget(target);
    // Kept in selN_ rather than sel_ because the signature differs: this selector also receives
    // the node the action runs on.
    a->selN_ = sel;
    return a;
}
CallFuncN* CallFuncN::clone() const { return create(callTarget_, selN_); }
void CallFuncN::execute() { invokeRetained(callTarget_, selN_, target_); }

CallFuncND* CallFuncND::create(Object* target, SelCallFuncND sel, void* data) {
    auto* a = make<CallFuncND>();
    a->setCallTarget(target);
    a->selND_ = sel;
    // A plain pointer handed on untouched. What it points to must stay valid until the last call,
    // clones included, since they copy only the pointer.
    a->data_ = data;
    return a;
}
CallFuncND* CallFuncND::clone() const { return create(callTarget_, selND_, data_); }
void CallFuncND::execute() { invokeRetained(callTarget_, selND_, target_, data_); }

CallFuncO* CallFuncO::create(Object* target, SelCallFuncO sel, Object* obj) {
    auto* a = make<CallFuncO>();
    a->setCallTarget(target);
    a->selO_ = sel;
    a->object_ = obj;
    return a;
}
// The clone is given the same call target and the same object, not copies of them.
CallFuncO* CallFuncO::clone() const { return create(callTarget_, selO_, object_); }
void CallFuncO::execute() { invokeRetained(callTarget_, selO_, object_); }

}  // namespace engine
