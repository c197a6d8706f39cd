// The inlay and recast screens until their own content is built: full-screen layers that
// record every call the controller makes on them, so the roads that end here (the
// workshop's entries, the thing viewer's slots, the gem replies) can be followed and
// tested. Taken off its parent, each hands itself back to the controller.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"

class KTGemController;
class KTGemModel;

class KTGemEquipStandIn : public KTLayer {
public:
    bool initWith(KTGemController* controller, KTGemModel* model);

    // Every call, oldest first.
    std::vector<std::string> calls;
    KTGemModel* model = nullptr;  // borrowed: the controller's model lives for the run

protected:
    KTGemController* controller_ = nullptr;  // borrowed, as the model
};

class KTGemInlayView : public KTGemEquipStandIn {
public:
    const char* typeName() const override { return "KTGemInlayView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    void updateSlot() { calls.push_back("updateSlot"); }
};

class KTGemRecastView : public KTGemEquipStandIn {
public:
    const char* typeName() const override { return "KTGemRecastView"; }
    void removeFromParentAndCleanup(bool cleanup) override;
    void updateEquip() { calls.push_back("updateEquip"); }
    void finishRecast() { calls.push_back("finishRecast"); }
};
