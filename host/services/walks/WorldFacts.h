// What the embedded answers keep in their world, read the way the checks of more than one
// walk need it: where the squad answers put each card and piece, and the slots the
// player's level opens in the client's level table.
#pragma once

#include <json/json.h>

#include <string>

#include "host/services/Answers.h"

namespace kt::walks::facts {

// The slot (1-based) the card stands on in the squad group, 0 off the squad.
inline int slotOfCard(const kt::services::World& world, int cardId, int group) {
    const Json::Value& at = world.features["squads"]["cards"][std::to_string(cardId)][std::to_string(group)];
    return at.isInt() ? at.asInt() : 0;
}

// The card on the slot of the squad group, 0 when none.
inline int cardOnSlot(const kt::services::World& world, int slot, int group) {
    const Json::Value& cards = world.features["squads"]["cards"];
    for (const std::string& id : cards.getMemberNames())
        if (slotOfCard(world, std::stoi(id), group) == slot) return std::stoi(id);
    return 0;
}

// The cards on the squad group's first `slots` slots.
inline int cardsPlaced(const kt::services::World& world, int group, int slots) {
    int n = 0;
    for (int slot = 1; slot <= slots; ++slot) n += cardOnSlot(world, slot, group) != 0;
    return n;
}

// The piece of that kind on the slot of the squad group, 0 when none.
inline int pieceOnSlot(const kt::services::World& world, int kind, int slot, int group) {
    const Json::Value& pieces = world.features["squads"]["pieces"];
    for (const std::string& id : pieces.getMemberNames()) {
        const Json::Value& piece = pieces[id];
        if (piece["type"].asInt() == kind && piece["at"][std::to_string(group)].asInt() == slot) return std::stoi(id);
    }
    return 0;
}

}  // namespace kt::walks::facts
