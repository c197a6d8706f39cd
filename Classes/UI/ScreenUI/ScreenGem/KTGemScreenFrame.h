// What the inlay and recast screens share: the backdrop with its bars, the title, the
// back and help buttons, and the drawing of the chosen piece's card with its stars.
#pragma once

#include <json/json.h>

#include "engine/Sprite.h"
#include "framework/TMButton.h"
#include "framework/TMLayer.h"

namespace kt::gems {

struct ScreenFrame {
    engine::Sprite* title = nullptr;
    TMButton* back = nullptr;
    TMButton* help = nullptr;
};

// The colour layer, the effects, the bars, the title frame, the back button (calling
// onBack) and the help button (calling onHelp on the controller).
ScreenFrame addScreenFrame(TMLayer* screen, const char* titleFrame, const char* helpFrame, engine::SelCallFuncO onBack,
                           engine::Object* helpTarget, engine::SelCallFuncO onHelp);

// The piece's card face at `at` (scale 1.2), its star column and star step; returns the
// card (null for a missing piece).
engine::Sprite* drawPieceCard(engine::Node* parent, const Json::Value& piece, engine::Vec2 at);

}  // namespace kt::gems
