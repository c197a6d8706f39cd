// The player's own detail sheet, pushed from the home screen's attribute area: name, id,
// level and experience, gold and silver, stamina and energy with their recovery
// countdowns, squad and pet slots, attack and defence with the battle counts and win
// rates, and the buffs and income of the village buildings and of the pets. Everything
// comes from the player record; only the name, stamina, energy and the countdowns change
// while it is open.
#pragma once

#include <map>
#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/LabelTTF.h"

class MyScrollView;

class MyDetailLayer : public KTLayer, public MyAlertViewDelegate {
public:
    static MyDetailLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Object* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node*, engine::SceneFileReader*) override {}
    void AlertViewButtDown(MyAlertView*) override {}

    void resetNameSuccess(engine::Object* sender = nullptr);
    void resetNameBtnClicked(engine::Object* sender = nullptr);
    void vipBtnClicked(engine::Object* sender = nullptr);
    void _refreshStaminaAndEnergy();
    void _updateTimer(float dt = 0.f);

    // The label bound to a name of the scene file; null when the file did not name it.
    engine::LabelTTF* label(const std::string& name) const;
    MyScrollView* getList() const { return list_; }
    TMButton* getRenameButton() const { return renameBtn_; }
    TMButton* getVipButton() const { return vipBtn_; }

    const char* typeName() const override { return "MyDetailLayer"; }

private:
    void set(const char* name, const std::string& text);

    MyScrollView* list_ = nullptr;
    TMButton* renameBtn_ = nullptr;
    TMButton* vipBtn_ = nullptr;
    std::map<std::string, engine::LabelTTF*> labels_;
    engine::Node* vipTag_ = nullptr;
};
