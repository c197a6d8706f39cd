// The chat banner: world-channel lines that slide in one after another above the hub's
// bottom bar. The hub makes one when the main game starts and keeps it at z-order 1.
//
// This build holds its place on the hub (no touches, nothing shown); the banner itself
// comes with the chat feature.
#pragma once

#include "engine/Layer.h"

class ShowMessageLayer : public engine::Layer {
public:
    static ShowMessageLayer* create() { return engine::createAutoreleased<ShowMessageLayer>(); }
    const char* typeName() const override { return "ShowMessageLayer"; }
};
