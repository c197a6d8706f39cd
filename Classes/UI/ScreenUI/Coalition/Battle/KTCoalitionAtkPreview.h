// The preview of one target before a challenge: both sides, the score a win takes (a loss
// takes nothing) and the challenge, which costs a point of fight stamina ("lk"); with no
// stamina left it offers to buy one with gold ("l#") instead. Message 150 (a list about to
// open) closes it.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class KTCoalitionAtkPreview : public KTPopup, public MyAlertViewDelegate {
public:
    // Made, initialised for the target index and autoreleased.
    static KTCoalitionAtkPreview* create(int index);
    using KTPopup::init;
    bool init(int index) override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    // The score the target's first matching score entry gives, 0 without one.
    float getRobbedScore() const;
    void challengeButtDown(engine::Object* sender = nullptr);
    void returnLKsuccess(engine::Object* sender = nullptr);

    int targetIndex = 0;
    int targetCoalitionId = 0;
    Json::Value challenge;

    const char* typeName() const override { return "KTCoalitionAtkPreview"; }
};
