/*
 * Runs one global 64-bit xorshift generator, so each draw advances the same state and an equal
 * seed replays an equal sequence.
 */
#include "engine/Random.h"

namespace engine {

namespace {
uint64_t gState = 0x853c49e6748fea9bULL;
}

// Zero is replaced because xorshift can never leave an all-zero state.
void Random::seed(uint64_t s) { gState = s ? s : 0x853c49e6748fea9bULL; }

uint32_t Random::next32() {
    // xorshift64*
    gState ^= gState >> 12;
    gState ^= gState << 25;
    gState ^= gState >> 27;
    return static_cast<uint32_t>((gState * 2685821657736338717ULL) >> 32);
}

uint32_t Random::below(uint32_t n) { return n == 0 ? 0 : next32() % n; }

double Random::unit() { return next32() / 4294967296.0; }

}  // namespace engine
