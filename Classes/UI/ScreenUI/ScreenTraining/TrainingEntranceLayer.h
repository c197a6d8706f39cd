// The training hub, as far as the village's training building needs it: made, initialised
// and pushed on the screen stack. Its entrances to the training screens come with them.
#pragma once

#include "Classes/widgets/KTLayer.h"

class TrainingEntranceLayer : public KTLayer {
public:
    static TrainingEntranceLayer* create() { return engine::createAutoreleased<TrainingEntranceLayer>(); }
    bool init() override {
        ++inits;
        return KTLayer::init();
    }
    // How often this hub was initialised (its own content reads nothing yet).
    int inits = 0;

    const char* typeName() const override { return "TrainingEntranceLayer"; }
};
