#include "engine/core/random.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/static_resets.hpp"

namespace engine {

namespace {
// Same spreading as InitState, from a fixed seed, so a run without a seed is repeatable too.
Random::State StartState() {
    Random::State s{};
    std::uint32_t x = 0;
    s.s0 = x = 1812433253u * (x ^ (x >> 30)) + 1;
    s.s1 = x = 1812433253u * (x ^ (x >> 30)) + 1;
    s.s2 = x = 1812433253u * (x ^ (x >> 30)) + 1;
    s.s3 = 1812433253u * (x ^ (x >> 30)) + 1;
    return s;
}

Random::State& Current() {
    static Random::State state = StartState();
    return state;
}

// Back to the start state, so that a test drawing without a seed sees the same numbers
// whatever ran before it.
[[maybe_unused]] const bool RANDOM_RESET_REGISTERED =
    StaticResets::Add("Random", [] { Current() = StartState(); });
}  // namespace

void Random::InitState(int seed) {
    State s{};
    std::uint32_t x = static_cast<std::uint32_t>(seed);
    s.s0 = x;
    s.s1 = x = 1812433253u * (x ^ (x >> 30)) + 1;
    s.s2 = x = 1812433253u * (x ^ (x >> 30)) + 1;
    s.s3 = 1812433253u * (x ^ (x >> 30)) + 1;
    Current() = s;
}

Random::State Random::state() {
    return Current();
}
void Random::SetState(const State& state) {
    Current() = state;
}

std::uint32_t Random::NextUInt() {
    // xorshift128
    State& s = Current();
    std::uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps so that both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) {
    float t = value();
    // The ends come out exactly; rounding in between never steps past them.
    if (t >= 1.0f) return max;
    float v = min + (max - min) * t;
    return min <= max ? math::Clamp(v, min, max) : math::Clamp(v, max, min);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + NextUInt() % span);
}

Vector3 Random::onUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float a = Range(0.0f, 2.0f * math::PI);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(a), r * std::sin(a), z);
}

Vector3 Random::insideUnitSphere() {
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * math::PI);
    float r = std::sqrt(value());
    return Vector2(r * std::cos(a), r * std::sin(a));
}

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = Range(0.0f, 2.0f * math::PI), u3 = Range(0.0f, 2.0f * math::PI);
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return math::Normalize(
        Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace engine
