/*
 * Converts between JSON numbers and the integer and float fields of the saves, returning no value
 * where a plain cast would wrap or overflow. JsonToInteger picks its range check by the form the
 * number was parsed into, and JsonToInt reuses it with the limits of int. FloatToJson covers the
 * writing direction.
 */
#include "game/core/save/json_numbers.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace game {

std::optional<long long> JsonToInteger(const nlohmann::json& value, long long min, long long max) {
    // Tested first because is_number_integer is also true for unsigned values, and one above 2^63
    // - 1 would turn negative when read as int64.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (max < 0 || v > static_cast<std::uint64_t>(max)) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < min || v > max) return std::nullopt;
        return static_cast<long long>(v);
    }
    if (value.is_number_float()) {
        // Below max + 1 rather than up to max: a 64-bit max is no exact double, and an
        // integral value below 2^63 is one that fits.
        double v = std::trunc(value.get<double>());
        // With the int limits, 2147483647.9 truncates to 2147483647 and passes, while 2147483648.0
        // is refused.
        if (!std::isfinite(v) || v < static_cast<double>(min) || v >= static_cast<double>(max) + 1.0) {
            return std::nullopt;
        }
        return static_cast<long long>(v);
    }
    return std::nullopt;
}

std::optional<int> JsonToInt(const nlohmann::json& value) {
    std::optional<long long> v =
        JsonToInteger(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<float> JsonToFloat(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    // Checked before the cast, since converting a double beyond the float range is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(v);
}

nlohmann::json FloatToJson(float value) {
    // The library dumps a non-finite number as null, which the reader then treats as a wrong type.
    if (!std::isfinite(value)) return value;
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof(text), value);
    if (error != std::errc()) return value;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

}  // namespace game
