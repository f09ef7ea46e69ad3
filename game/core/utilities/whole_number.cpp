/*
 * Strict text-to-int parsing that reports blank, malformed or out-of-range input as an empty
 * optional.
 */
#include "game/core/utilities/whole_number.hpp"

#include <charconv>

namespace game {

std::optional<int> ParseWholeNumber(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(WHITE_SPACE);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits must reach the end of the trimmed text: "12a" stops early and is rejected, as is
    // 2147483648, which overflows int.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace game
