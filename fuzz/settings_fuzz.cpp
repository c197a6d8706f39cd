// The settings file as it is read at every start: every key through every typed read, then
// a write, which must first keep a damaged file beside.
#include <cstddef>
#include <cstdint>

#include "engine/UserDefault.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    kt::fuzz::removeFile("UserDefault.json.damaged");
    kt::fuzz::writeFile("UserDefault.json", kt::fuzz::text(data, size));
    auto* settings = engine::UserDefault::shared();
    settings->reload();
    // The keys the client reads, and whatever the file names.
    for (const char* key : {"curLocalization", "is_music_on", "is_notification_on", "LAST_SELECTED_SERVER", "volume"}) {
        settings->getBoolForKey(key);
        settings->getIntegerForKey(key, 1);
        settings->getFloatForKey(key);
        settings->getDoubleForKey(key);
        settings->getStringForKey(key);
    }
    settings->setIntegerForKey("curLocalization", 2);
    settings->flush();
    // The next input's file is written by hand: this one's write is done first.
    settings->waitForWrites();
    kt::fuzz::endInput();
    return 0;
}
