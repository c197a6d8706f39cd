// The trial tower's reward popup, as far as leaving a won tower fight needs it: the result
// screen opens it on the popup stack. Its content comes with the tower's screens.
#pragma once

#include "engine/Layer.h"

class RewardBloodBattleGift : public engine::Layer {
public:
    // Null when the popup cannot be made.
    static RewardBloodBattleGift* create() {
        auto* gift = new RewardBloodBattleGift();
        if (!gift->init()) {
            delete gift;
            return nullptr;
        }
        gift->autorelease();
        return gift;
    }
    const char* typeName() const override { return "RewardBloodBattleGift"; }
};
