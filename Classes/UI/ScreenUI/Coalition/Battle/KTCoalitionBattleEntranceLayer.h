// The door to a coalition's battles: attack (the target list for masters and vice
// masters, "lf"; the running battle's positions for the others, "lj"), the own defence
// positions ("jd") and the country war ("5a"), with the fight stamina, its countdown to
// the next point and the defence positions the coalition's level grants. It asks nothing
// when it opens: it draws from the coalition record the hub's "ln" filled.
#pragma once

#include "Classes/UI/ScreenUI/Coalition/StaminaRefresh.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "framework/TMButton.h"

class KTCoalitionBattleEntranceLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr const char* kNoCountdown = "00:00:00";
    // Screens less tall than this height/width ratio draw the tiles smaller.
    static constexpr float kShortScreen = 1.7f;

    static KTCoalitionBattleEntranceLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void showFightBaseInfo(engine::Object* sender = nullptr);
    void updateLastRecStaminaTime(float dt = 1.f);
    void atk(engine::Object* sender = nullptr);
    void def(engine::Object* sender = nullptr);
    void countryWarBtnDown(engine::Object* sender = nullptr);
    void readmeButtDown(engine::Object* sender = nullptr);
    void getDefListSuccess(engine::Object* sender = nullptr);
    void returnCountryBasedataScu(engine::Object* sender = nullptr);

    TMButton* attackButton = nullptr;
    TMButton* defenceButton = nullptr;
    TMButton* countryWarButton = nullptr;
    TMButton* rulesButton = nullptr;
    engine::Sprite* attackTile = nullptr;
    engine::Sprite* defenceTile = nullptr;
    engine::LabelBMFont* staminaLabel = nullptr;
    engine::LabelBMFont* countdownLabel = nullptr;
    engine::LabelTTF* defenceCaption = nullptr;
    engine::LabelBMFont* defenceCountLabel = nullptr;
    int staminaCount = 0;
    int staminaLimit = 0;

    const char* typeName() const override { return "KTCoalitionBattleEntranceLayer"; }

private:
    kt::coalition::StaminaRefresh refresh_;
};

// The rules of coalition battles: four paragraphs; any touch closes it.
class KTCoalitionBattleEntranceDetailPopup : public KTPopup {
public:
    static KTCoalitionBattleEntranceDetailPopup* create();
    bool init() override;
    void onClickBg() override;

    const char* typeName() const override { return "KTCoalitionBattleEntranceDetailPopup"; }
};
