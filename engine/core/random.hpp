#pragma once
// The one process-wide random generator. Its state can be saved and restored so that
// seeded sequences (level generation) repeat exactly.
#include <cstdint>

#include "engine/core/math.hpp"

namespace engine {

class Random {
public:
    struct State {
        std::uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(int seed);
    static State state();
    static void SetState(const State& state);

    // Uniform in [0, 1], both ends included.
    static float value();
    // Float picks include both ends; integer picks exclude the upper bound (min when max <= min).
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    // Raw 32-bit output; every pick above draws from it.
    static std::uint32_t NextUInt();
};

}  // namespace engine
