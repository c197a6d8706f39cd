// What every pet screen reads the same way from a pet record (an element of the player
// record's "monsterListJson") and the static pet table: born or not, the skin, the
// picture and its sheet, the effect text of a level row, and the list positions.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/Types.h"

namespace kt::pets {

constexpr int kPetHouse = 92010;
constexpr int kSkinOffset = 1000;
constexpr int kThreeFillPet = 80108;
constexpr const char* kFont = "FZYHJW.ttf";

// The owned pets (a null value when none) and the pet at a list position.
const Json::Value& list();
int count();
const Json::Value& at(int position);
// The list position of the first pet of that static id; -1 when none.
int positionOf(int monsterIndex);

bool isBorn(const Json::Value& pet);
// "curSkin" 1 and the server time before "skinExpiredTime".
bool isSkinActive(const Json::Value& pet);
// "<id>_big.png", the id raised by 1000 with the skin; its sheet "TP/<frame>.plist".
std::string pictureFrame(int monsterIndex, bool skin);
std::string pictureSheet(const std::string& frame);

// The pet's static level rows (null when unknown) and their number.
const Json::Value& rows(int monsterIndex);
int rowCount(int monsterIndex);
// The effect text of level row `row`: row 0's "subdescription" filled with the last
// element of the row's effect array and elements 0-2 of its skill array, each "%.0f％" of
// the absolute value; pet 80108 takes three fills, the third an integer. The skin uses
// "effect1" and "skillEffect1".
std::string effectText(int monsterIndex, int row, bool skin);
// "exp" of the row (0 past the table).
int rowExp(int monsterIndex, int row);
// The last element of the row's "effect" array (0 when none).
double lastEffect(int monsterIndex, int row, const char* key = "effect");

// The level of the owned pet building (0 without one).
int buildingLevel();

}  // namespace kt::pets

namespace engine {
class Node;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

namespace kt::pets {

// The pet popups' opening: hide, scale 0, show, then to 1 in 0.2 s, 1.1 in 0.1 s and 1 in
// 0.1 s.
void showAnimation(engine::Node* node);
// A full-screen black backdrop, transparent at first, fading to 150 in 0.1 s after 0.2 s.
engine::LayerColor* addBackdrop(engine::Node* parent);
// The backdrop, then the panel of that frame at the middle, popping in when asked.
engine::Sprite* openPanel(engine::Node* popup, const char* frame, bool animate);
// The middle of the design area, where the popups' panels sit.
engine::Vec2 popupCentre();
// Touches off, off the hub's popup stack and off its parent.
void leavePopupStack(engine::Layer* layer);

}  // namespace kt::pets
