// The detail screen of a battle building: the fight bonus it runs with its countdown (or
// how long a bonus lasts), and the four modes as buttons, the stronger ones dearer. A mode
// is offered in a priced alert and bought with "bg"; the screen stays open and redraws on
// the reply (message 30).
#pragma once

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/SysTimeHelper.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class BattleBuildDetailLayer : public KTLayer, public SysTimeDelegate, public MyAlertViewDelegate {
public:
    static constexpr int kPulseTag = 7162;

    static BattleBuildDetailLayer* create();
    bool init() override;
    void initWithPosition(int position);
    void refreshUI();
    TMButton* getBtnForMode(int index);
    // Percent of the building's base value a mode gives: 50, 100, 125, 150; else 0.
    static int getBuffByMode(int mode);
    // The offer's "%g%%" text of a mode on a level row.
    static std::string offerPercent(const Json::Value& row, int mode);
    // The offer tip of a building type.
    static int offerTip(int type);
    void upgradeEffect(engine::Object* sender);
    void getIncomeResult(engine::Object* sender = nullptr);
    void SysTimeChange(SysTimeHelper* helper) override;
    void SysTimeClean(SysTimeHelper* helper) override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;

    int getActiveMode() const { return activeMode_; }
    int getCountdownSeconds() const { return countdown_; }
    int getPrice() const { return price_; }
    engine::LabelTTF* getCountdownLabel() const { return countdownLabel_; }
    engine::LabelTTF* getBonusLabel() const { return bonusLabel_; }
    engine::Node* getContent() const { return content_; }
    MyAlertView* getLastOffer() const { return offer_; }

    const char* typeName() const override { return "BattleBuildDetailLayer"; }

private:
    void refreshLater(float dt);

    int position_ = 0;
    int level_ = 0;
    int activeMode_ = 0;
    int countdown_ = 0;
    int price_ = 0;
    engine::Node* content_ = nullptr;
    engine::Sprite* effectBg_ = nullptr;
    engine::LabelTTF* countdownLabel_ = nullptr;
    engine::LabelTTF* bonusLabel_ = nullptr;
    MyAlertView* offer_ = nullptr;
};
