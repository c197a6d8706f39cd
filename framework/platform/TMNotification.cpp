#include "framework/platform/TMNotification.h"

#include <climits>
#include <cmath>

#include "framework/TMUtils.h"
#include "framework/platform/TMJavaBridge.h"

namespace {

// Whole seconds, truncated; a delay outside the int range is held at its edge.
int wholeSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}

}  // namespace

TMNotification* TMNotification::shared() {
    static TMNotification* instance = [] {
        auto* n = new TMNotification();
        n->init();
        return n;
    }();
    return instance;
}

void TMNotification::scheduleNotification(const std::string& text, double seconds) {
    // A player's name in the text may hold the separator; the delay must stay its own field.
    cpCallJavaSimple("StartAlarm", TMBridgeJoin({text, TMFormat("%d", wholeSeconds(seconds))}));
}

void TMNotification::cancelAllNotification() { cpCallJavaSimple("CancelAllNotification", ""); }
