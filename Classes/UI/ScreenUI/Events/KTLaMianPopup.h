// The noodle meal: one large button. Inside a daily window, while the server says the meal
// is there, it invites the player to eat ("es"); otherwise it names the next window's hours.
#pragma once

#include <string>

#include "Classes/widgets/KTPopup.h"

class KTLaMianPopup : public KTPopup {
public:
    static KTLaMianPopup* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void _updateBtnStatus(float dt = 0);
    void onClickEat(engine::Object* sender = nullptr);
    void onEatLamianSuccess(engine::Object* sender = nullptr);

    // The button's text for the next window: tip 50278 with its start and end hours.
    static std::string nextWindowText();

    TMButton* eatButton = nullptr;
    bool shownAvailable = false;

    const char* typeName() const override { return "KTLaMianPopup"; }
};
