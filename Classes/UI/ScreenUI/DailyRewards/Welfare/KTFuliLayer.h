// The welfare window: the first fourteen days with a tick on each day the player topped
// up, and the entrances of the two discount shops with their countdowns. A new window
// for every "xa" reply; no singleton.
//
// This build creates the window; its contents come with the welfare screens.
#pragma once

#include "Classes/widgets/KTLayer.h"

class KTFuliLayer : public KTLayer {
public:
    // The window, autoreleased; null (and nothing left behind) when it cannot be built.
    static KTFuliLayer* create();

    bool init() override { return KTLayer::init(); }

    // Each countdown's caption and clock exist only while that shop's countdown runs.
    engine::Node* seventyCaption = nullptr;
    engine::Node* fiftyCaption = nullptr;
    engine::Node* seventyClock = nullptr;
    engine::Node* fiftyClock = nullptr;
    engine::Node* seventyNotice = nullptr;
    engine::Node* fiftyNotice = nullptr;

    const char* typeName() const override { return "KTFuliLayer"; }
};
