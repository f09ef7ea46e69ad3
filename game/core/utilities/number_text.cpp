/*
 * Builds number texts from std::to_chars, which ignores the locale. Both Fixed overloads round on
 * decimal digits in FixedText rather than on the binary value, while Shortest and ZeroPadded use
 * the converted text directly.
 */
#include "game/core/utilities/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>

namespace game::NumberText {

namespace {
// Rounds the shortest decimal text of the value, so that a number that reads as a half (1.15,
// stored as 1.1499999...) goes up like one that is exactly a half in binary (1.25).
template <class F>
std::string FixedText(F value, int decimals) {
    if (decimals < 0) decimals = 0;
    // Room for the largest double's 309 digits and the smallest one's 324 places.
    std::array<char, 400> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    // Infinity and not-a-number have no digits to round, so their text is returned as it is.
    if (!std::isfinite(value)) return text;

    std::string sign;
    // With the sign set aside, the carry works on digits alone and halves move away from zero:
    // -1.25 gives "-1.3".
    if (text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    auto places = static_cast<std::size_t>(decimals);
    bool roundUp = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');

    std::string digits = whole + fraction;
    // Carries from the last digit to the left until a digit other than 9 absorbs it. 9.96 with one
    // decimal becomes "99", then "00" with a carry left over, then "100", which reads "10.0".
    for (std::size_t i = digits.size(); roundUp && i-- > 0;) {
        roundUp = digits[i] == '9';
        digits[i] = roundUp ? '0' : static_cast<char>(digits[i] + 1);
    }
    if (roundUp) digits.insert(0, 1, '1');

    // Counted from the end, because a carry may have added a whole digit.
    std::size_t wholeDigits = digits.size() - places;
    std::string out = sign + digits.substr(0, wholeDigits);
    if (places > 0) out += "." + digits.substr(wholeDigits);
    return out;
}
}  // namespace

std::string Fixed(double value, int decimals) {
    return FixedText(value, decimals);
}
// Must not forward to the double overload: 1.15f widened is about 1.14999998 and would give "1.1"
// instead of "1.2".
std::string Fixed(float value, int decimals) {
    return FixedText(value, decimals);
}

std::string Shortest(float value) {
    std::array<char, 32> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string ZeroPadded(long long value, int digits) {
    std::array<char, 24> buffer{};
    // The unsigned subtraction also handles the lowest long long, whose negation doesn't fit in a
    // long long.
    unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    std::string text(buffer.data(), result.ptr);
    // The sign doesn't count towards the width: -5 with 2 digits gives "-05".
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace game::NumberText
