#pragma once
// Sets the shared generator so that its next raw output is a chosen number, to test the
// exact boundaries of random picks.
#include <cstdint>

#include "engine/core/random.hpp"

namespace testing_support {

inline void ForceNextRaw(std::uint32_t raw) {
    // With s3 = 0 the next output is t ^ (t >> 8), t = s0 ^ (s0 << 11); invert both steps.
    std::uint32_t t = raw ^ (raw >> 8) ^ (raw >> 16) ^ (raw >> 24);
    std::uint32_t s0 = t ^ (t << 11) ^ (t << 22);
    engine::Random::SetState({s0, 1u, 2u, 0u});
}

// The raw output that makes Random::value() give raw / (2^23 - 1).
inline void ForceNextValue(std::uint32_t raw23) {
    ForceNextRaw(raw23 & 0x7FFFFFu);
}

}  // namespace testing_support
