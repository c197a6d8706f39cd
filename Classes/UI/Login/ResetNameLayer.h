// The rename popup of the main game: a new name for the role, paid with one rename item
// (47156). The name rules and the request ("u0") are those of the rename after a merge;
// the server's confirmation (message 141) closes the popup.
#pragma once

#include <string>

#include "Classes/UI/Login/RoleNameRules.h"
#include "Classes/widgets/KTPopup.h"
#include "Classes/widgets/MyAlertView.h"
#include "engine/EditBox.h"
#include "framework/TMButton.h"

class ResetNameLayer : public KTPopup, public MyAlertViewDelegate, public engine::EditBoxDelegate {
public:
    static constexpr int kRenameItem = 47156;

    // Opens the popup on the hub's popup stack, or, without a rename item, says so.
    static ResetNameLayer* creatLayerAndAddScreen();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onClose() override;
    void AlertViewButtDown(MyAlertView* alert) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    void resetBtnCliked(engine::Object* sender = nullptr);
    bool isNameLegal(const std::string& name) const;

    engine::EditBox* getNameBox() const { return nameBox_; }
    TMButton* getConfirmButton() const { return confirm_; }
    TMButton* getCancelButton() const { return cancel_; }

    const char* typeName() const override { return "ResetNameLayer"; }

private:
    void closeFromMessage(engine::Object*);
    void closeFromButton(engine::Object*);

    engine::Sprite* panel_ = nullptr;
    engine::EditBox* nameBox_ = nullptr;
    TMButton* confirm_ = nullptr;
    TMButton* cancel_ = nullptr;
    kt::names::Limits limits_;
};
