// Helpers the card face's source files share: its labels and pictures, and the kind groups
// its layouts test.
#pragma once

#include <string>

#include "Classes/widgets/BoFont.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"

namespace kt::card {

inline constexpr const char* kFont = "FZYHJW.ttf";

// A label in the game font with a black outline of width 1.
engine::LabelTTF* stroke(const std::string& text, float size, const engine::Color3B& colour);
// A picture from its own file, and a frame of the loaded sheets.
engine::Sprite* fromFile(const std::string& name);
engine::Sprite* fromFrame(const std::string& name);

// Weapons, armour, stackable items, cowries and equipment by static id.
bool isEquipmentKind(int kind);
// The kinds that show their star step: weapons, armour, hero cards, cowries, equipment.
bool showsStarStep(int kind);

}  // namespace kt::card
