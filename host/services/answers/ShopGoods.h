// The goods of the embedded server's shop ("xl"): a hero pack for gold on the hot tab and
// a red gem for silver. The shop answers list and sell them; the walks check what the
// shop shows against them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt::services::shop {

struct Good {
    int32_t id = 0;
    int32_t type = 0;  // 0 an item, 1 a gem
    std::string name;
    std::string text;
    int32_t hot = 0;
    int32_t thing = 0;  // its static id
    bool gold = true;   // else silver
    int32_t price = 0;
};

inline const std::vector<Good>& goods() {
    static const std::vector<Good> list = {
        {.id = 1,
         .type = 0,
         .name = "Hero Pack",
         .text = "A hero inside",
         .hot = 1,
         .thing = 47001,
         .gold = true,
         .price = 20},
        {.id = 2,
         .type = 1,
         .name = "Red Chip",
         .text = "A small red gem",
         .hot = 0,
         .thing = 43101,
         .gold = false,
         .price = 500},
    };
    return list;
}

inline const Good* goodOf(int32_t id) {
    for (const Good& g : goods())
        if (g.id == id) return &g;
    return nullptr;
}

}  // namespace kt::services::shop
