// The recruiting house: four houses in a ring (house 0 always open; a single draw may
// open the next house for one draw), house 3's free and gold draws, the two continuous
// draws, and the strip at the top that keeps the last five cards drawn.
//
// A new one per opening: create() builds it; the opener pushes it on the screen stack.
// While it is on stage it observes 55 (single draw) and 56 (continuous draw), and its
// enter and exit post 92 and 93. Busy is set by a house press and cleared when the card
// (or fragment tile) has flown into the strip, when nothing was sent, or when the draw
// was refused.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/Sprite.h"

class TMButton;

class RecruitingLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kHouses = 4;
    static constexpr int kStripSize = 5;
    // The house code of a paid draw in house 3 while it is closed.
    static constexpr int kGoldDraw = 4;

    static RecruitingLayer* create();
    // The house on stage, or null.
    static RecruitingLayer* current();

    ~RecruitingLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void refreshHrs();
    void recruitingBtnDown(engine::Object* node);
    void AlertViewButtDown(MyAlertView* alert) override;
    void recruitResult(engine::Object* sender = nullptr);
    void recruitResultBW(engine::Object* sender = nullptr);
    void makeCardAndRunAction();
    void recuritedOneKelto(engine::Node* node);
    void animationEnded();
    void _onCardAnimationEnd();
    void onMultyRecruitBtnClicked(engine::Object* button);
    bool canMillion() const;
    void doContinousRecruting();
    void touchedKelto(engine::Object* node);
    void touchedJingHua(engine::Object* sender = nullptr);
    // The single draw was refused or cut: presses count again.
    void singleDrawRefused() { busy = false; }

    // (house, open next) -> the statuses after a single draw in that house.
    static void applySingleDraw(int statuses[kHouses], int house, bool openNext);

    const char* typeName() const override { return "RecruitingLayer"; }

    int houseStatus[kHouses] = {1, 0, 0, 0};
    int silverPrice[kHouses] = {};
    int currentHouse = 0;
    engine::Sprite* hint = nullptr;
    engine::Node* housePanel = nullptr;
    engine::Sprite* cardStrip = nullptr;
    bool continuousConfirmed[2] = {false, false};
    // The strip's card nodes, newest first.
    std::vector<engine::RefPtr<engine::Node>> history;
    engine::Vec2 startPoint;
    bool busy = false;
    Json::Value drawnCard;
    engine::Node* pendingBigCard = nullptr;
    bool askBeforePaidDraw = true;
    int continuousKind = 0;
    TMButton* continuousButtons[2] = {};

private:
    bool freeDrawsLeft() const;
    int continuousPrice(int kind) const;
    void openTooManyCardsAlert();
};
