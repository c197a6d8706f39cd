// The coalition hub, the union tab's main screen for a member of a coalition.
//
// This build shows it as a stand-in that notes each time it is shown; of its content it
// has only the coalition boss's door: the boss button ("vb" with the wait, from the hall)
// and the two observers that open the boss's fight screen (169) and its final ranking
// (171). It stays on the screen stack under both, and registers first, so its observers
// run before the fight screen's.
#pragma once

#include "Classes/widgets/KTStandInScreen.h"
#include "framework/TMButton.h"

class KTCoalitionMainInterfaceLayer : public KTStandInScreen {
public:
    KTCoalitionMainInterfaceLayer() : KTStandInScreen("KTCoalitionMainInterfaceLayer") {}
    static KTCoalitionMainInterfaceLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void bossButtonDown(engine::Object* sender = nullptr);
    void openBossFight(engine::Object* sender);
    void openBossRanking(engine::Object* sender);

    TMButton* bossButton = nullptr;
    bool bossButtonActive = false;
};
