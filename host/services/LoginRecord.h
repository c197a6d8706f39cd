// Login answers and base blocks as the game server writes them, field by field, for the
// record, route, loopback and fuzz-seed tests and the embedded server's answers.
// Header-only, no game classes.
//
//   login::Record r;                           // the minimal answer: isNew 0, progress 105,
//   r.cards.push_back({...});                  //   level 10, empty texts, empty lists
//   Bytes body = r.bytes();                    // what follows the token
//   Bytes reply = login::answer(77, r);        // token 77, then the record
//
// Base-block rows are numbered as the server's table numbers them (1 ignored, 2 server
// seconds, 3 user id, 4 isNew, 5 nick name, ...); strings are rows 5, 52, 53 and 66. Rows
// 48-52 are sent in modes 0 and 2 only, 68-72 in mode 0 only, 73-74 are the pets in
// compounding.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/services/Wire.h"

namespace kt::services::login {

using kt::services::Bytes;

inline bool isTextRow(int row) { return row == 5 || row == 52 || row == 53 || row == 66; }

inline bool rowInMode(int row, int mode) {
    if (row >= 48 && row <= 52) return mode != 1;
    if (row >= 68 && row <= 72) return mode == 0;
    return row >= 1 && row <= 72;
}

// The minimal answer's values: an existing role at level 10 whose tutorial is over.
inline int32_t minimalRow(int row) {
    switch (row) {
    case 8: return 10;
    case 41: return 105;
    default: return 0;
    }
}

struct BaseBlock {
    std::function<int32_t(int row)> intRow = minimalRow;
    std::function<std::string(int row)> textRow = [](int) { return std::string(); };
    std::vector<std::pair<int32_t, int32_t>> compounding;  // (index, endTime)

    void write(Wire& w, int mode) const {
        for (int row = 1; row <= 72; ++row) {
            if (!rowInMode(row, mode)) continue;
            if (isTextRow(row)) {
                w.str(textRow(row));
            } else {
                w.i32(intRow(row));
            }
        }
        w.list(compounding, [](Wire& e, const std::pair<int32_t, int32_t>& c) { e.i32(0).i32(c.first).i32(c.second); });
    }
    Bytes bytes(int mode) const {
        Wire w;
        write(w, mode);
        return w.bytes;
    }
};

struct Card {
    int32_t id = 0;
    std::array<int32_t, 18> head{};  // card_index .. card_pos5
    std::vector<int32_t> magic;
    std::array<int32_t, 10> tail{};  // snake_atk .. renewal_times
};

struct Item {
    int32_t id = 0, type = 4, index = 0, level = 1;
    std::array<int32_t, 11> equip{};  // equipment only: props_exp .. starStep
    std::vector<int32_t> slots;       // equipment only; a flag 0 when empty
    int32_t count = 1;                // stackable only
};

struct Gem {
    int32_t id = 0, itemId = -1, pos = -1, index = 0;
};

// build_id, build_index, build_level, two times or modes, loss, two counters, build_pos.
using Building = std::array<int32_t, 9>;

struct Pet {
    int32_t id = 0, index = 0, level = 1, exp = 0;
    std::array<int32_t, 6> pos{};
    std::vector<int32_t> splits;
    int32_t skin = 0, skinEnd = 0;
};

// A card list as the login answer and the role-creation answer carry it; each entry, here and
// in the lists below, begins with an int every reader passes over.
inline void writeCards(Wire& w, const std::vector<Card>& cards) {
    w.keyedList(cards, [](Wire& e, const Card& c) {
        e.passedOver(0).i32(c.id);
        for (int32_t v : c.head) e.i32(v);
        e.intList(c.magic);
        for (int32_t v : c.tail) e.i32(v);
    });
}

inline bool isEquipment(int32_t type) { return type == 0 || type == 1 || type == 33; }

// An item list as the player-record answers and the bag updates carry it.
inline void writeItems(Wire& w, const std::vector<Item>& items) {
    w.keyedList(items, [](Wire& e, const Item& it) {
        e.passedOver(0).i32(it.id).i32(it.type).i32(it.index).i32(it.level);
        if (isEquipment(it.type)) {
            for (int32_t v : it.equip) e.i32(v);
            // Whether it has slots, then the slots.
            e.flag(!it.slots.empty());
            if (!it.slots.empty()) e.intList(it.slots);
        } else {
            e.i32(it.count);
        }
    });
}

// Everything after the token.
struct Record {
    BaseBlock base;
    int32_t enableCrossBattle = 0;
    std::vector<Card> cards;
    std::vector<Item> items;
    std::vector<Gem> gems;
    std::vector<Building> buildings;
    std::vector<Pet> pets;

    Wire wire() const {
        Wire w;
        base.write(w, 0);
        w.i32(enableCrossBattle);
        writeLists(w);
        return w;
    }
    Bytes bytes() const { return wire().bytes; }
    // Cards, items, gems, buildings and pets, as every player-record answer lists them.
    void writeLists(Wire& w) const {
        writeCards(w, cards);
        writeItems(w, items);
        w.keyedList(gems,
                    [](Wire& e, const Gem& g) { e.passedOver(0).i32(g.id).i32(g.itemId).i32(g.pos).i32(g.index); });
        w.list(buildings, [](Wire& e, const Building& b) {
            e.passedOver(0);
            for (int32_t v : b) e.i32(v);
        });
        w.list(pets, [](Wire& e, const Pet& p) {
            e.passedOver(0).i32(p.id).i32(p.index).i32(p.level).i32(p.exp);
            for (int32_t v : p.pos) e.i32(v);
            e.intList(p.splits);
            e.i32(p.skin).i32(p.skinEnd);
        });
    }
};

// Another player's squad as "ct" answers it: who, the squad group viewed, then the lists.
struct ViewedSquad {
    int32_t id = 0, level = 1;
    std::string name;
    int32_t group = 0;
    Record lists;

    Wire wire() const {
        Wire w;
        w.i32(id).i32(level).str(name).i32(group).i32(0);
        lists.writeLists(w);
        return w;
    }
    Bytes bytes() const { return wire().bytes; }
};

// The body of a successful login reply (after its status): the token, then the record.
inline Wire answerWire(int32_t token, const Record& record) {
    Wire w;
    w.i32(token).raw(record.wire());
    return w;
}
inline Bytes answer(int32_t token, const Record& record) { return answerWire(token, record).bytes; }

}  // namespace kt::services::login
