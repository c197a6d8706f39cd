// The player's energy, kept where the item answers keep it (20 to begin with), so every
// answer that carries energy (items, fights, the practice, the village) sends the same bar.
#pragma once

#include <json/json.h>

#include <cstdint>

#include "host/services/Answers.h"

namespace kt::services {

constexpr int32_t kItemsStartEnergy = 20;

inline int32_t worldEnergy(const World& world) {
    const Json::Value& energy = world.features["items"]["energy"];
    return energy.isInt() ? energy.asInt() : kItemsStartEnergy;
}

inline void setWorldEnergy(World& world, int32_t energy) { world.feature("items")["energy"] = energy; }

}  // namespace kt::services
