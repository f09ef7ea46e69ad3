/*
 * Holds a colour as four floats with channel-by-channel arithmetic, and a gradient as two
 * independent key lists. The arithmetic does not clamp, so sums and products may leave 0..1 until
 * the byte accessors bring them back into range. Gradient blending is built on the colour's +, -
 * and scalar * operators.
 */
#pragma once
// Colours are float RGBA; byte colours convert at /255. Gradients blend colour and alpha
// keys separately, as authored.
#include <cstdint>
#include <vector>

namespace engine {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    static Color Lerp(const Color& x, const Color& y, float t);  // t clamped
    static Color LerpUnclamped(const Color& x, const Color& y, float t);
    // Hue, saturation, value all in 0..1.
    static Color HSVToRGB(float h, float s, float v);
    // Alpha is not reported. A grey gives hue 0, and black gives saturation 0 as well.
    static void RGBToHSV(const Color& c, float& h, float& s, float& v);
    // The weights add up to 1, so white gives 1 and pure green 0.587; alpha does not count.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    std::uint8_t byteR() const;
    std::uint8_t byteG() const;
    std::uint8_t byteB() const;
    std::uint8_t byteA() const;

    // Scales alpha too: an opaque colour times 0.5 is also half transparent.
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Not the pure (1, 1, 0): green is 235/255 and blue 4/255.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// The colour's own alpha is ignored by Gradient::Evaluate, which takes alpha from the alpha keys.
struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    // Blend interpolates between neighbouring keys; Fixed steps from one key's value to the next.
    enum class Mode { Blend = 0, Fixed = 1 };
    // Together with the default alpha keys this makes a new gradient opaque white at every time.
    std::vector<GradientColorKey> colorKeys{{Color::white(), 0.0f}, {Color::white(), 1.0f}};
    std::vector<GradientAlphaKey> alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}};
    Mode mode = Mode::Blend;

    // Keys are taken in time order; outside the keys the nearest key holds.
    Color Evaluate(float time) const;
};

}  // namespace engine
