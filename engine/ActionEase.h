// Easing wrappers: run an interval action with its progress passed through a curve.
#pragma once

#include "engine/Action.h"

namespace engine {

// An interval action that only reshapes time for inner_. It takes its duration from inner_ and
// passes start and stop on to it, so inner_ must not also be run on a target by itself.
class ActionEase : public ActionInterval {
public:
    // The power and elastic curves read the param given to create(); the others ignore it.
    enum class Curve {
        In,
        Out,
        InOut,  // power curves with a rate
        ExponentialIn,
        ExponentialOut,
        ExponentialInOut,
        SineIn,
        SineOut,
        SineInOut,
        ElasticIn,
        ElasticOut,
        ElasticInOut,  // with a period
        BounceIn,
        BounceOut,
        BounceInOut,
        BackIn,
        BackOut,
        BackInOut,
    };
    // A null inner is accepted and gives an action of zero duration that changes nothing. The
    // result is autoreleased, so retain it to keep it.
    static ActionEase* create(ActionInterval* inner, Curve curve, float param = 0.f);
    // Clones the inner action as well, so the copy does not drive the original's inner action.
    ActionEase* clone() const override;
    void startWithTarget(Node* t) override;
    void stop() override;
    void update(float t) override;
    // A borrowed pointer, null when the ease was created without an inner action.
    ActionInterval* getInnerAction() const { return inner_; }
    Curve curve() const { return curve_; }

    // The curve itself, for tests and for custom actions.
    static float apply(Curve curve, float param, float t);

private:
    RefPtr<ActionInterval> inner_;
    Curve curve_ = Curve::In;
    // The exponent for In, Out and InOut; the period for the elastic curves, where zero or less
    // picks the built-in one.
    float param_ = 0.f;
};

// Named forms, as call sites read them.
inline ActionEase* EaseIn(ActionInterval* a, float rate) { return ActionEase::create(a, ActionEase::Curve::In, rate); }
// The exponent used is 1 / rate: rate 2 turns t = 0.25 into 0.5.
inline ActionEase* EaseOut(ActionInterval* a, float rate) {
    return ActionEase::create(a, ActionEase::Curve::Out, rate);
}
// Two mirrored halves that meet at 0.5: rate 2 turns 0.25 into 0.125 and 0.75 into 0.875.
inline ActionEase* EaseInOut(ActionInterval* a, float rate) {
    return ActionEase::create(a, ActionEase::Curve::InOut, rate);
}
inline ActionEase* EaseExponentialIn(ActionInterval* a) {
    return ActionEase::create(a, ActionEase::Curve::ExponentialIn);
}
inline ActionEase* EaseExponentialOut(ActionInterval* a) {
    return ActionEase::create(a, ActionEase::Curve::ExponentialOut);
}
inline ActionEase* EaseSineIn(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineIn); }
inline ActionEase* EaseSineOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineOut); }
inline ActionEase* EaseSineInOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineInOut); }
inline ActionEase* EaseElasticIn(ActionInterval* a, float period = 0.3f) {
    return ActionEase::create(a, ActionEase::Curve::ElasticIn, period);
}
inline ActionEase* EaseElasticOut(ActionInterval* a, float period = 0.3f) {
    return ActionEase::create(a, ActionEase::Curve::ElasticOut, period);
}
// The default 0.3 is passed on as given, so the 0.45 that apply() falls back to is used only for a
// period of zero or less.
inline ActionEase* EaseElasticInOut(ActionInterval* a, float period = 0.3f) {
    return ActionEase::create(a, ActionEase::Curve::ElasticInOut, period);
}
inline ActionEase* EaseBounceIn(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BounceIn); }
inline ActionEase* EaseBounceOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BounceOut); }
inline ActionEase* EaseBounceInOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BounceInOut); }
inline ActionEase* EaseBackIn(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackIn); }
inline ActionEase* EaseBackOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackOut); }
inline ActionEase* EaseBackInOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackInOut); }

}  // namespace engine
