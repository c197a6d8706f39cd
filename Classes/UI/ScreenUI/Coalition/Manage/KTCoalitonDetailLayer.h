// The coalition details: the record with the limits its level allows, the fight-stamina
// timers, and the doors to level-up ("lu"), resource allocation, the member list ("lq")
// and the ranking.
//
// A due stamina point refreshes the record in the background: one "ln" without the wait
// overlay, then nothing until its reply; a reply that still leaves the point due is asked
// again after 5 s, then every 30 s, so a lagging server clock never floods the line.
#pragma once

#include "Classes/UI/ScreenUI/Coalition/StaminaRefresh.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCoalitonDetailLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kNoTime = "--:--:--";

    static KTCoalitonDetailLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void updateInfo(engine::Object* sender = nullptr);
    void updateTime(float dt = 1.f);
    void updateAllocateResBtn(engine::Object* sender = nullptr);
    void updateCountDownLabel(float dt = 1.f);
    void factionEvoBtnDown(engine::Object* sender = nullptr);
    void allocateResBtnDown(engine::Object* sender = nullptr);
    void hrBtnDown(engine::Object* sender = nullptr);
    void showRankBtnDown(engine::Object* sender = nullptr);
    void getMemberListSuccess(engine::Object* sender = nullptr);

    int coalitionLevel = 0;
    int totalRes = 0;
    int levelUpCost = 0;
    int staminaLimit = 0;
    int staminaCount = 0;
    engine::LabelTTF* nameLabel = nullptr;
    engine::Sprite* levelBadge = nullptr;
    engine::Sprite* infoPanel = nullptr;
    engine::LabelBMFont* nextStaminaLabel = nullptr;
    engine::LabelBMFont* fullStaminaLabel = nullptr;
    TMButton* levelUpButton = nullptr;
    TMButton* allocateButton = nullptr;
    TMButton* memberButton = nullptr;
    TMButton* rankButton = nullptr;
    engine::LabelTTF* allocateCountdownLabel = nullptr;
    bool allocateCoolingDown = false;

    const char* typeName() const override { return "KTCoalitonDetailLayer"; }

private:
    // The background refresh of a due point.
    kt::coalition::StaminaRefresh refresh_;
};
