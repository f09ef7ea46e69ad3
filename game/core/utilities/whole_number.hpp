#pragma once
// Reads a text as a whole number the way designers and old save versions write one:
// optional surrounding white space and sign, then decimal digits, within 32 bits.
#include <optional>
#include <string_view>

namespace game {

std::optional<int> ParseWholeNumber(std::string_view text);

}  // namespace game
