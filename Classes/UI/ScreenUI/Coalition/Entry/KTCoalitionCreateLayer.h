// The founding popup: one name box and two buttons. A legal name goes out as "lc"; when
// the server accepts (125) the popup closes and an alert offers the new coalition's hub.
#pragma once

#include "Classes/widgets/KTPopup.h"
#include "engine/EditBox.h"

class KTCoalitionCreateLayer : public KTPopup, public engine::EditBoxDelegate {
public:
    static KTCoalitionCreateLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Not "m" and a digit first; display length within "nameLength" (inclusive).
    bool isNameLegal(const char* name) const;
    void createSureDown(engine::Object* sender = nullptr);
    void createCancleDown(engine::Object* sender = nullptr);
    void createSuccess(engine::Object* sender = nullptr);

    engine::EditBox* nameBox = nullptr;
    engine::Sprite* background = nullptr;
    TMButton* sureButton = nullptr;
    TMButton* cancelButton = nullptr;
    int minLength = 0;
    int maxLength = 0;

    const char* typeName() const override { return "KTCoalitionCreateLayer"; }
};
