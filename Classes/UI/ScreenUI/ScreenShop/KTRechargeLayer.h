// The top-up screen: one instance while it is shown (made on first use, forgotten when the
// screen stack lets it go). The notice board opens it, and the not-enough popup pushes it
// after a confirmed top-up offer.
//
// This build is the screen's instance only, an empty full-screen layer; its goods, the
// order flow and the web top-up come with the top-up screen.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class KTRechargeLayer : public KTLayer, public KTSharedScreen<KTRechargeLayer> {
public:
    using KTSharedScreen<KTRechargeLayer>::shared;
    using KTSharedScreen<KTRechargeLayer>::existing;
    bool init() override { return KTLayer::init(); }

    const char* typeName() const override { return "KTRechargeLayer"; }

private:
    friend class KTShared<KTRechargeLayer, KTSharedKind::Screen>;
    KTRechargeLayer() = default;
    ~KTRechargeLayer() override = default;
};
