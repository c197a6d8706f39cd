// What a practice sweep paid, stage by stage: a row per swept stage with its cards, items,
// gems and silver, under the map's difficulty title. Only a display; it closes once its
// opening animation is over.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyScrollView.h"
#include "engine/Sprite.h"

class PracticeTaskBattleWin : public KTLayer {
public:
    static PracticeTaskBattleWin* create();
    bool init() override;
    void onEnter() override;
    void onShowComplete();
    void closeLayer(engine::Object* sender = nullptr);
    // The rows, built as the popup first shows.
    void makeScoll();
    engine::Node* makeCell(int i);

    const char* typeName() const override { return "PracticeTaskBattleWin"; }

    bool isShown = false;
    MyScrollView* rowList = nullptr;
    engine::Sprite* introBg = nullptr;
    float rowScale = 0.7f;
};
