// One seedable random source for everything that the game randomises on screen.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void seed(uint64_t s);
    static uint32_t next32();
    // Uniform in [0, n); 0 when n is 0.
    static uint32_t below(uint32_t n);
    // Uniform in [0, 1).
    static double unit();
};

}  // namespace engine
