// The world-war PvP replies as the game server writes them, field by field, for the
// embedded server's answers, the world-war tests and the fuzz seeds. Header-only, no game
// classes.
//
//   worldwar::Base b;  b.cups = 120;  b.dead = {7001};
//   Bytes entry = worldwar::baseReply(b);                       // "4a"
//   Bytes fight = worldwar::fightReply(f);                      // "4b", a battle inside
#pragma once

#include <string>
#include <vector>

#include "host/services/BattleRecord.h"
#include "host/services/Wire.h"

namespace kt::services::worldwar {

// The heroes each world-war squad holds.
constexpr int kSquadSlots = 17;

// A card or item placed in the attack (2) and defence (3) squads.
struct Placement {
    int id = 0;
    int attack = 0;
    int defence = 0;
};

struct Base {
    int cups = 0;
    int rank = 0;
    int progress = 0;
    int boxTaken = 0;
    int reviveTimes = 0;
    std::vector<int> dead{};
    std::vector<Placement> cards{};
    std::vector<Placement> items{};
};

inline void writePlacements(Wire& w, const std::vector<Placement>& list) {
    // Each after an int its readers pass over; filed by id.
    w.keyedList(list, [](Wire& e, const Placement& p) { e.passedOver(0).ints({p.id, p.attack, p.defence}); });
}

// "4a": cups, rank, progress, box taken, revives used, the dead ids, the placements.
inline Wire baseWire(const Base& b) {
    Wire w;
    w.ints({b.cups, b.rank, b.progress, b.boxTaken, b.reviveTimes});
    w.keyedList(b.dead, [](Wire& e, int id) { e.i32(id); });
    writePlacements(w, b.cards);
    writePlacements(w, b.items);
    return w;
}
inline Bytes baseReply(const Base& b) { return baseWire(b).bytes; }

struct Fight {
    std::string attackServer;
    std::string defendServer;
    int cupChange = 0;
    int progress = 0;
    std::vector<int> dead{};
    int win = 1;
    BattleRecordSpec record{};
};

// "4b": the two servers, the cups won, the day's progress, the fallen cards, then the
// battle (a win flag and the record).
inline Wire fightWire(const Fight& f) {
    Wire w;
    w.str(f.attackServer).str(f.defendServer).ints({f.cupChange, f.progress});
    w.keyedList(f.dead, [](Wire& e, int id) { e.i32(id); });
    if (f.win == 0 || f.win == 1) {
        w.flag(f.win == 1);
    } else {
        w.i32(f.win);
    }
    w.raw(recordWire(f.record));
    return w;
}
inline Bytes fightReply(const Fight& f) { return fightWire(f).bytes; }

struct RankRow {
    std::string server;
    std::string name;
    int score = 0;
};

// "4c": the player's rank, then the rows.
inline Wire rankWire(int myRank, const std::vector<RankRow>& rows) {
    Wire w;
    w.i32(myRank).list(rows, [](Wire& e, const RankRow& r) { e.i32(0).str(r.server).str(r.name).i32(r.score); });
    return w;
}
inline Bytes rankReply(int myRank, const std::vector<RankRow>& rows) { return rankWire(myRank, rows).bytes; }

// "4d": the gold left, the card revived, the revives used.
inline Wire reviveWire(int gold, int cardId, int reviveTimes) { return Wire().ints({gold, cardId, reviveTimes}); }
inline Bytes reviveReply(int gold, int cardId, int reviveTimes) { return reviveWire(gold, cardId, reviveTimes).bytes; }

// "4e": box taken, then a reward bundle with the totals, hero cards (id, index) and no items
// or gems.
struct Box {
    int taken = 1;
    int silverGained = 0;
    int silver = 0;
    int goldGained = 0;
    int gold = 0;
    std::vector<std::pair<int, int>> cards{};
};

inline Wire boxWire(const Box& b) {
    Wire w;
    if (b.taken == 0 || b.taken == 1) {
        w.flag(b.taken == 1);
    } else {
        w.i32(b.taken);
    }
    w.ints({0, b.silverGained, b.silver, b.goldGained, b.gold});
    w.list(b.cards, [](Wire& e, const std::pair<int, int>& c) { e.ints({0, c.first, c.second, 1}); });
    w.emptyList().emptyList();
    return w;
}
inline Bytes boxReply(const Box& b) { return boxWire(b).bytes; }

}  // namespace kt::services::worldwar
