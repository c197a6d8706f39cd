// The running attack on the selected nation: its strongholds (national war, or a normal
// war without an own nation) or its positions (normal war), each with its defender, level
// and heroes or with whoever took it; the places held out of the ones that win (more than
// half); the attack's countdown, which closes the screen at 0. A fight is asked for
// ("5e", or "5t" on the side of the helped nation) in battle mode 600; the own war target
// can be given up ("5h", officers only). A new list (292, 305) redraws it; 293 closes it.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class CountryAtkSoldiers : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr int kRowHeight = 95;
    static constexpr int kTakerTag = 101;
    static constexpr int kStampTag = 100;
    static constexpr int kBattleMode = 600;

    static CountryAtkSoldiers* create();
    ~CountryAtkSoldiers() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void updatelayer();
    engine::Node* cellImg(int index);
    engine::Node* normalCellImg(int index);
    void attackButtDown(engine::Object* sender);
    void normalAttackButtDown(engine::Object* sender);
    void retreatButtDown(engine::Object* sender = nullptr);
    void updateTime(float dt = 0);
    void updateThisLayerData(engine::Object* sender = nullptr);
    void closeViews(engine::Object* sender = nullptr);

    // The rows are positions of the normal war (else strongholds).
    static bool showsPositions();

    engine::Sprite* cloud = nullptr;
    MyScrollView* list = nullptr;
    engine::Layer* listHolder = nullptr;
    std::vector<engine::Node*> rows;
    engine::LabelTTF* progressLabel = nullptr;
    engine::LabelTTF* timeLabel = nullptr;
    TMButton* retreatBtn = nullptr;

    const char* typeName() const override { return "CountryAtkSoldiers"; }

private:
    engine::Node* panel(int index, const char* name);
    void addFaces(engine::Node* outer, const Json::Value& cards);
    TMButton* attackButton(engine::Node* outer, int index, engine::SelCallFuncO handler);
    void markTaken(engine::Node* outer, const std::string& taker, float size, int takerNation);
    float listTop_ = 0;
    float listBottom_ = 0;
};
