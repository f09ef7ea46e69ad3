/*
 * Declares the colour helpers and defines the range average in place, since callers need a
 * template's body to instantiate it; it ends in the same detail::Divide as the others.
 */
#pragma once
// Colour helpers.
#include <ranges>
#include <span>

#include "engine/core/color.hpp"

namespace game::ColorExt {

// Bytes 235, 153, 52, 255.
engine::Color Orange();
engine::Color SetA(const engine::Color& color, float a);
engine::Color Average(const engine::Color& colorA, const engine::Color& colorB);
engine::Color Average(const engine::Color& colorA, const engine::Color& colorB,
                      std::span<const engine::Color> rest);

namespace detail {
engine::Color Divide(const engine::Color& sum, float count);
}

// No colours give not-a-number components.
template <std::ranges::input_range R>
requires std::same_as<std::ranges::range_value_t<R>, engine::Color> engine::Color Average(const R& colors) {
    engine::Color sum(0, 0, 0, 0);
    // Counted during the summing pass, because an input range need not know its size or allow a
    // second pass.
    float count = 0.0f;
    for (const engine::Color& c : colors) {
        sum = sum + c;
        count += 1.0f;
    }
    return detail::Divide(sum, count);
}

}  // namespace game::ColorExt
