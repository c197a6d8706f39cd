// The body-art inheritance screen, as far as the body-art screen uses it: pushed with no
// card chosen, it passes one card's body-art experience to another ("hx") only once both
// are chosen, and forgets both when an inheritance is confirmed (message 235). Its card
// lists and their layout come with the training hub's screens.
#pragma once

#include "Classes/widgets/KTLayer.h"

class BodyArtInheritLayer : public KTLayer {
public:
    static constexpr int kMsgInherited = 235;
    static BodyArtInheritLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The source and target chosen (0: none).
    void chooseSource(int cardId);
    void chooseTarget(int cardId);
    // Sends "hx" when both are chosen; false (nothing sent) otherwise.
    bool inheritBtnDown(engine::Object* sender = nullptr);
    void inheritSuccess(engine::Object* sender = nullptr);

    const char* typeName() const override { return "BodyArtInheritLayer"; }
};
