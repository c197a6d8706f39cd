/*
 * Logs each message and appends its text and title to one shared list, which callers read by
 * reference and which grows until cleared.
 */
#include "engine/MessageBox.h"

#include "engine/Log.h"

namespace engine {

namespace {
std::vector<MessageBoxRecord> gShown;
}

void MessageBox(const std::string& text, const std::string& title) {
    log("message box \"%s\": %s", title.c_str(), text.c_str());
    gShown.push_back({text, title});
}

const std::vector<MessageBoxRecord>& shownMessageBoxes() { return gShown; }

void clearShownMessageBoxes() { gShown.clear(); }

}  // namespace engine
