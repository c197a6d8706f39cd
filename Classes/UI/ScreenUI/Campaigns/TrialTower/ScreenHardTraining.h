// The trial tower's screen, as far as a fight reply needs it: while its skip-animation
// mark is visible, fights are shown without playback. The screen itself comes with the
// tower.
#pragma once

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "framework/KTShared.h"

class ScreenHardTraining : public engine::Layer, public KTSharedScreen<ScreenHardTraining> {
public:
    // The screen, made when there is none (it lives while a parent holds it); existing()
    // makes nothing.
    static ScreenHardTraining* instance() { return shared(); }
    using KTSharedScreen<ScreenHardTraining>::existing;
    bool init() override;

    // Visible: the next fight opens its result at once.
    engine::Sprite* skipMark = nullptr;
    // Rebuilds the screen on a page: 0 the climb, 1 the buff page, 2 after a won fight. The
    // pages come with the tower; this build keeps the page asked for.
    void initScreenHardTraining(int page) { builtWith = page; }
    int builtWith = -1;

    const char* typeName() const override { return "ScreenHardTraining"; }

private:
    friend class KTShared<ScreenHardTraining, KTSharedKind::Screen>;
    ScreenHardTraining() = default;
    ~ScreenHardTraining() override = default;
};
