// The difficulty choice of one practice map: the map's scene and description, the side
// played (attack or defence) with a switch, and a sideways list of difficulties, each
// needing a player level. The highest difficulty the level reaches is recommended; while
// a run is in progress on the map only its difficulty and side can be entered.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class PracticeTaskSelect : public KTLayer {
public:
    static PracticeTaskSelect* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void makeScollView(engine::Object* sender = nullptr);
    // After a fight or a sweep: the list again on the next frame.
    void redrawSoon(engine::Object* sender = nullptr);
    TMButton* makeCell(int i);
    // How many difficulties the player's level has reached.
    int getSelectIndex() const;
    void selectBtnDown(engine::Object* sender);
    void changeBtnDown(engine::Object* sender = nullptr);

    const char* typeName() const override { return "PracticeTaskSelect"; }

    engine::Sprite* listPanel = nullptr;
    MyScrollView* list = nullptr;
    float topOffset = 0;
    int continueTaskId = 0;

private:
    void redrawList();
};
