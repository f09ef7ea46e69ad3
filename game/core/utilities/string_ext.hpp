#pragma once
// Text helpers; digits and separators do not depend on the locale.
#include <string>
#include <string_view>
#include <vector>

namespace game::StringExt {

// Digits grouped in threes by a blank: "1 234 567", "-1 234".
std::string ToStringSpaceThousands(int number);
// Seconds within the hour and milliseconds, "ss.mmm" (whole hours are dropped): 65.25 gives
// "65.250". A negative time carries one "-" in front.
std::string ToTimer(float seconds);
// Only the first occurrence of search is replaced.
std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace);
// The parts between separators, empty ones included: "a;;b;" gives "a", "", "b", "". The
// parts view the text.
std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace game::StringExt
