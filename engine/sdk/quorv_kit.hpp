#pragma once
// Stand-in for the publisher's SDK: initialisation, the remote configuration, analytics,
// interstitial and rewarded advertisements, the rate-app prompt, consent, the support
// page and the cross-promotion widget. Reached through Engine::GetSystem<QuorvKit>().
//
// Nothing leaves the machine: every call is kept in `calls()` (and written to a file
// when asked), and the answers follow a script (SdkScript). Callbacks never run inside
// the call that asks for them; they run on the frame loop, before Update, and each
// request gets exactly the callbacks its operation promises.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/system.hpp"
#include "engine/sdk/remote_config.hpp"
#include "engine/sdk/sdk_call_log.hpp"
#include "engine/sdk/sdk_script.hpp"

namespace engine {

class QuorvKit : public System {
  public:
    SystemRank rank() const override { return SystemRank::Sdk; }
    QuorvKit();

    // Set-up by the app and tests.
    void SetScript(SdkScript script) { script_ = std::move(script); }
    bool LoadScript(const std::filesystem::path& path, std::string* error = nullptr);
    // The values the SDK delivers once it is initialised.
    void SetRemoteConfig(RemoteConfig values) { remote_ = std::move(values); }
    bool LoadRemoteConfig(const std::filesystem::path& path, std::string* error = nullptr);
    SdkCallLog& calls() { return calls_; }

    // The remote values as delivered: empty until the SDK is initialised, so the game's
    // record keeps its built-in defaults until then.
    const RemoteConfig& remoteConfig() const;
    // True once the values are delivered; unlike isInitialized, asking is not recorded.
    bool remoteConfigDelivered() const;

    bool isInitialized();

    void trackLevelStarted(int level);
    void trackLevelCompleted(int level, long score);
    void trackLevelFailed(int level, long score);
    void trackChunkStarted(const std::string& name, int number);
    void trackChunkCompleted();
    void trackApplicationLoaded();

    // True when it shows; the callback (if any) then comes once, when it closes after the
    // countdown and the advertisement. False: no callback.
    bool showInterstitial(const std::string& place, std::function<void()> onCloseCallback, int countdown);
    // The callback comes exactly once: true when the reward was earned, false when the
    // advertisement failed, was unavailable, or another one was already open.
    void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback);
    bool isRewardedAvailable(const std::string& place);

    void showRateAppPopup();
    void showCustomRateAppPopup(int rate);
    bool IsRateAppPopupShown();

    std::optional<bool> isGdprApplicable();
    void revokeGdprConsent();
    void OpenSupportPage(const std::string& extra);

    // Told by the promo widget.
    void PromoShown(bool shown);

    void EarlyUpdate() override;

  private:
    struct OpenAd {
        bool rewarded;
        std::string place;
        double closesAt;
        bool success;
        std::function<void()> onInterstitialClose;
        std::function<void(bool)> onRewardedClose;
    };
    struct Refusal {
        std::string place;
        std::function<void(bool)> callback;
    };

    double Now() const;
    // The script's initialisation delay has passed (unlike isInitialized, not recorded).
    bool Ready() const;
    void Record(std::string name, nlohmann::json args = nlohmann::json::object(),
                nlohmann::json result = nullptr);
    bool Available(const std::string& place) const;
    void Close(OpenAd ad);
    template <class F>
    void RunCallback(const char* what, F&& callback);

    SdkScript script_;
    RemoteConfig remote_;
    SdkCallLog calls_;
    double startedAt_;
    std::optional<OpenAd> openAd_;
    std::vector<Refusal> refusals_;
    bool rateAppPopupShown_ = false;
};

}  // namespace engine
