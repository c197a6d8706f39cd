// The card-recycle event: the offers of the room on screen and its resets, the result of
// the last guess, what it gained and paid, and the values the result popup shows. Made on
// first use, kept for the run and never cleared: each reply overwrites what it reads.
//
// This build holds the fields; the readers come with the card-recycle screen.
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class ReturnCCKData : public KTShared<ReturnCCKData> {
public:
    virtual ~ReturnCCKData() = default;
    virtual bool init() { return true; }

    // Resets of the room used, and its offer ids in display order ("ac", "ad").
    int resetCount = 0;
    Json::Value offerList;
    // "ae": 1 when the guess was right, the face of the result animation, and what was
    // handed in (0 cards, else items).
    int winFlag = 0;
    int resultFace = 0;
    int handedInKind = 0;
    // {"buttonId": the guess}, written by the screen before it opens the result popup.
    Json::Value popupValues;
    // "hero", "item" and "gem" added by the last "ae".
    Json::Value gains;
    // "gold" after "ac"/"ad"; "get_silver", "silver", "get_gold", "gold" after "ae".
    Json::Value money;
    Json::Value rewardList;
    // Server time of the room's last offer refresh.
    int refreshTime = 0;

private:
    friend class KTShared<ReturnCCKData>;
    ReturnCCKData() = default;
};
