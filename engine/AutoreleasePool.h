// What the autorelease pool keeps between frames, for checks and benches.
#pragma once

#include <cstddef>

namespace engine {

// How many objects the next frame can autorelease before the pool grows.
size_t autoreleaseRoomKept();

}  // namespace engine
