// What the contest's screens share: tips filled the two ways the tip table writes them,
// the toast, the bus, and the player's own bracket id.
#pragma once

#include <initializer_list>
#include <string>

#include "Classes/UI/ScreenUI/Arenas/ActivityDate.h"

namespace engine {
class Node;
}

namespace kt::contest {

constexpr const char* kFont = "FZYHJW.ttf";
constexpr const char* kCloseSound = "sound/otherSound/os_2.mp3";

std::string tip(int id);
// "@n" markers and printf-style "%d"/"%i" alike, from decimal numbers.
std::string tipWith(int id, std::initializer_list<long long> values);
// Year, month, day and hour of a date, as most schedule tips take them.
std::string tipWithDate(int id, const ActivityDate& d);
void toast(const std::string& text);
void post(int id);
// "<selected server id>_<user id>" in lower case: how the bracket names the player.
std::string ownPlayerId();
// Moves 2 points down in 1 s, to 2 points above the start in 2 s, back in 1 s, for ever.
void bob(engine::Node* node);

}  // namespace kt::contest
