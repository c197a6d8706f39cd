// The fight the battle player holds against the record the embedded server built for it.
#pragma once

#include <string>

#include "host/services/walks/Walker.h"

namespace kt::walks {

// `built` is the answer read up to its record's first byte. The record the player took
// (its sides, squads, pets, buildings and phases) is read from it by the game's own record
// reader and each part compared through the one check.
void expectFightAsBuilt(Walker& w, Built built, const std::string& what);

}  // namespace kt::walks
