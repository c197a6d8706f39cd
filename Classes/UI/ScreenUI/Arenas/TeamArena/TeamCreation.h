// Membership of an arena team: the popup in which a player without a team names a new
// one and pays for it ("ya"), and the captain's invitation screen (friends, coalition
// members, players of this server, or a name search: "yc"; an invitation: "yb").
#pragma once

#include <json/json.h>

#include <string>

#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"

class MyScrollView;
class TMButton;

class KTArenaCreateTeamLayer : public KTPopup, public MyAlertViewDelegate, public engine::EditBoxDelegate {
public:
    static KTArenaCreateTeamLayer* create() { return engine::createAutoreleased<KTArenaCreateTeamLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    const char* typeName() const override { return "KTArenaCreateTeamLayer"; }

    // Inclusive bounds of the configured name length, a multi-byte character counting 1.5.
    bool isNameLegal(const std::string& text) const;
    void createBtnDown(engine::Object* sender);
    void createCancelDown(engine::Object* sender);
    void createSuccess(engine::Object* = nullptr);

    engine::EditBox* nameBox = nullptr;
    TMButton* sureButton = nullptr;
    TMButton* cancelButton = nullptr;
    float minNameLength = 0;
    float maxNameLength = 0;
};

class KTArenaInviteLayer : public KTLayer, public engine::EditBoxDelegate {
public:
    static KTArenaInviteLayer* create() { return engine::createAutoreleased<KTArenaInviteLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;
    const char* typeName() const override { return "KTArenaInviteLayer"; }

    void selecetType(engine::Object* sender);
    void seachBtnDown(engine::Object* sender);
    void inviteBtnDown(engine::Object* sender);
    void setBtnStatus();
    void makeContent();
    void showSeachResult(engine::Object* = nullptr);

    MyScrollView* listView = nullptr;
    engine::EditBox* searchBox = nullptr;
    TMButton* searchButton = nullptr;
    TMButton* tabs[3] = {nullptr, nullptr, nullptr};
    float minNameLength = 0;
    int currentTab = 0;

private:
    void makeCell(int row, const Json::Value& player);
    void setSearchEnabled(bool on);
};
