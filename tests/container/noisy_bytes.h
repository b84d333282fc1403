// Pseudo-random bytes for the engine tests: incompressible enough that a
// compressed stream spans many chunks, and the same on every run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tests/fixtures/fixtures.h"

inline fixtures::Bytes NoisyBytes(size_t size, uint32_t seed = 7) {
    fixtures::Bytes out(size);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(seed >> 24);
    }
    return out;
}
