// The coalition hub, the union tab's main screen for a member of a coalition: the player's
// name, level and personal resources, the coalition's record on a scroll, the boss button
// (floating while the boss is open) with a countdown to the boss start, and the doors to
// the notice, tasks, event log, shop, boss, wars and details. A door sends its request and
// opens its screen when the reply's message arrives. The first hub visit of a run fetches
// the notice by itself and shows it when it is not empty.
//
// It stays on the screen stack under what it opens, and registers first, so its
// observers run while its screens cover it (the boss's fight screen and ranking).
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCoalitionMainInterfaceLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kBossButtonTag = 10101;
    // True at program start; the first notice reply while it is true clears it.
    static bool autoNoticePending;

    static KTCoalitionMainInterfaceLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView*) override {}

    void updateInfo(engine::Object* sender = nullptr);
    void updateCountDown(float dt);
    void setBossButt(bool open);

    void annouceBtnDown(engine::Object* sender = nullptr);
    void interiorBtnDown(engine::Object* sender = nullptr);
    void checkEventBtnDown(engine::Object* sender = nullptr);
    void shopBtnDown(engine::Object* sender = nullptr);
    void bossButtonDown(engine::Object* sender = nullptr);
    void warsBtnDOwn(engine::Object* sender = nullptr);
    void factionDetailDown(engine::Object* sender = nullptr);

    void showCoalitionNoticeLayer(engine::Object* sender = nullptr);
    void showTaskLayer(engine::Object* sender = nullptr);
    void showShopLayer(engine::Object* sender = nullptr);
    void openBossFight(engine::Object* sender = nullptr);
    void openBossRanking(engine::Object* sender = nullptr);
    void onLeaveFaction(engine::Object* sender = nullptr);

    bool bossOpen = false;
    // The boss screen was opened from here.
    bool bossButtonActive = false;
    TMButton* bossButton = nullptr;
    TMButton* noticeButton = nullptr;
    TMButton* interiorButton = nullptr;
    TMButton* warsButton = nullptr;
    TMButton* eventsButton = nullptr;
    TMButton* shopButton = nullptr;
    TMButton* detailButton = nullptr;
    engine::Sprite* resourcesPlate = nullptr;
    engine::Sprite* scroll = nullptr;
    engine::LabelTTF* countdownLabel = nullptr;

    const char* typeName() const override { return "KTCoalitionMainInterfaceLayer"; }

private:
    void stopTick();
};
