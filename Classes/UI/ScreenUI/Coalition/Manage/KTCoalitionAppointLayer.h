// Moving one member (the appointee) into a duty slot: a row for every slot of every duty
// up to the player's own, filled or vacant, and for an officer a last row that makes them
// a plain member. A row's button sends "ld"; giving away the player's own duty asks first.
// The reply (147) moves the member in the model, rebuilds the rows and tells the other
// screens (129); a screen that gave away its own duty closes.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class MyScrollView;

class KTCoalitionAppointLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kRowHeight = 110;
    static constexpr int kFontSize = 18;

    static KTCoalitionAppointLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void initWithArg(int appointee);
    void MakeContent();
    engine::Node* makeCell(const Json::Value& slot);
    engine::Node* makeCivilianCell();
    void appointBtnDown(engine::Object* sender);
    void sendAdjustReq();
    void onAppointSuccess(engine::Object* sender = nullptr);

    int appointeeId = 0;
    Json::Value appointee;
    Json::Value cells{Json::arrayValue};
    Json::Value chosenCell;
    int ownDuty = 0;
    int rowCount = 0;
    MyScrollView* list = nullptr;
    float rowX = 0;
    float topRowY = 0;

    const char* typeName() const override { return "KTCoalitionAppointLayer"; }

private:
    engine::Sprite* rowPicture();
    void addButton(engine::Node* row);
};
