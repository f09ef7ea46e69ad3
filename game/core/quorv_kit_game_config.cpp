#include "game/core/quorv_kit_game_config.hpp"

#include "engine/core/log.hpp"
#include "game/core/json_numbers.hpp"

namespace game {

namespace {
bool Read(const nlohmann::json& value, int& out) {
    std::optional<int> v = JsonToInt(value);
    if (v) out = *v;
    return v.has_value();
}

bool Read(const nlohmann::json& value, float& out) {
    std::optional<float> v = JsonToFloat(value);
    if (v) out = *v;
    return v.has_value();
}

bool Read(const nlohmann::json& value, std::string& out) {
    if (value.is_null()) return false;
    out = value.is_string() ? value.get<std::string>() : value.dump();
    return true;
}
}  // namespace

void QuorvKitGameConfig::Apply(const nlohmann::json& values) {
    if (!values.is_object()) {
        engine::Log::Warning("Remote configuration values are not a JSON object; keeping the defaults");
        return;
    }
    Describe(*this, [&](const char* name, auto& member) {
        auto it = values.find(name);
        if (it == values.end()) return;
        if (!Read(*it, member)) {
            engine::Log::Warning(engine::Log::Format(
                "Remote configuration key {0} has a value of the wrong type; keeping {1}", name, member));
        }
    });
}

namespace {
QuorvKitGameConfig& Live() {
    static QuorvKitGameConfig config;
    return config;
}
}  // namespace

const QuorvKitGameConfig& GameConfig() {
    return Live();
}

void SetGameConfigValues(const nlohmann::json& values) {
    QuorvKitGameConfig config;
    config.Apply(values);
    Live() = config;
}

void ResetGameConfig() {
    Live() = QuorvKitGameConfig{};
}

}  // namespace game
