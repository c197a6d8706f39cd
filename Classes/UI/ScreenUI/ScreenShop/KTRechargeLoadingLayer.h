// The overlay a purchase shows over everything while its order is on its way: "Preparing
// Order..." once the order is asked for (step 78), "billing..." once the order service
// accepted it (79), gone when the channel reported the purchase either way (81). It has
// no buttons and no time-out of its own. One at a time: the first step builds it, step 81
// destroys it, and the next purchase builds a new one.
//
// The channel may report from the Android side's thread: a step given on any thread but
// the main one is carried out on the main loop's next frame.
#pragma once

#include "Classes/widgets/BoFlash.h"
#include "Classes/widgets/KTLayer.h"
#include "engine/LabelTTF.h"

class KTRechargeLoadingLayer : public KTLayer {
public:
    enum Step { kStepPreparing = 78, kStepBilling = 79, kStepDone = 81 };

    // The overlay while one exists, else null.
    static KTRechargeLoadingLayer* existing();
    // Builds the overlay when there is none, then takes the step (any thread).
    static void step(int step);

    bool init() override;
    void onEnter() override;
    void onRechargeStep(int step);

    const char* typeName() const override { return "KTRechargeLoadingLayer"; }

    engine::LabelTTF* statusLabel = nullptr;
    engine::Sprite* frame = nullptr;
    engine::LayerColor* holder = nullptr;
    BoFlash* animation = nullptr;

private:
    KTRechargeLoadingLayer() = default;
    ~KTRechargeLoadingLayer() override = default;
    void _onOrderGot();
    void _onServerVerifyDone();
    engine::LabelTTF* makeLabel(const char* text) const;
};
