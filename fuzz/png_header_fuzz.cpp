// A picture file's first bytes, as the texture cache reads a PNG header for the picture's
// size: the header alone, then the file made into a texture. A size is read only from a
// whole header, and a texture's size is never zero or negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "fuzz/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string bytes = kt::fuzz::text(data, size);
    unsigned width = 0, height = 0;
    if (engine::Texture2D::readPngSize(std::string_view(bytes), width, height)) {
        if (size < 24 || width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) std::abort();
    }
    kt::fuzz::writeFile("fuzz.png", bytes);
    auto* cache = engine::TextureCache::shared();
    if (engine::Texture2D* t = cache->addImage("fuzz.png")) {
        const engine::Size s = t->getContentSize();
        if (!(s.width > 0) || !(s.height > 0)) std::abort();
    }
    cache->removeTextureForKey("fuzz.png");
    kt::fuzz::endInput();
    return 0;
}
