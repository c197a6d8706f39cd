// A reward block as the daily-reward replies carry it after their own fields: one unused
// int, the silver gained and the player's silver, the gold gained and the player's gold,
// then a hero-card list, an item list and, in most replies, a gem list. The lists go into
// the player record as they are read; a block cut anywhere puts the record back as it was,
// so a short reply changes nothing.
#pragma once

#include <json/json.h>

class TMInputStream;

struct KTRewardBlock {
    int silverGained = 0;
    int silver = 0;
    int goldGained = 0;
    int gold = 0;
    // What the record's readers returned: cards with "card_index", items with
    // "props_index" and "props_count_added", gems with "gem_index".
    Json::Value cards{Json::arrayValue};
    Json::Value items{Json::arrayValue};
    Json::Value gems{Json::arrayValue};

    // False, and the record untouched, when the block was cut.
    bool read(TMInputStream* stream, bool withGems);
    // The player's silver and gold take the block's totals (message 6 at once).
    void applyTotals() const;
};
