// The tutorial's step table ("static/tut.json") as a hot update could ship it: every step
// read into its item, every step asked for, then a run through the steps from one of them
// as the tutorial layer shows them. A step of any shape is an item with its defaults;
// nothing outside the table is ever handed out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Classes/UI/Shell/GameLayer.h"
#include "Classes/UI/Shell/TutorialItem.h"
#include "Classes/UI/Shell/TutorialManager.h"
#include "engine/JsonParse.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    Json::Value table;
    engine::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), table);
    TutorialManager* tutorial = TutorialManager::shared();
    tutorial->_setupTutItems(table);
    const size_t count = tutorial->itemCount();
    if (count != (table.isArray() ? table.size() : 0u)) std::abort();
    for (int step = -1; step <= static_cast<int>(count); ++step) {
        TutorialItem* item = tutorial->itemAt(step);
        if ((item != nullptr) != (step >= 0 && static_cast<size_t>(step) < count)) std::abort();
    }
    if (count > 0) {
        tutorial->start(static_cast<int>(size % count));
        for (size_t i = 0; i <= count && i < 16 && tutorial->isRunning(); ++i) tutorial->currentStateDone();
        tutorial->setTutEnd();
    }
    // One input's layers and dialogs must not pile up into the next.
    tutorial->setTutLayer(nullptr);
    GameLayer::instance()->removeAllChildren();
    kt::fuzz::endInput();
    return 0;
}
