#pragma once
// Authored minimum and maximum pairs with a uniform random pick from the shared generator.
// Nothing forces min <= max. RangeF has value arithmetic; RangeI has == and !=.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/reflect/fields.hpp"

namespace game {

struct RangeF {
    float min = 0.0f;
    float max = 0.0f;

    constexpr RangeF() = default;
    constexpr RangeF(float minValue, float maxValue) : min(minValue), max(maxValue) {}
    constexpr explicit RangeF(float uniformValue) : min(uniformValue), max(uniformValue) {}
    // Exactly two elements: min, then max.
    explicit RangeF(std::span<const float> array);

    // min when the ends are equal (nothing drawn); otherwise uniform in [min, max].
    float GetRandom() const;
    // The ends in ascending order.
    RangeF ValidateNormal() const;
    // Each end clamped to [lo, hi].
    RangeF Clamp(float lo, float hi) const;
    float GetDistance() const;
    std::array<float, 2> ToArray() const;
    std::string ToString() const;
    bool Equals(const RangeF& other) const;
    std::int32_t GetHashCode() const;

    void Describe(engine::Fields& f) {
        f("min", min);
        f("max", max);
    }

    friend RangeF operator*(const RangeF& r, float f) { return {r.min * f, r.max * f}; }
    friend RangeF operator*(float f, const RangeF& r) { return r * f; }
    friend RangeF operator+(const RangeF& r, float f) { return {r.min + f, r.max + f}; }
    friend RangeF operator+(float f, const RangeF& r) { return r + f; }
    friend RangeF operator-(const RangeF& r, float f) { return {r.min - f, r.max - f}; }
};

struct RangeI {
    int min = 0;
    int max = 0;

    static const RangeI Zero;

    constexpr RangeI() = default;
    constexpr RangeI(int minValue, int maxValue) : min(minValue), max(maxValue) {}
    constexpr explicit RangeI(int uniformValue) : min(uniformValue), max(uniformValue) {}
    explicit RangeI(std::span<const int> array);

    // min when the ends are equal (nothing drawn); otherwise uniform from min to max, both included.
    int GetRandom() const;
    // min stays; max is raised to min when it lies below.
    RangeI ValidateNormal() const;
    // Only min is raised to lo and only max lowered to hi.
    RangeI Clamp(int lo, int hi) const;
    int GetDistance() const;
    std::array<int, 2> ToArray() const;
    std::string ToString() const;
    bool Equals(const RangeI& other) const { return *this == other; }
    std::int32_t GetHashCode() const;

    void Describe(engine::Fields& f) {
        f("min", min);
        f("max", max);
    }

    bool operator==(const RangeI&) const = default;
};

inline constexpr RangeI RangeI::Zero{0, 0};

}  // namespace game
