// The quick grab: robberies settled in one request ("cd" silver, "ca" pet fragments)
// instead of a played fight. The reply holds the win flag of each robbery, one battle
// record for the line-up contrast, and a result block per robbery with its gains and its
// drop; the reader applies the totals to the player record, lets an open wars hub refresh
// after a win, and opens the result popup, which shows and credits the drops.
//
// Made on first use, kept for the run; a layer only to hold data, never shown. Emptied
// when the game returns to the login screen.
//
// A result entry: "isWin", "result" {"is_can_fight", "exp", "level", "new_exp", "rank",
// "credit", "total_credit", "silver", "total_silver", "total_gold", "pet_index",
// "pet_split_index"} and "drop" {"type", "items", ...} (the battle reply's drop layout; a
// pet-fragment drop of kind 8 whose total is 0 becomes kind 0).
#pragma once

#include <json/json.h>

#include "engine/Layer.h"
#include "framework/KTShared.h"

class TMInputStream;

class ReturnQuickGrabData : public engine::Layer, public KTShared<ReturnQuickGrabData> {
public:
    using KTShared<ReturnQuickGrabData>::shared;
    bool init() override {
        isQuickGrab = false;
        return true;
    }
    const Json::Value& get_warsReplayMeta() const { return warsReplayMeta; }

    // The reply of "ca" and "cd" (stream after the status); false, with nothing changed
    // and no popup, when it is cut short.
    bool returnQuickGrabDataSuccess(TMInputStream* stream);
    // One battle record from the stream into quickGrabJson (the battle store's layout; the
    // store is not touched); a copy of the document.
    Json::Value getWarsProcessData(TMInputStream* stream);
    // The attack summed over side 0's or side 1's cards of the record; 0 for other sides.
    int getUserAllAttack(int side) const;
    void clearQuickGrab();

    // "user_energy", "user_stamina" and the battle record.
    Json::Value quickGrabJson;
    // The next challenge from the fight preview is a quick one.
    bool isQuickGrab = false;
    Json::Value quickResultData;
    Json::Value warsReplayMeta;
    Json::Value playerUpdateJson;

    const char* typeName() const override { return "ReturnQuickGrabData"; }

private:
    friend class KTShared<ReturnQuickGrabData>;
    ReturnQuickGrabData() = default;
    ~ReturnQuickGrabData() override = default;
};
