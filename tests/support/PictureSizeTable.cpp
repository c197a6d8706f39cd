/*
 * Fills the engine's shared picture-size table from a list, single calls or a fixture file, and
 * empties it on destruction.
 */
#include "tests/support/PictureSizeTable.h"

#include "engine/PictureSizes.h"
#include "tests/support/EngineTest.h"

namespace kt::test {

ScopedPictureSizes::ScopedPictureSizes(std::initializer_list<std::pair<std::string, engine::Size>> sizes) {
    for (const auto& [name, size] : sizes) set(name, size);
}

ScopedPictureSizes::~ScopedPictureSizes() {
    // The table is shared, so this also drops sizes set outside this object; two overlapping
    // scopes would lose their entries together.
    engine::PictureSizes::shared()->clear();
    engine::PictureSizes::shared()->forgetMissing();
}

void ScopedPictureSizes::set(const std::string& name, engine::Size size) {
    engine::PictureSizes::shared()->set(name, size);
}

bool ScopedPictureSizes::loadFixture(const std::string& relativePath) {
    return engine::PictureSizes::shared()->loadFile(fixturePath(relativePath));
}

}  // namespace kt::test
