// A picture-size file ({"name": [width, height], ...}), then the sizes looked up and the
// pictures it names made into textures, as a screen does for pictures not on disk.
#include <cstddef>
#include <cstdint>

#include "engine/PictureSizes.h"
#include "engine/TextureCache.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string path = kt::fuzz::writeFile("sizes.json", kt::fuzz::text(data, size));
    auto* sizes = engine::PictureSizes::shared();
    auto* textures = engine::TextureCache::shared();
    sizes->clear();
    if (sizes->loadFile(path)) {
        for (const char* name : {"a.png", "", "bg.png"}) {
            sizes->find(name);
            if (engine::Texture2D* t = textures->addImage(name)) t->getContentSize();
        }
    }
    textures->removeAllTextures();
    sizes->clear();
    kt::fuzz::endInput();
    return 0;
}
