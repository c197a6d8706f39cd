// The quick robbery (several robberies in one request): the last reply's document, one
// result per robbery, the replay copy and the delta handed to the player record. Made on
// first use, kept for the run; a layer only to hold data, never shown.
//
// This build holds the fields; the reader comes with the robbery screens.
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "framework/KTShared.h"

class ReturnQuickGrabData : public engine::Layer, public KTShared<ReturnQuickGrabData> {
public:
    using KTShared<ReturnQuickGrabData>::shared;
    bool init() override {
        isQuickGrab = false;
        return true;
    }
    virtual Json::Value get_warsReplayMeta() const { return warsReplayMeta; }

    Json::Value quickGrabJson;
    // The next challenge from the fight preview is a quick one.
    bool isQuickGrab = false;
    // One entry per robbery: "isWin", "result", "drop".
    Json::Value quickResultData;
    Json::Value warsReplayMeta;
    Json::Value playerUpdateJson;

    const char* typeName() const override { return "ReturnQuickGrabData"; }

private:
    friend class KTShared<ReturnQuickGrabData>;
    ReturnQuickGrabData() = default;
    ~ReturnQuickGrabData() override = default;
};
