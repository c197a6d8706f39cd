// The role-creation screen of game state 2; the root layer makes a new one every time it
// enters that state. This build has the screen itself; the role choice, the name and the
// "ui" request come with the screen's own work.
#pragma once

#include "framework/TMLayer.h"

class CreateScreen : public TMLayer {
public:
    static CreateScreen* create();
    bool init() override;

    const char* typeName() const override { return "CreateScreen"; }
};
