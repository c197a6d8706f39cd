// The potential-training screen: one instance, refilled from the current squad.
//
// This build is the screen's entry only, an empty full-screen layer; its content comes
// with the screen's own work.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class TrainingLayer : public KTLayer, public KTSharedScreen<TrainingLayer> {
public:
    static TrainingLayer* instance() { return shared(); }
    using KTSharedScreen<TrainingLayer>::existing;
    bool init() override { return KTLayer::init(); }
    // Refills the screen from the current squad (counted until the screen reads it).
    void initTrainingLayer() { ++refills; }
    int refills = 0;
    // After "ht": the card's new plus values and the result (counted until the screen
    // shows them). After "hw": the current card chosen again (counted likewise).
    void returnNewLifeSuccess() { ++trainingResults; }
    void potentialGraftSuccess() { ++graftResults; }
    int trainingResults = 0;
    int graftResults = 0;

    const char* typeName() const override { return "TrainingLayer"; }

private:
    friend class KTShared<TrainingLayer, KTSharedKind::Screen>;
    TrainingLayer() = default;
    ~TrainingLayer() override = default;
};
