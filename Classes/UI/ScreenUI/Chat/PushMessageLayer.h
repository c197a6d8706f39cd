// The broadcast marquee on the hub's notice bar: base lines and server broadcasts that
// scroll across one after another. One at a time: open() replaces the one on the hub.
//
// This build holds its place on the hub's top layer (nothing scrolls); the lines come with
// the chat feature.
#pragma once

#include "engine/Layer.h"

class PushMessageLayer : public engine::Layer {
public:
    // The marquee, made on first use; null again once it is destroyed.
    static PushMessageLayer* instance();
    static PushMessageLayer* existing();
    // Destroys the marquee still on the hub and adds a fresh one to the hub's top layer.
    static void open();

    const char* typeName() const override { return "PushMessageLayer"; }

private:
    friend PushMessageLayer* engine::createAutoreleased<PushMessageLayer>();
    PushMessageLayer() = default;
    ~PushMessageLayer() override;
};
