// The coalition battle steps, which the coalition walk ends with.
#pragma once

namespace kt::walks {

class Walker;
void walkCoalitionBattles(Walker& w);

}  // namespace kt::walks
