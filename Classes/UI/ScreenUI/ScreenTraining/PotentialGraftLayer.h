// The potential-graft screen's entry, opened from the potential-training screen. This
// build records that it was pushed; its content comes with the graft screen's own work.
#pragma once

#include "Classes/widgets/KTLayer.h"

class PotentialGraftLayer : public KTLayer {
public:
    static PotentialGraftLayer* create();
    void onEnter() override;
    const char* typeName() const override { return "PotentialGraftLayer"; }
};
