// The online configuration as it comes from the network: parsed by the root layer, then
// every reader of it (the static-data folder per language, the language switch's label,
// the platform's texts).
#include <climits>
#include <cstddef>
#include <cstdint>

#include "Classes/UI/Login/KTPlatformGame.h"
#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/data/KTReadFile.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    GameLayer* root = GameLayer::instance();
    KTReadFile* files = KTReadFile::shared();
    root->loadOnLineConfigs(kt::fuzz::text(data, size));
    for (int language : {INT_MIN, -1, 0, 1, 2, 3, 7, INT_MAX}) {
        KTReadFile::folderFor(files->getOnlineConfig(), language);
        files->setLanguageNumber(language);
        files->pathFor("static/item.json");
        root->setCurLocalization(language);
    }
    files->useSavedLanguageNumber();
    static KTPlatformGame platform;
    platform.onlineConfigText("version");
    // The language switch asks with an alert; one input's must not pile up into the next.
    root->removeAllChildren();
    kt::fuzz::endInput();
    return 0;
}
