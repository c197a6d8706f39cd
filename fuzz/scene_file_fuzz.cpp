// A scene file as the screens load them: the node tree built, members and selectors
// resolved against an owner that takes nothing.
#include <cstddef>
#include <cstdint>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/SceneFileReader.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    engine::SceneFileReader* reader = engine::SceneFileReader::create();
    engine::RefPtr<engine::Node> root(
        reader->readNodeGraphFromText(kt::fuzz::text(data, size), nullptr, engine::Size(320, 568), "fuzz"));
    if (root) root->dump();
    root = nullptr;
    kt::fuzz::endInput();
    return 0;
}
