// A team's members, read only: name, level and the faces of the attack or the defence
// formation. The opener asked for the members ("ym") and set the title beforehand.
#pragma once

#include "Classes/widgets/KTLayer.h"

class TMButton;

class VisitTeamLayer : public KTLayer {
public:
    static VisitTeamLayer* create() { return engine::createAutoreleased<VisitTeamLayer>(); }
    bool init() override;
    const char* typeName() const override { return "VisitTeamLayer"; }

    void onTabClick(engine::Object* sender);
    void makeContent();

    int currentTab = 0;
    TMButton* attackTab = nullptr;
    TMButton* defenceTab = nullptr;
    engine::Sprite* titleBar = nullptr;
    MyScrollView* scrollView = nullptr;

private:
    void makePlayerCell(int row);
};
