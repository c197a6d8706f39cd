#include "Classes/UI/Shell/KTLoginClears.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Made on first use: the table above may fill it from another file's initialiser.
std::vector<std::pair<std::string, kt::shell::LoginClear>>& clears() {
    static std::vector<std::pair<std::string, kt::shell::LoginClear>> all;
    return all;
}

}  // namespace

void kt::shell::registerLoginClear(const char* model, LoginClear clear) {
    if (!model || !clear) return;
    for (auto& [name, fn] : clears()) {
        if (name == model) {
            fn = clear;
            return;
        }
    }
    clears().emplace_back(model, clear);
}

bool kt::shell::hasLoginClear(const char* model) {
    if (!model) return false;
    for (const auto& entry : clears()) {
        if (entry.first == model) return true;
    }
    return false;
}

void kt::shell::runLoginClears() {
    // By place, over the clears there were at the start: a clear that registers another may
    // move the list, and the names are not copied for the loop.
    const size_t count = clears().size();
    for (size_t i = 0; i < count; ++i) {
        const LoginClear clear = clears()[i].second;
        clear();
    }
}
