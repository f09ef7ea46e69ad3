#pragma once
// The JSON form of the save records, walked through each record's Describe: an object
// whose keys are the field names in declaration order. Reading overwrites only the
// fields the text holds; a field whose value has the wrong type keeps its value and is
// logged, so one bad field never costs the rest of the player's data.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "game/core/save/json_numbers.hpp"
#include "game/core/save/mission_difficulty_tier.hpp"
#include "game/core/save/user_panel_offer_data.hpp"

namespace game::save_json {

template <class T>
concept Record = std::is_class_v<T> && requires(T& record) {
    T::Describe(record, [](const char*, auto&) {});
};

template <Record T>
nlohmann::ordered_json Write(const T& record);

inline nlohmann::ordered_json WriteValue(int value) {
    return value;
}
inline nlohmann::ordered_json WriteValue(bool value) {
    return value;
}
inline nlohmann::ordered_json WriteValue(float value) {
    return FloatToJson(value);
}
inline nlohmann::ordered_json WriteValue(const std::string& value) {
    return value;
}
inline nlohmann::ordered_json WriteValue(MissionDifficultyTier value) {
    return static_cast<int>(value);
}
inline nlohmann::ordered_json WriteValue(const std::optional<UserPanelOfferData>& value) {
    return Write(value.value_or(UserPanelOfferData{}));
}
template <Record T>
nlohmann::ordered_json WriteValue(const T& value) {
    return Write(value);
}
template <class T>
nlohmann::ordered_json WriteValue(const std::vector<T>& values) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const T& value : values) array.push_back(WriteValue(value));
    return array;
}

template <Record T>
nlohmann::ordered_json Write(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    T::Describe(record, [&](const char* name, const auto& value) { object[name] = WriteValue(value); });
    return object;
}

// Reads values into fields; `file` and `path` name the place in warnings.
class Reader {
  public:
    Reader(std::string file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}

    template <Record T>
    void ReadFields(const nlohmann::json& object, T& record) const {
        T::Describe(record, [&](const char* name, auto& field) {
            auto it = object.find(name);
            if (it == object.end()) return;
            Reader inner(file_, path_.empty() ? std::string(name) : path_ + "." + name);
            if (!inner.Read(*it, field)) inner.WarnWrongType();
        });
    }

  private:
    bool Read(const nlohmann::json& value, int& out) const { return Take(JsonToInt(value), out); }
    bool Read(const nlohmann::json& value, float& out) const { return Take(JsonToFloat(value), out); }
    bool Read(const nlohmann::json& value, bool& out) const {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    }
    bool Read(const nlohmann::json& value, std::string& out) const {
        if (!value.is_string()) return false;
        out = value.get<std::string>();
        return true;
    }
    bool Read(const nlohmann::json& value, MissionDifficultyTier& out) const {
        std::optional<int> tier = JsonToInt(value);
        if (tier) out = static_cast<MissionDifficultyTier>(*tier);
        return tier.has_value();
    }
    // No offer is written as an offer with empty texts, and read back as none.
    bool Read(const nlohmann::json& value, std::optional<UserPanelOfferData>& out) const {
        if (!value.is_object()) return false;
        UserPanelOfferData offer;
        ReadFields(value, offer);
        if (offer.i.empty() && offer.p.empty()) {
            out.reset();
        } else {
            out = std::move(offer);
        }
        return true;
    }
    template <Record T>
    bool Read(const nlohmann::json& value, T& out) const {
        if (!value.is_object()) return false;
        ReadFields(value, out);
        return true;
    }
    // A list with an element of the wrong type is wrong as a whole: dropping the element
    // would shift the positions of those after it.
    template <class T>
    bool Read(const nlohmann::json& value, std::vector<T>& out) const {
        if (!value.is_array()) return false;
        std::vector<T> values;
        values.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            Reader element(file_, path_ + "[" + std::to_string(i) + "]");
            T item{};
            if (!element.Read(value[i], item)) return false;
            values.push_back(std::move(item));
        }
        out = std::move(values);
        return true;
    }

    template <class T>
    static bool Take(const std::optional<T>& value, T& out) {
        if (value) out = *value;
        return value.has_value();
    }

    void WarnWrongType() const {
        engine::Log::Warning(engine::Log::Format(
            "The save file in {0} has a value of the wrong type for {1}; keeping its default", file_, path_));
    }

    std::string file_;
    std::string path_;
};

}  // namespace game::save_json

namespace game::save_json {

// Reads a whole file's text into `record`, which holds the construction defaults. False,
// with the reason, when the text is not JSON or holds no object.
template <Record T>
bool Parse(const std::string& text, T& record, const std::string& file, const char* recordName,
           std::string* error) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    if (!parsed.is_object()) {
        if (error) *error = std::string("Unable to read ") + recordName + " json";
        return false;
    }
    Reader(file, "").ReadFields(parsed, record);
    return true;
}

}  // namespace game::save_json
