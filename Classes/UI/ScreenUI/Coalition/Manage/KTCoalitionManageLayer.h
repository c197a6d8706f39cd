// The coalition's members, one row each: the player's own row on top (its button leaves
// the coalition, "ly", after a confirmation; the master cannot leave), then the others by
// duty from master down, each duty in slot order; vacant slots get no row. The others'
// buttons open the member actions popup. Message 129 rebuilds the whole list.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class KTCoalitionManageLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kRowHeight = 110;

    static KTCoalitionManageLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void MakeContent(engine::Object* sender = nullptr);
    engine::Node* makeCell(const Json::Value& slot);
    void opBtnDown(engine::Object* sender);

    MyScrollView* scroll = nullptr;
    engine::Node* title = nullptr;
    float rowX = 0;
    float topRowY = 0;
    int nextRow = 1;

    const char* typeName() const override { return "KTCoalitionManageLayer"; }
};

// The actions on one other member: view the squad ("ct"), leave a message, appoint, expel
// ("lr", after a confirmation). Appointing and expelling need a management right; without
// it their buttons are grey and answer with a tip.
class KTCoaltionOpratePop : public KTPopup, public MyAlertViewDelegate {
public:
    // The master over everybody else; the vice master over captains and below.
    static bool canManageDuty(int ownDuty, int memberDuty) { return ownDuty > 3 && ownDuty > memberDuty; }

    static KTCoaltionOpratePop* create();
    bool init() override;
    void initWithArg(int member);
    void AlertViewButtDown(MyAlertView* alert) override;

    void viewSquardBtnDown(engine::Object* sender = nullptr);
    void leaveMsgBtnDown(engine::Object* sender = nullptr);
    void appointBtnDown(engine::Object* sender = nullptr);
    void expelBtnDown(engine::Object* sender = nullptr);

    int memberId = 0;
    Json::Value member;
    bool canManage = false;

    const char* typeName() const override { return "KTCoaltionOpratePop"; }

private:
    void refuse();
};
