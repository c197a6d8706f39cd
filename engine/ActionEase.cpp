/*
 * Bends the progress of an interval action: each update maps t through a curve and hands the
 * result to the wrapped action, which does the actual work. The wrapped action gets only
 * startWithTarget, update and stop from here, never a step of its own. Some curves leave 0..1 on
 * the way, so the wrapped action has to cope with progress below 0 or above 1.
 */
#include "engine/ActionEase.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Four parabolas that meet at 1: at t = 1 / 2.75 the first gives 7.5625 / (2.75 * 2.75) = 1, and
// so does the second. The added constants are the low points of the later bounces.
float bounceTime(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
}  // namespace

float ActionEase::apply(Curve curve, float p, float t) {
    // Both ends are exact whatever the curve; without this ExponentialIn would finish at 0.999.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (curve) {
    case Curve::In: return std::pow(t, p);
    case Curve::Out: return std::pow(t, 1 / p);
    case Curve::InOut: {
        float u = t * 2;
        if (u < 1) return 0.5f * std::pow(u, p);
        return 1.0f - 0.5f * std::pow(2 - u, p);
    }
    case Curve::ExponentialIn: return std::pow(2.f, 10 * (t - 1)) - 0.001f;
    case Curve::ExponentialOut: return -std::pow(2.f, -10 * t) + 1;
    case Curve::ExponentialInOut: {
        float u = t * 2;
        if (u < 1) return 0.5f * std::pow(2.f, 10 * (u - 1));
        return 0.5f * (-std::pow(2.f, -10 * (u - 1)) + 2);
    }
    case Curve::SineIn: return -std::cos(t * kPi / 2) + 1;
    case Curve::SineOut: return std::sin(t * kPi / 2);
    case Curve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
    case Curve::ElasticIn: {
        float period = p > 0 ? p : 0.3f;
        // The quarter-period shift puts the sine at -1 when u = 0, so the curve arrives at exactly
        // 1.
        float s = period / 4;
        float u = t - 1;
        return -std::pow(2.f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
    }
    case Curve::ElasticOut: {
        float period = p > 0 ? p : 0.3f;
        float s = period / 4;
        return std::pow(2.f, -10 * t) * std::sin((t - s) * kPi * 2 / period) + 1;
    }
    case Curve::ElasticInOut: {
        float period = p > 0 ? p : 0.3f * 1.5f;
        float s = period / 4;
        float u = t * 2 - 1;
        if (u < 0) return -0.5f * std::pow(2.f, 10 * u) * std::sin((u - s) * kPi * 2 / period);
        return std::pow(2.f, -10 * u) * std::sin((u - s) * kPi * 2 / period) * 0.5f + 1;
    }
    case Curve::BounceIn: return 1 - bounceTime(1 - t);
    case Curve::BounceOut: return bounceTime(t);
    case Curve::BounceInOut:
        if (t < 0.5f) return (1 - bounceTime(1 - t * 2)) * 0.5f;
        return bounceTime(t * 2 - 1) * 0.5f + 0.5f;
    case Curve::BackIn: {
        const float o = 1.70158f;
        // Dips below zero first: t = 0.5 gives about -0.088.
        return t * t * ((o + 1) * t - o);
    }
    case Curve::BackOut: {
        const float o = 1.70158f;
        float u = t - 1;
        return u * u * ((o + 1) * u + o) + 1;
    }
    case Curve::BackInOut: {
        const float o = 1.70158f * 1.525f;
        float u = t * 2;
        if (u < 1) return (u * u * ((o + 1) * u - o)) / 2;
        u -= 2;
        return (u * u * ((o + 1) * u + o)) / 2 + 1;
    }
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* inner, Curve curve, float param) {
    auto* e = new ActionEase();
    e->inner_ = inner;
    e->curve_ = curve;
    e->param_ = param;
    // The duration is taken once, here, so the inner action should have its final length before it
    // is wrapped.
    e->initWithDuration(inner ? inner->getDuration() : 0.f);
    e->autorelease();
    return e;
}

ActionEase* ActionEase::clone() const { return create(inner_ ? inner_->clone() : nullptr, curve_, param_); }

void ActionEase::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (inner_) inner_->startWithTarget(t);
}

void ActionEase::stop() {
    // An inner action without a target is not running and gets no second stop.
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    if (inner_) inner_->update(apply(curve_, param_, t));
}

}  // namespace engine
