// The pieces the timed top-up screens build their tier cells from: a reward thing's card
// face with its name plate and count badge, the invisible button over it that opens the
// thing viewer, and the hours, minutes and seconds of a countdown as plain numbers.
#pragma once

#include <json/json.h>

#include <string>

#include "engine/LabelBMFont.h"
#include "engine/Types.h"
#include "framework/TMButton.h"

class MyScrollView;
class MyScrollViewDelegate;
class PageOfCard;

namespace kt::topup {

struct Clock {
    engine::LabelBMFont* hours = nullptr;
    engine::LabelBMFont* minutes = nullptr;
    engine::LabelBMFont* seconds = nullptr;
    // Plain numbers, no leading zeros; a negative value shows as 0.
    void show(int totalSeconds);
};

// A part of a countdown board: a bitmap-font number at (x, y) of the board's size.
engine::LabelBMFont* clockPart(engine::Sprite* board, float x, float y, const std::string& text);
// The vertical list of tier cells: free scrolling, tracking drags that leave it, letting
// touches through to the buttons in it, a step of 148 until the cells are in.
MyScrollView* makeTierList(const engine::Size& view, const engine::Vec2& at, int tiers, MyScrollViewDelegate* delegate);

// The card face of a pair [thing id, count] with the plate of its static name and the
// count in the corner badge (the consecutive and limited-time tiers).
PageOfCard* makeTierThing(const Json::Value& pair);
// An invisible button the size of the face, over it in the same parent, tagged with the
// thing id; it takes no touch outside `onlyInside` (world coordinates) and lets touches
// through to the list under it.
TMButton* addThingButton(engine::Node* parent, PageOfCard* face, int thingId, int priority, engine::Object* target,
                         engine::SelCallFuncO handler, const engine::Rect& onlyInside);
// Pushes the thing viewer for the id carried by the sender's tag.
void showThing(engine::Object* sender);

}  // namespace kt::topup
