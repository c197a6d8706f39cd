// The composite screen (composite, fuse, split and the fragment strip) until its own
// content is built: a full-screen layer that records every call the controller makes on
// it, so the gem roads that end here can be followed and tested. Taken off its parent, it
// hands itself back to the controller.
#pragma once

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"

class KTGemController;
class KTGemModel;

class KTGemCompositeView : public KTLayer {
public:
    bool initWith(KTGemController* controller, KTGemModel* model);
    const char* typeName() const override { return "KTGemCompositeView"; }
    void removeFromParentAndCleanup(bool cleanup) override;

    void updateSlot() { calls.push_back("updateSlot"); }
    void updateCost() { calls.push_back("updateCost"); }
    void updateGold() { calls.push_back("updateGold"); }
    void updateFuseTwoSlot() { calls.push_back("updateFuseTwoSlot"); }
    void updateFuseThreeSlot() { calls.push_back("updateFuseThreeSlot"); }
    void updateSplitSlot() { calls.push_back("updateSplitSlot"); }
    void finishExchange() { calls.push_back("finishExchange"); }
    void finishComposite() { calls.push_back("finishComposite"); }

    // Every call, oldest first.
    std::vector<std::string> calls;
    KTGemModel* model = nullptr;  // borrowed: the controller's model lives for the run
};
