/*
 * Works component by component, alpha included and without clamping: both averages sum their
 * inputs and leave the division to detail::Divide.
 */
#include "game/core/utilities/color_ext.hpp"

namespace game::ColorExt {

using engine::Color;

Color detail::Divide(const Color& sum, float count) {
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

Color Orange() {
    return Color::FromBytes(235, 153, 52, 255);
}

Color SetA(const Color& color, float a) {
    return {color.r, color.g, color.b, a};
}

Color Average(const Color& colorA, const Color& colorB) {
    return detail::Divide(colorA + colorB, 2.0f);
}

Color Average(const Color& colorA, const Color& colorB, std::span<const Color> rest) {
    Color sum = colorA + colorB;
    for (const Color& c : rest) sum = sum + c;
    // The 2 stands for colorA and colorB: with three colours in rest the sum is divided by 5.
    return detail::Divide(sum, static_cast<float>(rest.size() + 2));
}

}  // namespace game::ColorExt
