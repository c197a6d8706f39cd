// The box that forces a new role name after a server merge (the login answer's "isNew"
// is 2): the role-creation screen opens it at once. The rename goes out as "u0"; once the
// server confirms it (message 165) the player must log in again under the new name.
#pragma once

#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/widgets/KTLayer.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"
#include "engine/Sprite.h"
#include "framework/TMButton.h"

class MergeSeverResetNameLayer : public KTLayer, public MyAlertViewDelegate, public engine::EditBoxDelegate {
public:
    static MergeSeverResetNameLayer* create();
    bool init() override;

    void resetBtnCliked(engine::Object* sender);
    // False when the name begins with "m" and a digit, or its length is outside the limits.
    bool isNameLegal(const std::string& name) const;
    void resetNameSuceess(engine::Object*);
    void AlertViewButtDown(MyAlertView* alert) override;

    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void onEnter() override;
    void onExit() override;

    engine::EditBox* getNameBox() const { return nameBox_; }
    TMButton* getConfirmButton() const { return confirm_; }
    engine::Sprite* getPanel() const { return panel_; }
    const kt::names::Limits& getLimits() const { return limits_; }

    const char* typeName() const override { return "MergeSeverResetNameLayer"; }

private:
    engine::Sprite* panel_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
    TMButton* confirm_ = nullptr;
    kt::names::Limits limits_;
};
