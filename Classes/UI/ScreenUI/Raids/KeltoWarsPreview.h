// The popup shown before a fight against another player: both sides, what a win and a
// defeat bring, the challenge button. One instance while it is on the popup stack (made
// on first use, forgotten when it goes).
//
// This build is the preview's instance and its close only; its content and the challenge
// come with the raid screens.
#pragma once

#include "Classes/widgets/MyAlertView.h"
#include "engine/Layer.h"
#include "framework/KTShared.h"

class KeltoWarsPreview : public engine::Layer, public MyAlertViewDelegate, public KTSharedScreen<KeltoWarsPreview> {
public:
    static KeltoWarsPreview* instance() { return shared(); }
    using KTSharedScreen<KeltoWarsPreview>::existing;
    bool init() override { return engine::Layer::init(); }

    // Touch off, and off the hub's popup stack.
    void closeWarsPreview();
    void AlertViewButtDown(MyAlertView*) override {}

    const char* typeName() const override { return "KeltoWarsPreview"; }

private:
    friend class KTShared<KeltoWarsPreview, KTSharedKind::Screen>;
    KeltoWarsPreview() = default;
    ~KeltoWarsPreview() override = default;
};
