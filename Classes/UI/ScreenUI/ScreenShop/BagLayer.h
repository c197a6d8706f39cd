// The bag: one instance, made on first use (the notice board opens it).
//
// This build is the screen's entry only, an empty full-screen layer; its content comes
// with the screen's own work.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class BagLayer : public KTLayer, public KTSharedScreen<BagLayer> {
public:
    static BagLayer* instance() { return shared(); }
    using KTSharedScreen<BagLayer>::existing;
    bool init() override { return KTLayer::init(); }

    const char* typeName() const override { return "BagLayer"; }

private:
    friend class KTShared<BagLayer, KTSharedKind::Screen>;
    BagLayer() = default;
    ~BagLayer() override = default;
};
