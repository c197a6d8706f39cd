// How the shell opens what lives above it: the root layer, the hub's launcher and the
// routers (the notice links, the tasks' go-to) ask for an opener by name, and the table of
// openers above the features fills them in when the library loads, as the reply branches
// are filled in by their table. The shell itself names no screen of a feature.
//
//   kt::shell::setOpener("hub.chat", [](int) { ...; return 1; });
//   kt::shell::open("hub.chat");
//
// Main thread only after the load.
#pragma once

#include <string_view>

namespace kt::shell {

// Takes the caller's one argument (0 when it has none) and answers with a number: a flag,
// a count or an id, 0 when there is nothing to say.
using Opener = int (*)(int arg);

// Sets (or replaces) the opener of that name; null removes it.
void setOpener(std::string_view name, Opener opener);
bool hasOpener(std::string_view name);
// What the opener answered, or 0 when no opener has that name.
int open(std::string_view name, int arg = 0);

}  // namespace kt::shell
