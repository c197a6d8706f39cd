// What a trial-tower fight brought: the silver and gold won, the hero cards and items
// gained. The receive button puts the heroes and items into the player record, closes
// the popup and brings up the buff page when the climb needs a buff choice now. The
// rewards are credited once, also when the popup goes without its button.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/TMButton.h"

class RewardBloodBattleGift : public KTLayer {
public:
    // Null when the popup cannot be made.
    static RewardBloodBattleGift* create();
    bool init() override;
    void onExit() override;
    void onClose() override;
    void receiveButtDown(engine::Object* sender = nullptr);

    const char* typeName() const override { return "RewardBloodBattleGift"; }

    // Event activity 5 (double rewards) was on when the popup was built.
    bool doubleOn = false;
    TMButton* receiveButton = nullptr;

private:
    void credit();
    bool credited_ = false;
};
