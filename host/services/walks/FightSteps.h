// The fight the battle player holds against the record the embedded server built for it.
#pragma once

#include <cstdint>
#include <string>

#include "host/services/walks/Walker.h"

namespace kt::walks {

// `built` is the answer read up to its record's first byte. The record the player took
// (its sides, squads, pets, buildings and phases) is read from it by the game's own record
// reader and each part compared through the one check.
void expectFightAsBuilt(Walker& w, Built built, const std::string& what);
// Reads past the record at `built`'s place, as the game's record reader reads it.
void skipRecord(Walker& w, Built& built);
// Waits for the battle player to open with the fight of the last answer of `code`, whose
// record follows `intsBefore` ints, and checks it so before a phase plays (the player turns
// the squads as it goes).
void expectPlayedFightAsBuilt(Walker& w, const std::string& code, int intsBefore, const std::string& what);
// Waits until the client has read the answer of `code` (it had read `readBefore` of them
// before, Walker::repliesRead) and checks the fight it took likewise: a reply the client read
// but refused fails the check rather than the wait for the player.
void expectAnsweredFightAsBuilt(Walker& w, const std::string& code, uint64_t readBefore, int intsBefore,
                                const std::string& what);

// The fight's result, its drop and the energy's last recovery (the energy countdown runs
// from it) the client took from the last answer of `code`, against the answer as built; gives
// that answer read up to what follows them.
Built expectResultAsBuilt(Walker& w, const std::string& code = "cb");

}  // namespace kt::walks
