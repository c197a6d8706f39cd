// A reward block as the daily-reward, mail, achievement and practice replies carry it after
// their own fields: one unused int, the silver gained and the player's silver, the gold
// gained and the player's gold, then a hero-card list, an item list and, in most replies,
// a gem list. A block is checked whole on a copy of its bytes before anything is read into
// the player record, so a block cut anywhere changes nothing and no reader has to copy the
// record to put it back.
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

    // False, the record untouched and the stream marked overrun, when the block was cut.
    // With `totalsFirst` the totals are applied before the lists go in, as the mail's
    // bundle has them (its listeners see the new silver and gold with the things).
    bool read(TMInputStream* stream, bool withGems, bool totalsFirst = false);
    // The player's silver and gold take the block's totals (message 6 at once).
    void applyTotals() const;

    // True when `count` whole blocks stand at the stream's place (with `withTotals` false:
    // only the lists, cards and items, and gems when asked). The stream does not move.
    static bool areWhole(const TMInputStream* stream, unsigned int count, bool withGems, bool withTotals = true);
    // Marks a stream whose block was found cut: moved to its end, overrun.
    static void markCut(TMInputStream* stream);
};
