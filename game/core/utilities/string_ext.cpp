/*
 * Formats numbers and times and cuts up text, leaving the digits themselves to NumberText.
 */
#include "game/core/utilities/string_ext.hpp"

#include <cmath>
#include <cstdlib>

#include "game/core/utilities/number_text.hpp"

namespace game::StringExt {

std::string ToStringSpaceThousands(int number) {
    std::string digits = NumberText::ZeroPadded(number, 1);
    // Steps over the minus sign, so that -123 does not become "- 123".
    std::size_t start = number < 0 ? 1 : 0;
    // Working from the right keeps the remaining positions valid after each insertion. The index
    // is signed because it drops below zero for short numbers.
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > static_cast<std::ptrdiff_t>(start);
         i -= 3) {
        digits.insert(static_cast<std::size_t>(i), 1, ' ');
    }
    return digits;
}

std::string ToTimer(float seconds) {
    double milliseconds = static_cast<double>(seconds) * 1000.0;
    // Nearest millisecond, halves away from zero; hours are dropped before anything can overflow.
    milliseconds = std::fmod(std::round(milliseconds), 3600000.0);
    // An infinite or NaN time ends up as NaN here, and converting that to an integer would be
    // undefined.
    if (std::isnan(milliseconds)) milliseconds = 0.0;
    auto total = static_cast<long long>(milliseconds);
    long long magnitude = std::llabs(total);
    std::string text =
        NumberText::ZeroPadded(magnitude / 1000, 2) + "." + NumberText::ZeroPadded(magnitude % 1000, 3);
    // The sign comes from the rounded total, so -0.0001 gives "00.000" without a minus.
    return total < 0 ? "-" + text : text;
}

std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace) {
    std::string result(text);
    std::size_t at = result.find(search);
    // An empty search matches at position 0, which puts the replacement in front of the text.
    if (at != std::string::npos) result.replace(at, search.size(), replace);
    return result;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t end = text.find(separator);
        parts.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return parts;
        text.remove_prefix(end + 1);
    }
}

}  // namespace game::StringExt
