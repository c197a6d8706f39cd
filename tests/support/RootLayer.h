// The root layer lives for the run, and so, in a test binary run whole, from one test into
// the next. A fixture that wants it as a fresh process has it drops the one an earlier
// test left behind; the next GameLayer::instance() builds a new one.
#pragma once

#include "Classes/UI/Shell/GameLayer.h"

namespace kt::test {

inline void dropRootLayer() {
    GameLayer* old = GameLayer::existing();
    if (!old) return;
    // Each child leaves as it would in the game, so the singletons shown on the root
    // layer (wait overlay, hub) forget themselves.
    while (!old->getChildren().empty()) old->getChildren().back()->removeFromParentAndCleanup(true);
    old->removeFromParentAndCleanup(true);
    old->release();  // the reference instance() made
}

}  // namespace kt::test
