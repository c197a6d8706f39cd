// A PvP fight's answer against the record the embedded server built, checked as soon as the
// client has taken it: a record the client refused shows as a wrong value, not as a battle
// player that never opened.
#pragma once

#include <string>

#include "host/services/walks/Walker.h"

namespace kt::walks {

// Waits until the battle player opens on the last answer of `code` or, without faults, until
// that answer is taken in; then checks its energy, stamina and win (the three ints before the
// record) and the record against the answer as built.
void expectTakenFight(Walker& w, const std::string& code, const std::string& what);
// The result block behind the record of the last answer of `code` (its "result" and "drop")
// and the energy's last recovery after it, against what the client took.
void expectTakenResult(Walker& w, const std::string& code, const std::string& what);

}  // namespace kt::walks
