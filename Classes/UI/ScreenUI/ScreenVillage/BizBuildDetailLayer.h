// The detail screen of a business building: its silver income and its energy or stamina
// batch, each in a panel with a countdown or a collect button, a text on the production,
// and an immediate income collection for gold a limited number of times a day. Every
// collection is "bg"; a successful one tells the map's slot (44 or 45) and closes the
// screen.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "Classes/widgets/SysTimeHelper.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class BizBuildDetailLayer : public KTLayer, public SysTimeDelegate, public MyAlertViewDelegate {
public:
    static constexpr int kTutorialTag = 100036;
    static constexpr int kCollectStep = 51;

    static BizBuildDetailLayer* create();
    void initWithPosition(int position);
    void refreshUI();
    engine::Sprite* _createIncomeUI(bool income);
    void getIncome(engine::Object* sender = nullptr);
    void getEnergy(engine::Object* sender = nullptr);
    void immediateGetIncome(engine::Object* sender = nullptr);
    // The not-ready energy and stamina buttons do nothing.
    void immediateGetEnergy(engine::Object* sender = nullptr) {}
    void getIncomeResult(engine::Object* sender = nullptr);
    void SysTimeChange(SysTimeHelper* helper) override;
    void SysTimeClean(SysTimeHelper* helper) override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void onEnter() override;
    void onExit() override;

    // Whole hours of a period in milliseconds, rounded up.
    static int periodHours(long long ms);
    // "HH:MM:SS" with the hours' tens as the whole quotient (100 hours and more).
    static std::string clockText(int hours, int minutes, int seconds);

    int getIncomeHours() const { return incomeHours_; }
    int getEffectHours() const { return effectHours_; }
    engine::LabelTTF* getIncomeCountdown() const { return incomeLabel_; }
    engine::LabelTTF* getEffectCountdown() const { return effectLabel_; }
    engine::LabelTTF* getTextLabel() const { return text_; }
    engine::Node* getPanels() const { return panels_; }

    const char* typeName() const override { return "BizBuildDetailLayer"; }

private:
    const Json::Value& row() const;
    bool isEnergy() const { return energy_ >= 1; }

    int position_ = 0;
    int level_ = 0;
    int income_ = 0;
    int energy_ = 0;
    int stamina_ = 0;
    int incomeHours_ = 0;
    int effectHours_ = 0;
    bool incomeCollected_ = false;
    bool effectCollected_ = false;
    engine::Node* panels_ = nullptr;
    engine::LabelTTF* incomeLabel_ = nullptr;
    engine::LabelTTF* effectLabel_ = nullptr;
    engine::LabelTTF* text_ = nullptr;
};
