// The table that registers each account model's clear for the login state, called once when
// the library loads (GameSeams.cpp). A model that keeps an account's data adds its line in
// AllLoginClears.cpp; tools/check-login-clears.sh fails on one that has none.
#pragma once

namespace kt::clears {

void installAll();

}  // namespace kt::clears
