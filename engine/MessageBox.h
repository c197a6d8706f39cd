// The system message box: a platform dialog with one button, outside the scene graph. The
// headless build records each box (and logs it) instead of showing it.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct MessageBoxRecord {
    std::string text;
    std::string title;
};

void MessageBox(const std::string& text, const std::string& title);
// Every box shown so far, oldest first.
const std::vector<MessageBoxRecord>& shownMessageBoxes();
void clearShownMessageBoxes();

}  // namespace engine
