// The diamond gift screen: the tiers by the amount topped up during the activity, each
// with the amount still missing or the received mark and its things in a strip of its
// own, the player's amount, today's date, the time left and a way to the top-up screen.
// The server grants a tier as soon as the amount reaches it. Built once from the model
// when the hub opens it (246); it stays open when the time runs out.
#pragma once

#include <json/json.h>

#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class DiamondGiftLayer : public KTLayer {
public:
    static constexpr float kRowHeight = 110;

    static DiamondGiftLayer* create();
    ~DiamondGiftLayer() override;
    bool init() override;

    void _onTimer(float dt = 0);
    void makeScrollCell();
    engine::Node* makeCell(int tier);
    engine::Node* makeItemCell(const Json::Value& pair);
    void showDetail(engine::Object* sender);
    void onRechargeBtnClick(engine::Object* sender = nullptr);

    // "HH:MM:SS", "MM:SS" under an hour; a negative time shows "00:00".
    static std::string clockText(int seconds);

    const char* typeName() const override { return "DiamondGiftLayer"; }

    engine::Sprite* curtainSprite = nullptr;
    MyScrollView* scrollView = nullptr;
    engine::LabelTTF* countDownLabel = nullptr;
    int secondsLeft = 0;
    engine::LabelBMFont* dateLabel = nullptr;
    engine::LabelTTF* amountLabel = nullptr;
    TMButton* rechargeButton = nullptr;
    // Per tier, in order.
    std::vector<engine::LabelTTF*> tierLabels;
    std::vector<engine::Sprite*> receivedMarks;  // null for a tier not reached
    std::vector<MyScrollView*> strips;
};
