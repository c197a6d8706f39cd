// What every card picker builds around its grid cells: the panel under the hub's notice
// bar, the top and bottom bars (items without an action), the title, the back, choose
// and view buttons, the tip of an empty list and the vertical scroll view the cells hang
// in. A picker keeps one frame, adds its cells to scrollView and then the menus above
// them; a tap counts only strictly between the bars.
#pragma once

#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class MyScrollView;

namespace kt::grid {

struct PickerFrame {
    struct Spec {
        const char* title = "renwuxuanze.png";
        int emptyTip = 0;  // its text shows when the list is empty
        bool empty = false;
        engine::Object* target = nullptr;
        engine::SelMenuHandler back = nullptr;
        engine::SelMenuHandler choose = nullptr;
        engine::SelMenuHandler view = nullptr;
    };

    // Everything but the menus, on `picker`.
    void build(engine::Layer* picker, const Spec& spec);
    // The bar menus and the button menu, above the cells.
    void addMenus(engine::Layer* picker);
    // Strictly between the bottom bar's top edge and the top bar's bottom edge.
    bool between(const engine::Vec2& point) const;

    engine::MenuItem* topBar = nullptr;
    engine::MenuItem* bottomBar = nullptr;
    engine::MenuItem* backItem = nullptr;
    engine::MenuItem* chooseItem = nullptr;
    engine::MenuItem* viewItem = nullptr;
    engine::Sprite* title = nullptr;
    engine::LabelTTF* emptyTip = nullptr;
    MyScrollView* scrollView = nullptr;
};

// A picker leaving the hub's screen stack: its touch off, then popped.
void closePicker(engine::Layer* picker);

}  // namespace kt::grid
