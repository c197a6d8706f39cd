// The login screen's version check, resource check and download, and the loading bar.
#include <algorithm>

#include "Classes/UI/Login/LoadScreen.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTStatic.h"
#include "engine/Log.h"
#include "framework/TMUtils.h"
#include "framework/platform/TMResource.h"
#include "framework/platform/TMServerManager.h"

namespace {

constexpr intptr_t kResourceNothing = 0;
constexpr intptr_t kResourceNeeded = 1;
constexpr intptr_t kResourceDone = 2;
constexpr intptr_t kResourceNoCache = -1;
constexpr intptr_t kResourceFailed = -2;
// The static tables (or indexes) a frame of the loading screen reads, and the table text it
// reads at most: a big table is read over several frames.
constexpr int kTablesPerFrame = 3;
constexpr size_t kTableTextPerFrame = 6 * 1024;

}  // namespace

void LoadScreen::onPlatformInited() {
    TMPlatformImpl* platform = TMPlatform::shared();
    if (platform->versionChecked) {
        onPlatformUpdateVersion(TMPlatformVersionUpToDate);
        return;
    }
    setStatus("IS_CHECKING_RESOURCES");
    platform->updateVersion();
}

void LoadScreen::onPlatformUpdateVersion(TMPlatformVersionUpdateResult result) {
    engine::log("on platform update version callback, result:%d", static_cast<int>(result));
    switch (result) {
    case TMPlatformVersionUpToDate:
    case TMPlatformVersionUpToDateOther:
        removeIfShown(percentLabel_);
        percentSign_ = nullptr;
        removeIfShown(statusLabel_);
        if (!progressBar_) break;  // the loading view is gone: the list is already up
        makePercentLabel();
        makeStatusLabel("IS_CHECKING_RESOURCES");
        TMResource::shared()->checkUpdate(this, &LoadScreen::onCheckResource);
        break;
    case TMPlatformVersionUpdateRequiredOther:
    case TMPlatformVersionUpdateRequired: openAlert("forceUpdate", word("VERSION_LOW"), true); break;
    default: break;
    }
}

double LoadScreen::updateMegabytes(int64_t totalBytes) {
    return std::max(static_cast<double>(totalBytes) / 1024 / 1024, 0.01);
}

void LoadScreen::onCheckResource(intptr_t code, intptr_t totalBytes) {
    if (!isCurrent()) return;
    switch (code) {
    case kResourceNeeded: {
        // A data text: filled by the safe formatter, never used as a format.
        std::string text = TMSafeFormat(word("WILL_UPDATE_RESOURCES"), {updateMegabytes(totalBytes)});
        if (text.size() > 255) text.resize(255);
        openAlert("updateResource", text, true);
        break;
    }
    case kResourceFailed:
    case kResourceNoCache: openAlert("restart", word("UPDATE_RESOURCES_FAILS"), true); break;
    case kResourceNothing:
    case kResourceDone: onUpdateResource(code); break;
    default: break;
    }
}

void LoadScreen::onUpdateResourceProgress(intptr_t downloaded, intptr_t total) {
    if (!isCurrent()) return;
    const intptr_t shown = std::min(downloaded, total);
    _setProgress(static_cast<unsigned int>(std::max<intptr_t>(shown, 0)),
                 static_cast<unsigned int>(std::max<intptr_t>(total, 0)));
}

void LoadScreen::_setProgress(unsigned int progress, unsigned int maximum) {
    if (!percentLabel_ || !progressBar_) return;
    percentLabel_->setVisible(true);
    // In 64 bits: progress x 100 does not wrap for totals above 42 MB.
    const uint64_t percent = maximum == 0 ? 100 : static_cast<uint64_t>(progress) * 100 / maximum;
    percentLabel_->setString(TMStringFromFormat(std::string("@1%"), {std::to_string(percent)}));
    const float fraction = maximum == 0 ? 1.f : static_cast<float>(progress) / static_cast<float>(maximum);
    percentLabel_->setPositionX(kPercentStartX + fraction * kBarTravel * 0.5f);
    progressBar_->setProgressMax(maximum);
    progressBar_->setProgress(progress);
    if (percentSign_) {
        const engine::Size s = percentLabel_->getContentSize();
        percentSign_->setPosition({s.width * 0.5f, s.height * 0.5f - 2});
    }
}

void LoadScreen::onUpdateResource(intptr_t code) {
    if (!isCurrent()) return;
    switch (code) {
    case kResourceNothing:
    case kResourceDone:
        _setProgress(100, 100);
        setStatus("READ_SERVER_LIST");
        // The resources are final: the static tables are read over the next frames, a few
        // at a time, rather than all in the frame that first needs one.
        if (KTStatic::needsLoading()) schedule(engine::selector(&LoadScreen::loadTablesAhead));
        else onCheckPlatformStatus();
        break;
    case kResourceFailed:
    case kResourceNoCache: openAlert("restart", word("UPDATE_RESOURCES_FAILS"), true); break;
    default: break;
    }
}

void LoadScreen::loadTablesAhead(float) {
    if (isCurrent() && KTStatic::loadAhead(kTablesPerFrame, kTableTextPerFrame)) return;
    unschedule(engine::selector(&LoadScreen::loadTablesAhead));
    if (isCurrent()) onCheckPlatformStatus();
}

void LoadScreen::onCheckPlatformStatus() {
    TMPlatformImpl* platform = TMPlatform::shared();
    if (!platform->isLogined()) {
        platform->login(false);
        return;
    }
    setStatus("LOGIN_GAME");
    TMServerManager::shared()->startUpdate(this, &LoadScreen::onUpdateServerList);
}
