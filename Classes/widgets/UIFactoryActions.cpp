// The factory's ready-made actions.
#include <vector>

#include "Classes/widgets/UIFactory.h"
#include "engine/Actions.h"
#include "engine/EffectActions.h"

namespace {

// Forever: scale up by 0.1 and back, twice, each step taking t.
engine::Action* breathing(float t, float s) {
    // ScaleTo takes absolute scales, so a node resting at another scale is drawn to s. With s 1.0
    // it goes 1.1, 1.0, 1.1, 1.0.
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(t, s + 0.1f), engine::ScaleTo::create(t, s),
                                  engine::ScaleTo::create(t, s + 0.1f), engine::ScaleTo::create(t, s)}));
}

engine::OrbitCamera* turn(float duration, float fromZ, float byZ) {
    return engine::OrbitCamera::create(duration, 0, 1, fromZ, byZ, 0, 0);
}

}  // namespace

engine::FiniteTimeAction* UIFactory::makeBigCardAnimation(engine::Object* target, engine::SelCallFunc selector) {
    // Each half turn starts where the other ends: -118 + 180 = 62, and 62 + 180 = 242, the same
    // angle as -118, so the repeats join without a jump.
    engine::Sequence* halfTurns = engine::Sequence::create({turn(0.2f, -118, 180), turn(0.2f, 62, 180)});
    // Four rounds of 0.4 seconds, then 118 degrees more to end at angle 0; the selector is called
    // after 1.6 + 0.15 + 0.1 = 1.85 seconds.
    return engine::Sequence::create({engine::Repeat::create(halfTurns, 4), turn(0.15f, -118, 118),
                                     engine::DelayTime::create(0.1f), engine::CallFunc::create(target, selector)});
}

engine::Action* UIFactory::createHeartBeatAnimationAction() {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f), engine::ScaleTo::create(0.1f, 1.3f),
         engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(1.5f)}));
}

engine::Action* UIFactory::createBreathAnimationAction(float baseScale) { return breathing(0.3f, baseScale); }

engine::Action* UIFactory::createBreathAnimationActionWithData(float stepTime, float baseScale) {
    return breathing(stepTime, baseScale);
}

engine::Action* UIFactory::createUpDownAnimationAction(float stepTime) {
    // The moves are relative and cancel out over a round; stopping midway leaves the node off its
    // place.
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(stepTime, engine::Vec2(0, 10)),
                                  engine::MoveBy::create(stepTime, engine::Vec2(0, -10))}));
}

engine::FiniteTimeAction* UIFactory::createShakeAnimationAction(int amplitude, float delay) {
    const float a = static_cast<float>(amplitude);
    // The steps sum to zero. With amplitude 5 the offsets are (5, 5), (-5, -5), (0, 0), (-5, 5),
    // (5, -5), (0, 0).
    const engine::Vec2 steps[] = {{a, a}, {-2 * a, -2 * a}, {a, a}, {-a, a}, {2 * a, -2 * a}, {-a, a}};
    std::vector<engine::FiniteTimeAction*> actions{engine::DelayTime::create(delay)};
    for (const engine::Vec2& step : steps) actions.push_back(engine::MoveBy::create(0.05f, step));
    return engine::Sequence::create(actions);
}
