#include "framework/platform/TMPlatform.h"

#include "framework/platform/TMPlatformAndroid.h"

bool TMPlatformImpl::isLogined() { return getLoginState() == 1 || getLoginState() == 2; }

TMPlatformImpl* TMPlatform::shared() {
    // The first bridge call needs the platform name, so this runs early at start-up.
    static TMPlatformImpl* instance = TMPlatformAndroidQX::create();
    return instance;
}
