// The treasure-box screen: copper, silver and gold boxes, each opened one at a time with
// a key of its kind or, without one, for gold, or ten at a time with ten keys. The rows
// show the keys owned and each box's state; the details button opens the contents.
// What a box gives is the server's: the reply ("ic", message 31) hands over to the
// result displays, the rolling popup for one box, the ten-result grid for ten.
#pragma once

#include <array>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

class KTAttributeControl;

class KTBoxLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kDetailTag = 123;
    static constexpr int kTenButtonTagBase = 500;  // 500-502: gold, silver, copper
    static constexpr int kRows = 3;
    // Row order: gold, silver, copper.
    static constexpr std::array<int, kRows> kRowKinds = {2, 1, 0};

    static KTBoxLayer* create();
    ~KTBoxLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onOpenBox(engine::Object* sender);
    void continuationBtnDow(engine::Object* sender);
    void onDetailClick(engine::Object* sender = nullptr);
    void AlertViewButtDown(MyAlertView* alert) override;
    void onOpenBoxSuccess(engine::Object* sender = nullptr);
    void onResultLayerClose(engine::Object* sender = nullptr);
    void _updateBoxAndKeyCount(float dt = 0);

    // The gold price of one opening of a kind (configuration "box" "cost").
    static int priceOf(int kind);
    // The alert shown when the bag is full: tips 50378 and 50381 as one text.
    static void alertTooManyCards(MyAlertViewDelegate* delegate);

    const char* typeName() const override { return "KTBoxLayer"; }

    // ---- parts, in row order ----------------------------------------------------------
    std::array<engine::LabelTTF*, kRows> keyLabels{};
    std::array<TMButton*, kRows> openButtons{};
    std::array<engine::Sprite*, kRows> stateSprites{};
    std::array<TMButton*, kRows> tenButtons{};
    TMButton* detailButton = nullptr;
    engine::Layer* sceneRoot = nullptr;
    KTAttributeControl* goldWidget = nullptr;
    int pressedKind = 0;
};
