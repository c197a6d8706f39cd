// Checks of the activity answers several walks bring about (a top-up refreshes the monthly
// ladder, "rn").
#pragma once

#include <map>
#include <string>

#include "host/services/walks/Walker.h"

class CellsCultureLayer;

namespace kt::walks {

// The ladder's days, claims and reached days the client took from the last "rn", against the
// answer as built; nothing when none was built.
void expectLadderAsBuilt(Walker& w);

// The recruiting festival's times, best reward ("aa" only) and ranking the client took from an
// answer of `code`, `b` read up to its times.
void expectFestivalAsBuilt(Walker& w, Built& b, const std::string& code);
// Every task row of the cells culture's window against the last "ap" as built: its countdown,
// reward, hand-ins left and what it asks (LuckyEvents.cpp).
void expectCultureTasksAsBuilt(Walker& w, CellsCultureLayer* window);
// The handbook's four got lists the client took from the last "uc".
void expectHandbookAsBuilt(Walker& w);

// The bag's count of each thing, by its static id.
std::map<int, int> bagCounts();
// The things an answer adds to the bag, read at `b` as the bag's reader reads them (a count,
// then each: a spare int, its id, its thing, the count added, a gem-slot flag and its slots),
// against the bag's counts now and `before`.
void expectThingsAdded(Walker& w, Built& b, const std::map<int, int>& before, const std::string& what);

// The arena team invitations the client keeps (the message badge counts them) against the
// last "yj" as built; nothing when none was built.
void expectInvitationsAsBuilt(Walker& w);

}  // namespace kt::walks
