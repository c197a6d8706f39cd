// The player's choice of the squads that fight for the team: one of the four ordinary
// squads (groups 0, 1, 4 and 5) as attack formation, one as defence formation ("ys").
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"

class PersonalManageLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static PersonalManageLayer* create() { return engine::createAutoreleased<PersonalManageLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView*) override {}
    const char* typeName() const override { return "PersonalManageLayer"; }

    // The squad group of column i (0, 1, 4, 5), and the column of a button tag b * 10 + i.
    static int groupOfColumn(int column) { return column > 1 ? column + 2 : column; }
    // The leader (slot 1) of a squad group: the first card in key order; 0 when none.
    static int leaderOf(int group);

    void updateCell();
    engine::Node* makeCell(int block);
    void squadBtnDown(engine::Object* sender);
    void squadBtnDownNoHero(engine::Object* sender);
    void heroChangeUpdate(engine::Object* = nullptr);

    engine::Node* contentNode = nullptr;
};
