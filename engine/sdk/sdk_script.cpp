#include "engine/sdk/sdk_script.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/core/json_text.hpp"
#include "engine/platform/files.hpp"

namespace engine {

namespace {
using nlohmann::json;

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double Seconds(const json& v, const std::string& name) {
    // Infinity or NaN would never end a wait; only a value built in code can hold them.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0)
        throw ScriptError(name + " must be a number of seconds, 0 or more");
    return v.get<double>();
}

bool Flag(const json& v, const std::string& name) {
    if (!v.is_boolean()) throw ScriptError(name + " must be true or false");
    return v.get<bool>();
}

RewardedOutcome Outcome(const json& v, const std::string& name) {
    if (v == "rewarded") return RewardedOutcome::Rewarded;
    if (v == "failed") return RewardedOutcome::Failed;
    throw ScriptError(name + " must be \"rewarded\" or \"failed\"");
}

const json& List(const json& v, const std::string& name) {
    if (!v.is_array()) throw ScriptError(name + " must be a list");
    return v;
}

SdkScript::AvailabilityStep Step(const json& v, const std::string& name) {
    if (!v.is_object()) throw ScriptError(name + " must be an object");
    SdkScript::AvailabilityStep step;
    for (const auto& [key, value] : v.items()) {
        std::string field = name + "." + key;
        if (key == "at") {
            step.at = Seconds(value, field);
        } else if (key == "available") {
            step.available = Flag(value, field);
        } else if (key == "placement") {
            if (!value.is_string()) throw ScriptError(field + " must be a text");
            step.placement = value.get<std::string>();
        } else {
            throw ScriptError("unknown key " + field);
        }
    }
    if (!v.contains("available")) throw ScriptError(name + " needs \"available\"");
    return step;
}
}  // namespace

std::optional<SdkScript> SdkScript::FromJson(const json& j, std::string* error) {
    try {
        if (!j.is_object()) throw ScriptError("the script must be a JSON object");
        SdkScript s;
        for (const auto& [key, value] : j.items()) {
            if (key == "initializationDelay") {
                s.initializationDelay = Seconds(value, key);
            } else if (key == "adDuration") {
                s.adDuration = Seconds(value, key);
            } else if (key == "interstitials") {
                std::size_t i = 0;
                for (const json& v : List(value, key))
                    s.interstitials.push_back(Flag(v, key + "[" + std::to_string(i++) + "]"));
            } else if (key == "interstitialDefault") {
                s.interstitialDefault = Flag(value, key);
            } else if (key == "rewarded") {
                std::size_t i = 0;
                for (const json& v : List(value, key))
                    s.rewarded.push_back(Outcome(v, key + "[" + std::to_string(i++) + "]"));
            } else if (key == "rewardedDefault") {
                s.rewardedDefault = Outcome(value, key);
            } else if (key == "rewardedAvailability") {
                std::size_t i = 0;
                for (const json& v : List(value, key)) {
                    s.rewardedAvailability.push_back(Step(v, key + "[" + std::to_string(i++) + "]"));
                }
            } else if (key == "gdprApplicable") {
                if (!value.is_null()) s.gdprApplicable = Flag(value, key);
            } else {
                throw ScriptError("unknown key " + key);
            }
        }
        return s;
    } catch (const ScriptError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<SdkScript> SdkScript::FromText(std::string_view text, std::string* error) {
    json j;
    std::string why;
    if (!ParseJsonText(text, j, why)) {
        if (error) *error = why;
        return std::nullopt;
    }
    return FromJson(j, error);
}

std::optional<SdkScript> SdkScript::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::optional<std::string> text = platform::ReadAllText(path, error);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<SdkScript> script = FromText(*text, &why);
    if (!script && error) *error = path.string() + ": " + why;
    return script;
}

bool SdkScript::RewardedAvailableAt(const std::string& placement, double time) const {
    // The latest step that has begun and concerns this placement; steps in file order on ties.
    const AvailabilityStep* current = nullptr;
    for (const AvailabilityStep& step : rewardedAvailability) {
        if (step.at > time || (!step.placement.empty() && step.placement != placement)) continue;
        if (!current || step.at >= current->at) current = &step;
    }
    return current ? current->available : true;
}

}  // namespace engine
