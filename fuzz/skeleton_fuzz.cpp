// A skeleton file as an actor loads it: every armature in it created and each movement
// played through a few updates.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Armature.h"
#include "fuzz/FuzzKit.h"

// Parses the input once to learn its armature names and movement counts, then registers each name
// with the shared manager against a written copy of the same text, creates the armature and steps
// its movements by index. Text that does not parse ends the run before anything is written or
// registered.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = kt::fuzz::setUpEngine();
    (void)ready;
    const std::string xml = kt::fuzz::text(data, size);
    std::vector<engine::ArmatureData> armatures;
    if (!engine::ArmatureDataManager::parseSkeleton(xml, armatures)) return 0;
    kt::fuzz::writeFile("fuzz_skeleton.xml", xml);
    auto* manager = engine::ArmatureDataManager::shared();
    for (size_t a = 0; a < armatures.size() && a < 8; ++a) {
        const std::string& name = armatures[a].name;
        manager->addArmatureFileInfo(name, "", "fuzz.png", "fuzz.plist", "fuzz_skeleton.xml");
        engine::RefPtr<engine::Armature> armature(engine::Armature::create(name));
        if (!armature) continue;
        engine::ArmatureAnimation* animation = armature->getAnimation();
        for (size_t m = 0; m < armatures[a].movements.size() && m < 8; ++m) {
            animation->playByIndex(m);
            for (int i = 0; i < 3; ++i) armature->update(0.4f);
        }
        animation->play("missing");
        armature->update(1.f);
    }
    // The manager outlives the input, so it is purged before the next one registers names of its
    // own.
    manager->purge();
    kt::fuzz::endInput();
    return 0;
}
