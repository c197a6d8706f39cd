// The coalition's own defence positions: number, defender (or "Empty") and level, a
// button that shows the defender's squad ("ct") and one that changes the defender. Only
// the master and vice master change defenders: the member list ("lq") is asked for, and
// its reply opens the choosing screen for the position pressed. A defender set ("lp",
// message 135) redraws the list.
#pragma once

#include <json/json.h>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"

class KTCoalitionDefLayer : public KTLayer {
public:
    static constexpr float kRowHeight = 92;

    static KTCoalitionDefLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void _drawScroll(engine::Object* sender = nullptr);
    engine::Node* _makeCell(int position);
    void viewMember(engine::Object* sender);
    void exchangeMember(engine::Object* sender);
    // The member list arrived: the choosing screen opens for the kept position, once per
    // change press (a member list asked for by another screen opens nothing here).
    void getMemberListSuccess(engine::Object* sender = nullptr);

    Json::Value defenders;
    MyScrollView* scroll = nullptr;
    int keptPosition = 0;

    const char* typeName() const override { return "KTCoalitionDefLayer"; }

private:
    bool awaitingMembers_ = false;
};

// The members the master or vice master picks one defender from for one position, duty 1
// first and the master last, each with the position it already defends and its hero faces
// (built once, when the screen is). Confirming sends "lp" (position, member); the server's
// confirmation (message 135) closes the screen.
class KTCoalitionSetDefPosLayer : public KTLayer {
public:
    static constexpr float kRowHeight = 92;

    // Made, initialised for the position and autoreleased.
    static KTCoalitionSetDefPosLayer* create(int position);
    virtual bool initWithSlot(int position);
    void onEnter() override;
    void onExit() override;

    void changeBtnDown(engine::Object* sender);
    void _drawScroll();
    engine::Node* _makeCell(const Json::Value& member, int row);

    int position = 0;
    Json::Value memberSlots;
    engine::Sprite* bar = nullptr;
    MyScrollView* scroll = nullptr;
    int rowCount = 0;

    const char* typeName() const override { return "KTCoalitionSetDefPosLayer"; }

private:
    void defenderSet(engine::Object* sender);
};
