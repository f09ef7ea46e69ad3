#pragma once
// Number texts that read the same whatever the C locale says: '.' as the decimal point,
// plain ASCII digits, no grouping.
#include <string>

namespace game::NumberText {

// Fixed-point with `decimals` digits after the point (at least 0). The value is read as its
// shortest decimal text, and a half in that text is rounded away from zero: 1.15 and 1.25
// with 1 decimal give "1.2" and "1.3".
std::string Fixed(double value, int decimals);
std::string Fixed(float value, int decimals);
// The shortest text that reads back as the same float ("0.5", "40", "1e+20").
std::string Shortest(float value);
// An integer padded with leading zeros to at least `digits` digits, the sign in front.
std::string ZeroPadded(long long value, int digits);

}  // namespace game::NumberText
