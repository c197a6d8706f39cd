// What more than one walk asks of the game between steps: whether a request is still
// waiting for its reply, and which screen is on top of the hub's stack.
#pragma once

#include "Classes/UI/ScreenUI/ScreenUI.h"

namespace kt::walks {

// No request is waiting for its reply.
bool idle();

// The screen on top of the hub's stack when it is a T and still on the stage.
template <class T>
T* onTop() {
    ScreenUI* hub = ScreenUI::existing();
    engine::Array* stack = hub ? hub->getScreenStack() : nullptr;
    auto* top = stack && stack->count() ? dynamic_cast<T*>(stack->lastObject()) : nullptr;
    return top && top->getParent() ? top : nullptr;
}

}  // namespace kt::walks
