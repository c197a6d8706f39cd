// The role-creation screen of game state 2; the root layer makes a new one every time it
// enters that state. The player picks one of four roles (the heads or the pager), types
// or draws a random name and starts: "ui" with the role's start value and the name. The
// answer moves the game to state 3 or tells why the name was refused. After a server
// merge that needs a new name ("isNew" 2) the rename box covers the screen at once.
#pragma once

#include <array>
#include <string>

#include "Classes/UI/Login/RoleNameRules.h"
#include "engine/EditBox.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"
#include "framework/TMPagingLayer.h"

class CreateScreen : public TMLayer, public engine::EditBoxDelegate {
public:
    static constexpr int kRoles = 4;
    static constexpr int kFemaleRole = 2;
    static constexpr float kKeyboardLift = 180.f;
    // The roles' picture words: "dl_" + word + ".png", "touxiang", "touxiang2", "jieshao".
    static const std::array<const char*, kRoles> kRoleWords;

    static CreateScreen* create();
    bool init() override;

    void onSelectAvatar(engine::Object* sender);
    void onMoveToPage(int page);
    void _selectAvatar(int role);
    void onGenerateName(engine::Object* sender = nullptr);
    void onStartGame(engine::Object* sender = nullptr);
    void setEditBoxPos();
    // The three name rules; nothing calls it.
    bool _isNameLegal(const std::string& name) const;

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox* box) override;

    // ---- the role pictures --------------------------------------------------------------
    static std::string bigAvatar(int role);
    static std::string smallAvatar(int role, bool selected);
    static std::string intro(int role);

    int getSelectedRole() const { return selected_; }
    engine::Sprite* getHead(int role) const { return heads_[static_cast<size_t>(role)]; }
    engine::Sprite* getIntro() const { return intro_; }
    TMPagingLayer* getPager() const { return pager_; }
    engine::EditBox* getNameBox() const { return nameBox_; }
    TMButton* getStartButton() const { return start_; }
    TMButton* getRandomNameButton() const { return random_; }
    const kt::names::Limits& getLimits() const { return limits_; }

    const char* typeName() const override { return "CreateScreen"; }

private:
    void moveScreen(float dy);
    // The refusal tip of the first rule the name breaks, 0 when it keeps them all.
    int refusalOf(const std::string& name) const;

    std::array<engine::Sprite*, kRoles> heads_{};
    engine::Sprite* intro_ = nullptr;
    TMPagingLayer* pager_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
    TMButton* start_ = nullptr;
    TMButton* random_ = nullptr;
    int selected_ = -1;
    kt::names::Limits limits_;
};
