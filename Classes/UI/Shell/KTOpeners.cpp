/*
 * Keeps one table from opener name to function, which setOpener fills and open calls through, so
 * that a caller needs just the name.
 */
#include "Classes/UI/Shell/KTOpeners.h"

#include <map>
#include <string>

namespace {

// Made on first use: the table above may fill it from another file's initialiser.
std::map<std::string, kt::shell::Opener, std::less<>>& openers() {
    // std::less<> lets find compare a string_view directly, without building a std::string for
    // each lookup.
    static std::map<std::string, kt::shell::Opener, std::less<>> all;
    return all;
}

}  // namespace

void kt::shell::setOpener(std::string_view name, Opener opener) {
    auto& all = openers();
    if (!opener) {
        if (auto it = all.find(name); it != all.end()) all.erase(it);
        return;
    }
    all.insert_or_assign(std::string(name), opener);
}

bool kt::shell::hasOpener(std::string_view name) { return openers().find(name) != openers().end(); }

int kt::shell::open(std::string_view name, int arg) {
    const auto it = openers().find(name);
    // A missing opener and one that answers 0 look the same here; hasOpener tells them apart.
    return it == openers().end() ? 0 : it->second(arg);
}
