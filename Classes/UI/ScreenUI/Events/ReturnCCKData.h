// The card recycle: the offers of the level on screen and its resets, the result of the
// last guess, what it gained and paid, and the values the result popup shows. Made on first
// use, kept for the run (emptied when the game returns to the login screen): each reply
// overwrites what it reads.
//
// Readers, each for a reply of status 0 and whole or not at all: "ac" and "ad" (the level's
// offers, resets and refresh time; the player's gold) and "ae" (the guess: what was handed
// in leaves the player, the reward bundle's totals and things come in).
#pragma once

#include <json/json.h>

#include "framework/KTShared.h"

class TMInputStream;

class ReturnCCKData : public KTShared<ReturnCCKData> {
public:
    virtual ~ReturnCCKData() = default;
    virtual bool init() { return true; }

    // "ac", "ad": the gold, the reset count, the offers and the refresh time. False, and
    // nothing changed, for a cut reply.
    bool updateCCKData(TMInputStream* stream);
    // "ae": the guess's result. False, and nothing changed, for a cut reply.
    bool updateCCKResultData(TMInputStream* stream);
    void clear();

    // The gold a reset costs after `resets` resets with `freeTimes` free: 10 while a =
    // resets - freeTimes is below 1, else 10 x 2^a, held at the int limit.
    static int resetCost(int resets, int freeTimes);
    // The offer table's entry of an offer id ("static/retrieve_items.json"); null when none.
    static const Json::Value& offer(int offerId);

    // The level the offers describe: the one its "ac" or "ad" asked for.
    int level = 0;
    // Resets of the level used, and its offer ids in display order ("ac", "ad").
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
    // One entry per card gained ("hero_id", "hero_index", "hero_style"), then one per item
    // gained ("props_id", "props_index", "props_count"): a result of cards and items shows
    // every one of them.
    Json::Value rewardList;
    // Server time of the level's last offer refresh.
    int refreshTime = 0;

private:
    friend class KTShared<ReturnCCKData>;
    ReturnCCKData() = default;
};
