/*
 * Float and integer pairs of bounds, with random picks, clamping, ordering, text and hashes.
 * Constructors keep the ends in the order given, and the other methods return new values and leave
 * the pair unchanged. Both types hash through one shared combiner. They differ on inverted pairs
 * and on clamping, so swapping one type for the other can change results.
 */
#include "game/core/utilities/value_ranges.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/math.hpp"
#include "engine/core/random.hpp"
#include "game/core/utilities/argument_errors.hpp"
#include "game/core/utilities/number_text.hpp"

namespace game {

namespace {
constexpr const char* NOT_TWO = "Length of array is not 2";

// h(min)·(-1521134295) + h(max) + 692483016, wrapping in 32 bits.
std::int32_t CombineHashes(std::uint32_t minHash, std::uint32_t maxHash) {
    // Unsigned arithmetic keeps the wrap well defined, where signed overflow would not be. The
    // order of the ends counts: (1, 2) and (2, 1) hash differently.
    std::uint32_t h = minHash * static_cast<std::uint32_t>(-1521134295) + maxHash + 692483016u;
    return static_cast<std::int32_t>(h);
}

// Equal floats (0 and -0 too) hash alike.
std::uint32_t FloatHash(float value) {
    return value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value);
}
}  // namespace

RangeF::RangeF(std::span<const float> array) {
    // Indexing a span is not bounds-checked, so the size test has to come before the reads.
    if (array.size() != 2) throw ArgumentOutOfRangeError("array", NOT_TWO);
    min = array[0];
    max = array[1];
}

float RangeF::GetRandom() const {
    return min == max ? min : engine::Random::Range(min, max);
}
RangeF RangeF::ValidateNormal() const {
    return min <= max ? *this : RangeF(max, min);
}
RangeF RangeF::Clamp(float lo, float hi) const {
    return {engine::math::Clamp(min, lo, hi), engine::math::Clamp(max, lo, hi)};
}
float RangeF::GetDistance() const {
    return std::fabs(max - min);
}
std::array<float, 2> RangeF::ToArray() const {
    return {min, max};
}
std::string RangeF::ToString() const {
    return "(" + NumberText::Shortest(min) + ", " + NumberText::Shortest(max) + ")";
}
bool RangeF::Equals(const RangeF& other) const {
    return min == other.min && max == other.max;
}
std::int32_t RangeF::GetHashCode() const {
    return CombineHashes(FloatHash(min), FloatHash(max));
}

RangeI::RangeI(std::span<const int> array) {
    if (array.size() != 2) throw ArgumentOutOfRangeError("array", NOT_TWO);
    min = array[0];
    max = array[1];
}

int RangeI::GetRandom() const {
    if (min == max) return min;
    // The upper end is included; at the top of the int range it cannot be, without overflow.
    int end = max == std::numeric_limits<int>::max() ? max : max + 1;
    return engine::Random::Range(min, end);
}
RangeI RangeI::ValidateNormal() const {
    // (5, 2) becomes (5, 5) here, while RangeF swaps the ends and gives (2, 5).
    return {min, std::max(min, max)};
}
RangeI RangeI::Clamp(int lo, int hi) const {
    // A range wholly outside the limits comes out inverted: (1, 3) clamped to 5 and 10 gives (5,
    // 3), where RangeF gives (5, 5).
    return {std::max(min, lo), std::min(max, hi)};
}
int RangeI::GetDistance() const {
    return static_cast<int>(std::llabs(static_cast<long long>(max) - static_cast<long long>(min)));
}
std::array<int, 2> RangeI::ToArray() const {
    return {min, max};
}
std::string RangeI::ToString() const {
    return "(" + std::to_string(min) + ", " + std::to_string(max) + ")";
}
std::int32_t RangeI::GetHashCode() const {
    return CombineHashes(static_cast<std::uint32_t>(min), static_cast<std::uint32_t>(max));
}

}  // namespace game
