// Handing out the coalition's resources: one amount per duty, which every member of the
// duty receives, so a duty's row costs its member count times its amount. Each duty row
// has a numeric box (grey and shut for a duty without members); what is left shows under
// the list. The confirmation sends "lm"; its reply (142) takes the handed-out amount off
// the record, adds the player's own share and tells the other screens (129).
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class MyScrollView;

class KTCoalitionAllocateResLayer : public KTLayer, public engine::EditBoxDelegate, public MyAlertViewDelegate {
public:
    static constexpr int kRowHeight = 75;
    static constexpr int kFontSize = 18;

    static KTCoalitionAllocateResLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::EditBox* box) override;
    void AlertViewButtDown(MyAlertView* alert) override;

    engine::Node* makeCell(int duty);
    void makeTotalRes();
    void updateLeftRes();
    void updateBtnStatus();
    void allocateSureDown(engine::Object* sender = nullptr);
    void allocatedResOK(engine::Object* sender = nullptr);

    // Members counted for a duty (1..5) and the amount each gets.
    int memberCnt(int duty) const;
    int allocatedRes(int duty) const;

    int totalRes = 0;
    int leftRes = 0;
    Json::Value dutyRows{Json::arrayValue};
    engine::LabelTTF* leftLabel = nullptr;
    engine::Sprite* totalPanel = nullptr;
    TMButton* confirmButton = nullptr;
    MyScrollView* list = nullptr;
    // The amount boxes by duty (index 0 unused).
    engine::EditBox* boxes[6] = {};

    const char* typeName() const override { return "KTCoalitionAllocateResLayer"; }
};
