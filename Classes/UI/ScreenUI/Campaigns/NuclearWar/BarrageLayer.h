// The comment bar over the nuclear-war campaign: a text field and its send button, the
// switch of the flying comments (open / shield) and a close button.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "engine/EditBox.h"

class BarrageLayer : public KTLayer, public engine::EditBoxDelegate {
public:
    // Longest comment sent, in characters.
    static constexpr int kMostCharacters = 60;

    bool init() override;

    void btnUpdate();
    void openBtnDown(engine::Object* sender = nullptr);
    void shieldBtnDown(engine::Object* sender = nullptr);
    void sendBtnDown(engine::Object* sender = nullptr);
    void closeBtnDown(engine::Object* sender = nullptr);

    const char* typeName() const override { return "BarrageLayer"; }

    engine::Sprite* bar = nullptr;
    engine::EditBox* field = nullptr;
    TMButton* shieldButton = nullptr;
    TMButton* openButton = nullptr;
    TMButton* sendButton = nullptr;
};
