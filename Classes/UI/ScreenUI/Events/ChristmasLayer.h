// The holiday lottery window: the tickets, the draw-once and draw-ten buttons, the prize
// button (score tiers and prize pool) with its red dot of claimable tiers, and the rules.
// A draw plays its animation with the buttons locked, then shows what it gave.
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class BoFlash;
class DotNumber;

class ChristmasLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static ChristmasLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView*) override {}

    void oneBtnDown(engine::Object* sender = nullptr);
    void tenBtnDown(engine::Object* sender = nullptr);
    void showFlash(engine::Object* sender = nullptr);
    void updateItemCount();
    void returnRewardSuccess();
    void setBtnStatus(bool enabled);
    void updateCnt(engine::Object* sender = nullptr);
    void rewardBtnDown(engine::Object* sender = nullptr);
    void detailPopupBtnDown(engine::Object* sender = nullptr);

    engine::LabelTTF* ticketLabel = nullptr;
    BoFlash* idleFlash = nullptr;
    BoFlash* drawFlash = nullptr;
    TMButton* oneButton = nullptr;
    TMButton* tenButton = nullptr;
    TMButton* prizeButton = nullptr;
    TMButton* rulesButton = nullptr;
    DotNumber* redDot = nullptr;
    engine::Sprite* counterBg = nullptr;

    const char* typeName() const override { return "ChristmasLayer"; }

private:
    void drawDone(engine::Node* flash);
    void draw(int mode);
};

// What ten draws gave: one picture per draw (two rows of five) and a close button. A draw
// that gave nothing the popup can show leaves its place empty.
class ChristmasContinuationResult : public KTPopup {
public:
    static ChristmasContinuationResult* create();
    bool init() override;
    void initWithJson(const Json::Value& draws);
    void closeView(engine::Object* sender = nullptr);
    // The picture of a drawn thing.
    static std::string pictureOf(int id);
    // "x%i", "x%ik" from 10000 on, nothing for one.
    static std::string countText(int count);
    const char* typeName() const override { return "ChristmasContinuationResult"; }
};

// The rules: four paragraphs.
class ChristmasDetailPopup : public KTPopup {
public:
    // The paragraphs it shows ("rule0" ..).
    static constexpr int kRuleCount = 4;
    static ChristmasDetailPopup* create();
    bool init() override;
    void onClickBg() override;
    const char* typeName() const override { return "ChristmasDetailPopup"; }
};
