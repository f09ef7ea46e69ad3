#pragma once
// How the SDK stand-in answers: when it is ready, whether each advertisement shows and
// how it ends, and which rewarded advertisements are available when. Read from a JSON
// file for the headless game, or filled in by tests:
//
//   {"initializationDelay": 0.5, "adDuration": 2,
//    "interstitials": [false, true], "interstitialDefault": true,
//    "rewarded": ["failed", "rewarded"], "rewardedDefault": "rewarded",
//    "rewardedAvailability": [{"at": 0, "available": false},
//                             {"at": 5, "available": true, "placement": "ad_rewarded_revive"}],
//    "gdprApplicable": true}
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

enum class RewardedOutcome { Rewarded, Failed };

struct SdkScript {
    // From this time on, `available` holds for the placement (every placement when empty),
    // until a later step for it.
    struct AvailabilityStep {
        double at = 0.0;
        bool available = true;
        std::string placement;
    };

    // Real seconds from the SDK's start until it reports itself initialised.
    double initializationDelay = 1.0;
    // Real seconds a shown advertisement stays open before its close callback.
    double adDuration = 0.0;
    // Whether each interstitial request shows, in request order; then the default.
    std::deque<bool> interstitials;
    bool interstitialDefault = true;
    // How each shown rewarded advertisement ends, in order; then the default.
    std::deque<RewardedOutcome> rewarded;
    RewardedOutcome rewardedDefault = RewardedOutcome::Rewarded;
    // Without steps every rewarded placement is available.
    std::vector<AvailabilityStep> rewardedAvailability;
    // The consent question's answer; none when the SDK does not know yet.
    std::optional<bool> gdprApplicable;

    // Strict: an unknown key or a value of the wrong type rejects the whole script.
    static std::optional<SdkScript> FromJson(const nlohmann::json& json, std::string* error = nullptr);
    // The script a JSON text holds; malformed or too deeply nested text is refused like a
    // bad value.
    static std::optional<SdkScript> FromText(std::string_view text, std::string* error = nullptr);
    static std::optional<SdkScript> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);

    bool RewardedAvailableAt(const std::string& placement, double time) const;
};

}  // namespace engine
