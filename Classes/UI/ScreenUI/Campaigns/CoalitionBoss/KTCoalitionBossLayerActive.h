// The coalition boss fight screen, on the hub's screen stack: the boss and its remaining
// value, the event's countdown, the player's own damage, the coalitions' live damage
// ranking, the attack button that turns into a paid revive while the cooldown runs, and
// the two inspires (silver and gold). The hall builds it on message 169 and it leaves on
// 171, when the final ranking has come.
//
// The event's end is a server time read at every tick, so a pause of the game loop does
// not make the ranking request late.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"

class MyScrollView;
class BoFlash;

class KTCoalitionBossLayerActive : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kBattleMode = 104;
    static constexpr float kRefreshAfterAttack = 0.5f;

    static KTCoalitionBossLayerActive* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTCoalitionBossLayerActive"; }

    // Above 999999 in thousands ("1234k"), else as it is.
    static std::string getFormatValue(int value);

    void updateCountDown(float dt);
    void scheduleMonster(engine::Object* sender = nullptr);
    void requestBeatMonster(float dt = 0);
    void fightButtonDown(engine::Object* sender = nullptr);
    void rebirthButtonDown(engine::Object* sender = nullptr);
    void goldButtonDown(engine::Object* sender = nullptr);     // the silver inspire
    void diamondButtonDown(engine::Object* sender = nullptr);  // the gold inspire

    // Message observers.
    void setBattleStatus(engine::Object* sender);
    void beatMonster(engine::Object* sender);
    void showRankLayer(engine::Object* sender);
    void rebirthAtOnce(engine::Object* sender);
    void updateBuffer(engine::Object* sender);
    void updateRebirthState(engine::Object* sender = nullptr);

    void updateMonsterValue();
    void updateLeaderBoard();
    void closeAlerView();

    // ---- state and parts, for tests -------------------------------------------------------
    int64_t eventSeconds = 0;
    int64_t reviveSeconds = 0;
    engine::RefPtr<MyAlertView> reviveAlert;
    engine::Sprite* boss = nullptr;
    engine::Vec2 bossBase;
    engine::LabelBMFont* countdownLabel = nullptr;
    MyScrollView* rankList = nullptr;
    engine::LabelTTF* ownDamageLabel = nullptr;
    engine::LabelBMFont* bossValueLabel = nullptr;
    TMButton* fightButton = nullptr;
    TMButton* reviveButton = nullptr;
    engine::LabelTTF* reviveCountLabel = nullptr;
    engine::LabelTTF* inspireValueLabel = nullptr;
    engine::LabelTTF* inspireCountLabel = nullptr;
    BoFlash* hitEffect = nullptr;
    int hits = 0;

private:
    void send_vb(float dt);
    void updateRebirthButton(float dt);
    void stopBeatEffect(engine::Node* node);
    void inspire(int currency);
    void endOfEvent();
};
