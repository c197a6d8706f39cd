// The map of one nuclear-war battlefield: its six stages (open up to the player's
// progress), the fights left, the buying of fights and of a lost fight back, and the
// portraits of the two sides talking in turns.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class NuclearWarLevel : public KTLayer, public MyAlertViewDelegate {
public:
    static constexpr float kTalkSeconds = 3.f;

    NuclearWarLevel();
    ~NuclearWarLevel() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;

    void initWithLevel(int battlefield);
    void showlevelMap(int battlefield);
    void updateLevel(engine::Object* sender = nullptr);
    void levelBtnDown(engine::Object* sender);
    void showBuyLoseTiems(engine::Object* sender = nullptr);
    void changeTeamBtnDown(engine::Object* sender = nullptr);
    void showTalk(float dt = 0);
    void scheduleShowTalk(float dt = 0);

    const char* typeName() const override { return "NuclearWarLevel"; }

    engine::Sprite* vs = nullptr;
    int battlefield = 0;
    engine::Node* mapNode = nullptr;
    TMButton* stageButtons[6] = {};
    engine::Node* portraits[7] = {};
    int talkIndex = 0;
    // The slot that spoke last (5 the enemy, -1 none), for the tests and the walk.
    int lastSpeaker = -1;

private:
    void showHeroes();
    // A fight's reply: its battle covers the map, which is drawn again on the next frame.
    void updateLevelLater(engine::Object* sender = nullptr);
    void redrawLevel();
};
