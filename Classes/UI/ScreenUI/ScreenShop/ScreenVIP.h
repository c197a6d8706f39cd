// The VIP screen: one instance while it is shown (made on first use, forgotten when the
// screen stack lets it go), pushed after a confirmed VIP offer.
//
// This build is the screen's instance only, an empty full-screen layer; the VIP levels and
// their gifts come with the VIP screen.
#pragma once

#include "Classes/widgets/KTLayer.h"
#include "framework/KTShared.h"

class ScreenVIP : public KTLayer, public KTSharedScreen<ScreenVIP> {
public:
    using KTSharedScreen<ScreenVIP>::shared;
    using KTSharedScreen<ScreenVIP>::existing;
    bool init() override { return KTLayer::init(); }

    const char* typeName() const override { return "ScreenVIP"; }

private:
    friend class KTShared<ScreenVIP, KTSharedKind::Screen>;
    ScreenVIP() = default;
    ~ScreenVIP() override = default;
};
