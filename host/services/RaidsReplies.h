// The wars hub's replies as the game server writes them, field by field, for the embedded
// server's answers, the hub's tests and the fuzz seeds. Header-only, no game classes.
//
//   raids::Opponent o;  o.id = 9001;  o.name = "Rival";
//   Bytes list = raids::listReply(0, {o});             // "cl": no_fresh 0, one record
//   Bytes grab = raids::quickGrabReply(q);              // "ca" / "cd"
#pragma once

#include <string>
#include <vector>

#include "host/services/BattleRecord.h"
#include "host/services/Wire.h"

namespace kt::services::raids {

// One opponent of a "cl" list.
struct Opponent {
    int id = 0;
    std::string name;
    int vip = 0;
    int level = 1;
    int rank = 0;
    int silver = 0;
    std::vector<int> heroes{};
    int challenges = 0;
};

inline Wire& writeOpponent(Wire& w, const Opponent& o) {
    w.i32(0).i32(o.id).str(o.name).ints({o.vip, o.level, o.rank, o.silver});
    w.list(o.heroes, [](Wire& e, int h) { e.i32(h); });
    return w.i32(o.challenges);
}

// "cl": no_fresh, the count, the records.
// Kept as a Wire, its layout with it: the count changes only with its records.
inline Wire listWire(int noFresh, const std::vector<Opponent>& opponents) {
    Wire w;
    w.i32(noFresh).list(opponents, writeOpponent);
    return w;
}
inline Bytes listReply(int noFresh, const std::vector<Opponent>& opponents) {
    return listWire(noFresh, opponents).bytes;
}

// An exchange tier of "gl".
struct Offer {
    int index = 0;
    int reward = 0;
    int need = 0;
};

// "gl": the best rank, the rank tiers' statuses, the exchange tiers.
inline Wire rankRewardsWire(int bestRank, const std::vector<int>& statuses, const std::vector<Offer>& offers) {
    Wire w;
    w.i32(bestRank).intList(statuses);
    w.list(offers, [](Wire& e, const Offer& o) { e.ints({0, o.index, o.reward, o.need}); });
    return w;
}
inline Bytes rankRewardsReply(int bestRank, const std::vector<int>& statuses, const std::vector<Offer>& offers) {
    return rankRewardsWire(bestRank, statuses, offers).bytes;
}

// The reward bundle of "gr": silver and gold (gained, total), hero cards (id, index,
// style), items (id, index, amount; no slots), no gems.
struct Bundle {
    int silverGained = 0, silver = 0, goldGained = 0, gold = 0;
    std::vector<std::vector<int>> cards{};
    std::vector<std::vector<int>> items{};
};

inline Wire& writeBundle(Wire& w, const Bundle& b) {
    w.ints({0, b.silverGained, b.silver, b.goldGained, b.gold});
    w.list(b.cards, [](Wire& e, const std::vector<int>& c) { e.ints({0, c.at(0), c.at(1), c.at(2)}); });
    w.list(b.items, [](Wire& e, const std::vector<int>& i) { e.ints({0, i.at(0), i.at(1), i.at(2), 0}); });
    return w.emptyList();
}

// "gr": the credit, then the bundle.
inline Wire claimWire(int credit, const Bundle& b) {
    Wire w;
    w.i32(credit);
    writeBundle(w, b);
    return w;
}
inline Bytes claimReply(int credit, const Bundle& b) { return claimWire(credit, b).bytes; }

// A score-exchange offer of "xx".
struct ExchangeOffer {
    int id = 0, type = 1, index = 0, count = 1, needScore = 0, needSilver = 0, buyTimes = 0, bought = 0;
};

inline Wire exchangeWire(const std::vector<ExchangeOffer>& offers) {
    Wire w;
    w.list(offers, [](Wire& e, const ExchangeOffer& o) {
        e.ints({0, o.id, o.type, o.index, o.count, o.needScore, o.needSilver, o.buyTimes, o.bought});
    });
    return w;
}
inline Bytes exchangeReply(const std::vector<ExchangeOffer>& offers) { return exchangeWire(offers).bytes; }

// "xe": the new silver and score, the row's purchases, the heroes (id, index, style) and the
// items (id, index, count, slots; no slots when the list is empty).
inline Wire purchaseWire(int silver, int score, int bought, const std::vector<std::vector<int>>& heroes,
                         const std::vector<std::vector<int>>& items, const std::vector<std::vector<int>>& slots = {}) {
    Wire w;
    w.ints({silver, score, bought});
    w.list(heroes, [](Wire& e, const std::vector<int>& h) { e.ints({0, h.at(0), h.at(1), h.at(2)}); });
    size_t i = 0;
    w.list(items, [&](Wire& e, const std::vector<int>& item) {
        e.ints({0, item.at(0), item.at(1), item.at(2)});
        const std::vector<int> s = i < slots.size() ? slots[i] : std::vector<int>{};
        ++i;
        // Whether it has slots, then the slots.
        e.flag(!s.empty());
        if (!s.empty()) e.intList(s);
    });
    return w;
}
inline Bytes purchaseReply(int silver, int score, int bought, const std::vector<std::vector<int>>& heroes,
                           const std::vector<std::vector<int>>& items,
                           const std::vector<std::vector<int>>& slots = {}) {
    return purchaseWire(silver, score, bought, heroes, items, slots).bytes;
}

// "ca" / "cd": energy, stamina, the win flags, one record, the result blocks (the common
// fight reply's block without its recovery time), then the pets' recovery time.
struct QuickGrab {
    int energy = 31;
    int stamina = 32;
    std::vector<int> wins{};
    BattleRecordSpec record{};
    std::vector<ResultFields> blocks{};
    int recovery = 77;
};

inline Wire quickGrabWire(const QuickGrab& q) {
    Wire w;
    w.ints({q.energy, q.stamina}).intList(q.wins);
    w.raw(recordWire(q.record));
    w.list(q.blocks, [](Wire& e, const ResultFields& r) {
        e.ints({0, r.canFight, r.exp, r.level, r.newExp, r.rank, r.credit, r.totalCredit, r.silver, r.totalSilver,
                r.totalGold, r.looted, r.petIndex, r.petSplit, 0, r.dropType});
        e.list(r.dropItems, [](Wire& d, const Ints& item) {
            d.i32(0);
            for (int v : item) d.i32(v);
        });
    });
    return w.i32(q.recovery);
}
inline Bytes quickGrabReply(const QuickGrab& q) { return quickGrabWire(q).bytes; }

}  // namespace kt::services::raids
