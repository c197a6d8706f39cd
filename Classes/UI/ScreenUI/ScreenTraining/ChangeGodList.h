// The heroes that can become gods, four a row under a star header: the static god list
// of hero.json, the same for every player. It only shows; the close button takes it away.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/Types.h"

class MyScrollView;

class ChangeGodList : public KTLayer {
public:
    static constexpr int kPerRow = 4;

    static ChangeGodList* create();
    ~ChangeGodList() override;
    bool init() override;
    void showHero();
    // One row of up to four heroes (tagged with the hero id).
    engine::Node* makeCell(int row, const engine::Rect& view);
    const char* typeName() const override { return "ChangeGodList"; }

    MyScrollView* list = nullptr;
    int rowCount = 0;
};
