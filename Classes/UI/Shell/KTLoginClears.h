// What the root layer clears when the game enters the login state: every model that keeps
// an account's data registers its clear here (from the table above the features), so the
// next account starts from nothing and no new model can be forgotten by a hand list.
// tools/check-login-clears.sh fails on a model that registers none and is not known to
// keep no account's data.
#pragma once

namespace kt::shell {

using LoginClear = void (*)();

// Registers the clear of the named model; a second registration of a name replaces the
// first in its place.
void registerLoginClear(const char* model, LoginClear clear);
bool hasLoginClear(const char* model);
// Runs every registered clear, in the order they were first registered.
void runLoginClears();

}  // namespace kt::shell
