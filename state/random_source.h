// The program's one random source: a 32-bit linear congruential generator, seedable, so the same
// seed and the same calls give the same tasks.
#pragma once

#include <cstdint>

namespace kubolux {

struct RandomSource {
    std::uint32_t state = 0;

    void seed(std::uint32_t value) { state = value; }
    // A whole number from 0 to 32767.
    int draw() {
        state = state * 22695477u + 1u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
    // One draw reduced modulo n, 0 to n - 1; a count below 1 is taken as 1 (gives 0).
    int r(int n) { return n < 1 ? (draw(), 0) : draw() % n; }
};

} // namespace kubolux
