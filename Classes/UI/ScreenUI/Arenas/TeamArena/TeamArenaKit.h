// What the team arena's screens and branches share: the selected server's id (the second
// argument of "ym"), the arena's configuration and the member rows' hero faces.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/Types.h"

class MyScrollView;
class TMButton;
namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kt::arena {

inline constexpr const char* kFont = "FZYHJW.ttf";
inline constexpr float kRowHeight = 100.f;
// Where a tab row starts: clear of the HUD's message corner at the top left.
inline constexpr float kTabRowStart = 0.15f;

std::string selectedServerId();
// A key of the configuration feature "arena" (0 when absent).
int arenaConfig(const char* key);
// The first three places of a formation: the card faces of its non-zero hero ids, laid at
// 15 % of the row width plus 1.2 face widths per place, 40 % up the row. Returns how many
// faces were laid.
int layFormation(engine::Node* row, const Json::Value& heroes);
// A vertical list between two heights of the parent, rows of that height stacked down
// from its top; it does not swallow touches.
MyScrollView* makeList(engine::Node* parent, float bottom, float top, float rowHeight, int rows, float left = 0);
// Where row i's lower left corner goes in the list (row 0 on top).
engine::Vec2 rowOrigin(MyScrollView* list, int row, float rowHeight, float left);
// A row background of the list, placed at row i.
engine::Sprite* addRow(MyScrollView* list, int row, const char* frame, float rowHeight, float left);
// A button inside a list row: not swallowing, taking touches only inside the list.
void clipToList(TMButton* button, MyScrollView* list);
// Tints a tab white when it is the current one, else grey.
void tintTab(TMButton* tab, bool current, int grey = 166);
// A label at a point of the node, anchored at its left middle.
engine::Node* addText(engine::Node* parent, const std::string& text, float size, const engine::Color3B& colour, float x,
                      float y, float anchorX = 0.f);
// Sends "ym" for the own team (the management and formation screens' refresh).
void askOwnMembers();

}  // namespace kt::arena
