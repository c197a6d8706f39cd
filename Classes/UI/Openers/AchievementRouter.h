// Where a task's go-to button takes the player: one entry per "redirect_screen" value of the
// task tables, each opening its screen, popup or hub tab, or sending the request whose reply
// opens it. The achievements window is closed before a target opens.
#pragma once

#include <vector>

namespace kt::achievements {

struct GoToTarget {
    int value;         // "redirect_screen"
    const char* name;  // what it opens, for logs and tests
    void (*open)();
};

// Every target, in value order (1..22).
const std::vector<GoToTarget>& goToTargets();
// Opens the target of that value; false (nothing done) for a value not in the table.
bool goTo(int value);

}  // namespace kt::achievements
