// A language file, then its texts looked up and filled as the screens fill them (a text
// from a file is never a printf format).
#include <json/json.h>

#include <cstddef>
#include <cstdint>

#include "engine/JsonParse.h"
#include "framework/MLocalizationManager.h"
#include "framework/TMUtils.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string bytes = kt::fuzz::text(data, size);
    kt::fuzz::writeFile("lang/xx/lang.json", bytes);
    MLocalizationManager* texts = MLocalizationManager::sharedInstance();
    if (texts->loadFile("lang/xx/lang.json")) {
        Json::Value root;
        engine::parseJson(bytes, root);
        for (const std::string& key : root.isObject() ? root.getMemberNames() : std::vector<std::string>{}) {
            const std::string text = (*texts)[key];
            TMSafeFormat(text, {42, "name", 2.5, -7});
            TMSafeFormat(text, {});
        }
    }
    kt::fuzz::endInput();
    return 0;
}
