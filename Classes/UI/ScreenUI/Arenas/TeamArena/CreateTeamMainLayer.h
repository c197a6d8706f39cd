// The team arena of a player without a team: a create tab (a pulsing picture that offers
// to found a team) and a preview of what the personal score buys; and the arena's rules
// popup, which the main arena screen opens too.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"

class TMButton;
namespace engine {
class LabelTTF;
}

class CreateTeamMainLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static CreateTeamMainLayer* create() { return engine::createAutoreleased<CreateTeamMainLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "CreateTeamMainLayer"; }

    void onTabClick(engine::Object* sender);
    void makeConten();
    void showReward(engine::Object* sender);
    void showDetail(engine::Object* sender);
    void createTeamBtnDown(engine::Object* sender);
    void createSuccess(engine::Object* = nullptr);
    void exchangeItemDone(engine::Object* = nullptr);

    engine::Node* contentNode = nullptr;
    TMButton* createTab = nullptr;
    TMButton* previewTab = nullptr;
    TMButton* rulesButton = nullptr;
    TMButton* createButton = nullptr;
    engine::LabelTTF* scoreLabel = nullptr;
    MyScrollView* list = nullptr;
    int currentTab = 0;

private:
    void makeExchangeCell(int row);
};

class FightTeamDetailPopup : public KTPopup {
public:
    static FightTeamDetailPopup* create() { return engine::createAutoreleased<FightTeamDetailPopup>(); }
    bool init() override;
    void onClickBg() override;
    const char* typeName() const override { return "FightTeamDetailPopup"; }
    // The five paragraphs, top to bottom.
    std::vector<engine::Node*> paragraphs;
};
