/*
 * Converts colours between float, byte and HSV forms and evaluates gradients. One key lookup
 * serves both gradient tracks, with a getter picking out the colour or the alpha.
 */
#include "engine/core/color.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

namespace {
// Clamping comes first so that the result fits a byte; rounding is to nearest, so 0.5 becomes
// 127.5 and then 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); }

// Takes the keys by value, so sorting leaves the gradient's own lists in their authored order.
template <class Key, class Value, class Get>
Value EvaluateKeys(std::vector<Key> keys, float time, Gradient::Mode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (time <= keys.front().time) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            // Fixed takes the key that ends the interval: with keys at 0 and 1, time 0.3 gives the
            // key at 1.
            if (mode == Gradient::Mode::Fixed) return get(keys[i]);
            float span = keys[i].time - keys[i - 1].time;
            float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * t;
        }
    }
    // Reached by a NaN time, for which every comparison above is false.
    return get(keys.back());
}
}  // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

Color Color::LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
Color Color::Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, math::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v) {
    // Wraps the hue into one turn, so 1.25 becomes 0.25 and -0.25 becomes 0.75.
    h = h - std::floor(h);
    float c = v * s;
    float hp = h * 6.0f;
    // The second largest channel, rising and falling across the sixths of the hue circle. Hue 0.25
    // at full saturation and value gives hp = 1.5 and x = 0.5, hence (0.5, 1, 0).
    float x = c * (1.0f - std::fabs(std::fmod(hp, 2.0f) - 1.0f));
    float r = 0, g = 0, b = 0;
    if (hp < 1) { r = c; g = x; }
    else if (hp < 2) { r = x; g = c; }
    else if (hp < 3) { g = c; b = x; }
    else if (hp < 4) { g = x; b = c; }
    else if (hp < 5) { r = x; b = c; }
    else { r = c; b = x; }
    float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
    float maxc = std::max({c.r, c.g, c.b}), minc = std::min({c.r, c.g, c.b});
    float d = maxc - minc;
    v = maxc;
    s = maxc > 0.0f ? d / maxc : 0.0f;
    // A grey has no hue; returning here also avoids dividing by zero below.
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (maxc == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (maxc == c.g) h = (c.b - c.r) / d + 2.0f;
    else h = (c.r - c.g) / d + 4.0f;
    h /= 6.0f;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, which wraps to about
    // 0.917.
    if (h < 0.0f) h += 1.0f;
}

std::uint8_t Color::byteR() const { return ToByte(r); }
std::uint8_t Color::byteG() const { return ToByte(g); }
std::uint8_t Color::byteB() const { return ToByte(b); }
std::uint8_t Color::byteA() const { return ToByte(a); }

Color Gradient::Evaluate(float time) const {
    Color rgb = EvaluateKeys(colorKeys, time, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    float alpha = EvaluateKeys(alphaKeys, time, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

}  // namespace engine
