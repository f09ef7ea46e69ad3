#include "game/core/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace game::NumberText {

namespace {
// True when value·10^decimals lies exactly halfway between two integers: value is an odd
// multiple of 2^-(decimals + 1) (the factor 5^decimals of 10^decimals is odd anyway).
bool IsExactHalf(double value, int decimals) {
    if (!std::isfinite(value) || value == 0.0) return false;
    int exponent = 0;
    double mantissa = std::frexp(value, &exponent);  // value = mantissa·2^exponent, 0.5 <= |mantissa| < 1
    auto bits = static_cast<long long>(std::ldexp(mantissa, std::numeric_limits<double>::digits));
    exponent -= std::numeric_limits<double>::digits;
    while ((bits & 1) == 0) {
        bits >>= 1;
        ++exponent;
    }
    return exponent == -(decimals + 1);
}
}  // namespace

std::string Fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    // The library rounds exact halves to even; stepping one unit away from zero sends them
    // the other way without touching any value that is not an exact half.
    if (IsExactHalf(value, decimals)) value = std::nextafter(value, value > 0 ? HUGE_VAL : -HUGE_VAL);
    std::string out(std::numeric_limits<double>::max_exponent10 + 8 + static_cast<std::size_t>(decimals),
                    '\0');
    auto result =
        std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(result.ptr - out.data()));
    return out;
}

std::string Shortest(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string ZeroPadded(long long value, int digits) {
    std::array<char, 24> buffer{};
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string text(buffer.data(), result.ptr);
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace game::NumberText
