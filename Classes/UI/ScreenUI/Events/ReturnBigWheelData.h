// The big-wheel event: its state, the result of the last shot, the ranking and the lucky
// list, the win ticker, the cell the wheel points at and the tag of the player's own
// server. Made on first use, kept for the run.
//
// This build holds the fields; the readers come with the wheel screens.
#pragma once

#include <json/json.h>

#include <string>

#include "framework/KTShared.h"

class ReturnBigWheelData : public KTShared<ReturnBigWheelData> {
public:
    virtual ~ReturnBigWheelData() = default;
    virtual bool init() { return true; }
    virtual int get_wheelIndex() const { return wheel_index; }
    virtual void set_wheelIndex(int index) { wheel_index = index; }

    // "start", "end", "played", "pool_gold", "highestRewardIdx", "shot_state".
    Json::Value intoWheelJson;
    Json::Value startDataJson;
    Json::Value rankDataJson;
    Json::Value luckyDataJson;
    // Ticker lines, oldest first: [winner tag, reward text].
    Json::Value pushLines;
    int wheel_index = 0;
    std::string serverTag;

private:
    friend class KTShared<ReturnBigWheelData>;
    ReturnBigWheelData() = default;
};
