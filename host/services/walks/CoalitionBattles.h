// The coalition battle steps, which the coalition walk ends with, and the toasts the
// coalition and country-war walks read.
#pragma once

#include <string>
#include <vector>

namespace kt::walks {

class Walker;
void walkCoalitionBattles(Walker& w);

// The toasts on the root layer, oldest first.
std::vector<std::string> toasts(Walker& w);

}  // namespace kt::walks
