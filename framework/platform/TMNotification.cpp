#include "framework/platform/TMNotification.h"

#include "framework/TMUtils.h"
#include "framework/platform/TMJavaBridge.h"

TMNotification* TMNotification::shared() {
    static TMNotification* instance = [] {
        auto* n = new TMNotification();
        n->init();
        return n;
    }();
    return instance;
}

void TMNotification::scheduleNotification(const std::string& text, double seconds) {
    cpCallJavaSimple("StartAlarm", text + "###" + TMFormat("%d", static_cast<int>(seconds)));
}

void TMNotification::cancelAllNotification() { cpCallJavaSimple("CancelAllNotification", ""); }
