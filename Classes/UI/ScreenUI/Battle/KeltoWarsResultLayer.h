// The result screen that opens above the battle player when a playback ends. This build
// only records the battle mode it was opened for and blocks touches to the player below;
// its panels, drops and exits come with the result screen's own work.
#pragma once

#include "engine/Layer.h"
#include "framework/KTShared.h"

class KeltoWarsResultLayer : public engine::Layer, public KTSharedScreen<KeltoWarsResultLayer> {
public:
    static constexpr int kTouchPriority = -1;

    // The screen, made when there is none (autoreleased: it lives while a parent holds it);
    // existing() makes nothing.
    static KeltoWarsResultLayer* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsResultLayer>::existing;

    bool init() override;
    bool ccTouchBegan(engine::Touch* touch, engine::TouchEvent* event) override;
    void registerWithTouchDispatcher() override;

    void initKeltoWarsResultLayer(int battleMode);
    int getBattleMode() const { return battleMode_; }

    const char* typeName() const override { return "KeltoWarsResultLayer"; }

private:
    friend class KTShared<KeltoWarsResultLayer, KTSharedKind::Screen>;
    KeltoWarsResultLayer() = default;
    ~KeltoWarsResultLayer() override = default;
    int battleMode_ = 0;
};
