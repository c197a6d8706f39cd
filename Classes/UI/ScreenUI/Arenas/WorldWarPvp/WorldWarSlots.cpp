#include "Classes/UI/ScreenUI/Arenas/WorldWarPvp/WorldWarSlots.h"

#include <string>

#include "Classes/data/KTJson.h"

namespace kt::worldwar {

using kt::json::intAt;

GroupCards groupCards(const Json::Value& cards, int group) {
    GroupCards out;
    if (!cards.isObject()) return out;
    const std::string key = "card_pos" + std::to_string(group);
    for (const Json::Value& card : cards) {
        const int p = intAt(card, key.c_str());
        if (p < 1 || p > kRowSlots) continue;
        out.at[p - 1] = &card;
        if (p > out.size) out.size = p;
    }
    return out;
}

bool bothSquadsFull(const Json::Value& cards, int slots) {
    if (slots < 1) return true;
    if (slots > kRowSlots) return false;
    bool attack[kRowSlots] = {}, defence[kRowSlots] = {};
    for (const Json::Value& card : cards) {
        const int a = intAt(card, "card_pos2");
        const int d = intAt(card, "card_pos3");
        if (a >= 1 && a <= slots) attack[a - 1] = true;
        if (d >= 1 && d <= slots) defence[d - 1] = true;
    }
    for (int i = 0; i < slots; ++i)
        if (!attack[i] || !defence[i]) return false;
    return true;
}

bool anyFallen(const Json::Value& cards, const GroupCards& row) {
    for (int i = 0; i < row.size; ++i)
        if (row.at[i] && intAt(kt::json::member(cards, intAt(*row.at[i], "card_id")), "pvp_isDead") == 1) return true;
    return false;
}

int firstFallen(const Json::Value& cards, const GroupCards& row) {
    for (int i = 0; i < row.size; ++i) {
        const int id = row.at[i] ? intAt(*row.at[i], "card_id") : 0;
        if (intAt(kt::json::member(cards, id), "pvp_isDead") == 1) return i;
    }
    return -1;
}

int placeOf(const GroupCards& row, int cardId) {
    for (int i = 0; i < row.size; ++i)
        if ((row.at[i] ? intAt(*row.at[i], "card_id") : 0) == cardId) return i;
    return 0;
}

}  // namespace kt::worldwar
