#pragma once
// Numbers in the save files: a file of any version may write a number in any JSON form
// (5, 5.0, 5e0), so any JSON number is taken when it fits the field.
#include <optional>

#include <nlohmann/json.hpp>

namespace game {

// A whole-number field of the range: a number within it; a fraction is dropped (towards zero).
std::optional<long long> JsonToInteger(const nlohmann::json& value, long long min, long long max);
// An int field: a number within 32 bits; a fraction is dropped (towards zero).
std::optional<int> JsonToInt(const nlohmann::json& value);
// A float field: a number within the float range.
std::optional<float> JsonToFloat(const nlohmann::json& value);
// A float as JSON, with the shortest decimal text that reads back as the same float,
// so 0.7f is written as 0.7 rather than 0.699999988079071.
nlohmann::json FloatToJson(float value);

}  // namespace game
