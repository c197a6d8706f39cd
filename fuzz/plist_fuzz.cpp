// A property list as the sprite-sheet cache and the particle emitter read one: the first
// byte says which (even: sprite sheet, odd: particles); the rest is the file.
#include <cstddef>
#include <cstdint>

#include "engine/ParticleSystem.h"
#include "engine/PropertyList.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "fuzz/FuzzKit.h"

namespace {

// Every value through every read.
void readAll(const engine::PlistValue& v, int depth) {
    if (depth > 100) return;
    v.asString();
    v.asDouble();
    v.asFloat();
    v.asInt();
    v.asInteger();
    v.asBool();
    v.dataBytes();
    for (const auto& [key, child] : v.entries()) readAll(child, depth + 1);
    for (const auto& child : v.items()) readAll(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const bool particles = kt::fuzz::takeByte(data, size) & 1;
    const std::string bytes = kt::fuzz::text(data, size);
    if (particles) {
        kt::fuzz::writeFile("fuzz.plist", bytes);
        engine::RefPtr<engine::ParticleSystem> emitter(engine::ParticleSystem::create("fuzz.plist"));
        for (int i = 0; i < 4; ++i) emitter->update(0.5f);
        emitter->describe();
    } else {
        auto* cache = engine::SpriteFrameCache::shared();
        if (auto sheet = engine::PropertyList::parse(bytes)) {
            readAll(*sheet, 0);
            if (cache->addSpriteFramesWithContents(*sheet, "fuzz.plist", "fuzz.png")) {
                int made = 0;
                for (const auto& [name, frame] : sheet->get("frames").entries()) {
                    cache->findSpriteFrame(name);
                    if (made++ >= 8) continue;
                    // As a screen shows a frame: a sprite of it, its size and its corners.
                    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrameName(name));
                    if (sprite) sprite->describe();
                }
            }
        }
        cache->removeSpriteFramesFromFile("fuzz.plist");
    }
    kt::fuzz::endInput();
    return 0;
}
