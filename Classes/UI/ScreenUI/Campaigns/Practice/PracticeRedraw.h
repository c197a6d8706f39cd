// A practice screen under a fight or a sweep result redraws from the reply on the next
// frame: the reply's own frame already opens the cover, and the screen keeps its last whole
// contents until then.
#pragma once

#include "engine/Actions.h"
#include "engine/Node.h"

namespace kt::practice {

// The tag of the pending redraw among the screen's actions.
inline constexpr int kRedrawActionTag = 0x7072;

// Calls `redraw` on the screen's next frame, once however often asked before then.
template <class Screen>
void redrawNextFrame(Screen* screen, void (Screen::*redraw)()) {
    if (screen->getActionByTag(kRedrawActionTag)) return;
    engine::Action* call = engine::CallFunc::create(screen, engine::selector(redraw));
    call->setTag(kRedrawActionTag);
    screen->runAction(call);
}

}  // namespace kt::practice
