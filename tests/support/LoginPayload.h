// Login answers and base blocks as the game server writes them, field by field, for the
// record, route, loopback and fuzz-seed tests. Header-only, no game classes.
//
//   kt::test::login::Record r;                 // the minimal answer: isNew 0, progress 105,
//   r.cards.push_back({...});                  //   level 10, empty texts, empty lists
//   Bytes body = r.bytes();                    // what follows the token
//   Bytes reply = kt::test::login::answer(77, r);   // token 77, then the record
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

namespace kt::test::login {

using Bytes = std::vector<uint8_t>;

class Writer {
public:
    Writer& i(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(u >> shift));
        return *this;
    }
    Writer& s(const std::string& text) {
        i(static_cast<int32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    Writer& raw(const Bytes& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    Bytes bytes;
};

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

    void write(Writer& w, int mode) const {
        for (int row = 1; row <= 72; ++row) {
            if (!rowInMode(row, mode)) continue;
            if (isTextRow(row)) {
                w.s(textRow(row));
            } else {
                w.i(intRow(row));
            }
        }
        w.i(static_cast<int32_t>(compounding.size()));
        for (const auto& [index, endTime] : compounding) w.i(0).i(index).i(endTime);
    }
    Bytes bytes(int mode) const {
        Writer w;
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

inline bool isEquipment(int32_t type) { return type == 0 || type == 1 || type == 33; }

// Everything after the token.
struct Record {
    BaseBlock base;
    int32_t enableCrossBattle = 0;
    std::vector<Card> cards;
    std::vector<Item> items;
    std::vector<Gem> gems;
    std::vector<Building> buildings;
    std::vector<Pet> pets;

    Bytes bytes() const {
        Writer w;
        base.write(w, 0);
        w.i(enableCrossBattle);
        w.i(static_cast<int32_t>(cards.size()));
        for (const Card& c : cards) {
            w.i(0).i(c.id);
            for (int32_t v : c.head) w.i(v);
            w.i(static_cast<int32_t>(c.magic.size()));
            for (int32_t v : c.magic) w.i(v);
            for (int32_t v : c.tail) w.i(v);
        }
        w.i(static_cast<int32_t>(items.size()));
        for (const Item& it : items) {
            w.i(0).i(it.id).i(it.type).i(it.index).i(it.level);
            if (isEquipment(it.type)) {
                for (int32_t v : it.equip) w.i(v);
                if (it.slots.empty()) {
                    w.i(0);
                } else {
                    w.i(1).i(static_cast<int32_t>(it.slots.size()));
                    for (int32_t v : it.slots) w.i(v);
                }
            } else {
                w.i(it.count);
            }
        }
        w.i(static_cast<int32_t>(gems.size()));
        for (const Gem& g : gems) w.i(0).i(g.id).i(g.itemId).i(g.pos).i(g.index);
        w.i(static_cast<int32_t>(buildings.size()));
        for (const Building& b : buildings) {
            w.i(0);
            for (int32_t v : b) w.i(v);
        }
        w.i(static_cast<int32_t>(pets.size()));
        for (const Pet& p : pets) {
            w.i(0).i(p.id).i(p.index).i(p.level).i(p.exp);
            for (int32_t v : p.pos) w.i(v);
            w.i(static_cast<int32_t>(p.splits.size()));
            for (int32_t v : p.splits) w.i(v);
            w.i(p.skin).i(p.skinEnd);
        }
        return w.bytes;
    }
};

// The body of a successful login reply (after its status): the token, then the record.
inline Bytes answer(int32_t token, const Record& record) {
    Writer w;
    w.i(token).raw(record.bytes());
    return w.bytes;
}

}  // namespace kt::test::login
