// Picture sizes for names a test never loads from a file (see engine/PictureSizes.h).
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "engine/Types.h"

namespace kt::test {

// Sets sizes (in points) for the test; the whole table is cleared when it goes.
class ScopedPictureSizes {
public:
    ScopedPictureSizes(std::initializer_list<std::pair<std::string, engine::Size>> sizes = {});
    ~ScopedPictureSizes();
    ScopedPictureSizes(const ScopedPictureSizes&) = delete;
    ScopedPictureSizes& operator=(const ScopedPictureSizes&) = delete;

    void set(const std::string& name, engine::Size size);
    // A JSON table under tests/fixtures ({"name.png": [w, h], ...}).
    bool loadFixture(const std::string& relativePath);
};

}  // namespace kt::test
