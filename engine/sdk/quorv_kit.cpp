/*
 * Answers SDK calls from a script and logs them, with time measured from construction. A request
 * for an advertisement either fills the single openAd_ slot or is turned down; a refused rewarded
 * request waits in refusals_ so that its callback still comes. EarlyUpdate closes the open
 * advertisement once its time is up, then answers the refusals. Scripted answers are queues used
 * from the front, with a default once they run out.
 */
#include "engine/sdk/quorv_kit.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

namespace {
const RemoteConfig& Undelivered() {
    // Static because remoteConfig returns a reference, which must outlive the call.
    static const RemoteConfig empty;
    return empty;
}
}  // namespace

QuorvKit::QuorvKit() : startedAt_(Time::realtimeSinceStartup()) {}

// The script is replaced whole, queued answers included, and only when loading succeeds. The clock
// is not restarted, so a delay already passed counts as passed under the new script.
bool QuorvKit::LoadScript(const std::filesystem::path& path, std::string* error) {
    std::optional<SdkScript> script = SdkScript::LoadFile(path, error);
    if (!script) return false;
    script_ = std::move(*script);
    return true;
}

bool QuorvKit::LoadRemoteConfig(const std::filesystem::path& path, std::string* error) {
    return remote_.LoadFile(path, error);
}

double QuorvKit::Now() const {
    return Time::realtimeSinceStartup() - startedAt_;
}

bool QuorvKit::Ready() const {
    return Now() >= script_.initializationDelay;
}

// The reference is to a different object before and after initialisation, so ask again rather than
// keep it.
const RemoteConfig& QuorvKit::remoteConfig() const {
    return Ready() ? remote_ : Undelivered();
}

bool QuorvKit::remoteConfigDelivered() const {
    return Ready();
}

void QuorvKit::Record(std::string name, nlohmann::json args, nlohmann::json result) {
    SdkCall call;
    call.frame = Time::frameCount();
    // Logged times count from engine startup, unlike Now, which counts from the construction of
    // this object.
    call.time = Time::realtimeSinceStartup();
    call.name = std::move(name);
    call.args = std::move(args);
    call.result = std::move(result);
    calls_.Add(std::move(call));
}

bool QuorvKit::Available(const std::string& place) const {
    return Ready() && script_.RewardedAvailableAt(place, Now());
}

bool QuorvKit::isInitialized() {
    bool ready = Ready();
    Record("isInitialized", nlohmann::json::object(), ready);
    return ready;
}

void QuorvKit::trackLevelStarted(int level) {
    Record("trackLevelStarted", {{"level", level}});
}
void QuorvKit::trackLevelCompleted(int level, long score) {
    Record("trackLevelCompleted", {{"level", level}, {"score", score}});
}
void QuorvKit::trackLevelFailed(int level, long score) {
    Record("trackLevelFailed", {{"level", level}, {"score", score}});
}
void QuorvKit::trackChunkStarted(const std::string& name, int number) {
    Record("trackChunkStarted", {{"name", name}, {"number", number}});
}
void QuorvKit::trackChunkCompleted() {
    Record("trackChunkCompleted");
}
void QuorvKit::trackApplicationLoaded() {
    Record("trackApplicationLoaded");
}

bool QuorvKit::showInterstitial(const std::string& place, std::function<void()> onCloseCallback,
                                int countdown) {
    bool shown = false;
    // A request made too early or while another advertisement is open takes nothing from the
    // queue. A scripted false is used up like a true.
    if (Ready() && !openAd_) {
        if (script_.interstitials.empty()) {
            shown = script_.interstitialDefault;
        } else {
            shown = script_.interstitials.front();
            script_.interstitials.pop_front();
        }
    }
    Record("showInterstitial", {{"placement", place}, {"countdown", countdown}}, shown);
    if (shown) {
        // A countdown of 3 and an adDuration of 5 close it 8 seconds from now; a negative
        // countdown counts as 0.
        double closesAt = Now() + std::max(0, countdown) + script_.adDuration;
        openAd_ = OpenAd{false, place, closesAt, true, std::move(onCloseCallback), nullptr};
    }
    return shown;
}

void QuorvKit::showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) {
    bool shows = !openAd_ && Available(place);
    // The logged result says whether the advertisement opened. Whether the reward was earned is
    // logged at closing, as "success".
    Record("showRewarded", {{"placement", place}}, shows);
    if (!shows) {
        // The callback is kept for EarlyUpdate, which calls it with false. The outcome queue is
        // left untouched, so the next scripted outcome still goes to the next advertisement that
        // opens.
        refusals_.push_back({place, std::move(onCloseCallback)});
        return;
    }
    RewardedOutcome outcome = script_.rewardedDefault;
    if (!script_.rewarded.empty()) {
        outcome = script_.rewarded.front();
        script_.rewarded.pop_front();
    }
    openAd_ = OpenAd{true,
                     place,
                     Now() + script_.adDuration,
                     outcome == RewardedOutcome::Rewarded,
                     nullptr,
                     std::move(onCloseCallback)};
}

bool QuorvKit::isRewardedAvailable(const std::string& place) {
    bool available = Available(place);
    Record("isRewardedAvailable", {{"placement", place}}, available);
    return available;
}

void QuorvKit::showRateAppPopup() {
    Record("showRateAppPopup");
    rateAppPopupShown_ = true;
}

void QuorvKit::showCustomRateAppPopup(int rate) {
    Record("showCustomRateAppPopup", {{"rate", rate}});
    rateAppPopupShown_ = true;
}

// Either popup sets the flag, and nothing here clears it again.
bool QuorvKit::IsRateAppPopupShown() {
    Record("IsRateAppPopupShown", nlohmann::json::object(), rateAppPopupShown_);
    return rateAppPopupShown_;
}

std::optional<bool> QuorvKit::isGdprApplicable() {
    // An unset answer is logged as null, which keeps "not known" apart from false.
    nlohmann::json result = nullptr;
    if (script_.gdprApplicable) result = *script_.gdprApplicable;
    Record("isGdprApplicable", nlohmann::json::object(), result);
    return script_.gdprApplicable;
}

void QuorvKit::revokeGdprConsent() {
    Record("revokeGdprConsent");
}
void QuorvKit::OpenSupportPage(const std::string& extra) {
    Record("OpenSupportPage", {{"extra", extra}});
}
void QuorvKit::PromoShown(bool shown) {
    Record(shown ? "promoShow" : "promoHide");
}

template <class F>
void QuorvKit::RunCallback(const char* what, F&& callback) {
    // A failing callback must not take the frame loop (or the callbacks after it) down.
    GuardedCall(
        FailureWording::Failed, [what] { return Log::Format("QuorvKit {0} callback", what); }, nullptr,
        std::forward<F>(callback));
}

void QuorvKit::Close(OpenAd ad) {
    if (ad.rewarded) {
        // Logged before the callback runs, so calls the callback makes come after the closing in
        // the log.
        Record("onRewardedClosed", {{"placement", ad.place}, {"success", ad.success}});
        if (ad.onRewardedClose) RunCallback("rewarded", [&] { ad.onRewardedClose(ad.success); });
    } else {
        Record("onInterstitialClosed", {{"placement", ad.place}});
        if (ad.onInterstitialClose) RunCallback("interstitial", [&] { ad.onInterstitialClose(); });
    }
}

void QuorvKit::EarlyUpdate() {
    // Requests made by these callbacks are answered on a later frame.
    if (openAd_ && Now() >= openAd_->closesAt) {
        OpenAd ad = std::move(*openAd_);
        // The slot is emptied before Close, so a callback may open the next advertisement at once;
        // resetting afterwards would throw that one away.
        openAd_.reset();
        Close(std::move(ad));
    }
    std::vector<Refusal> refused;
    // Swapped out first, so a request refused by one of these callbacks goes into the emptied
    // refusals_ and can't grow the vector being walked.
    refused.swap(refusals_);
    for (Refusal& r : refused) {
        Record("onRewardedClosed", {{"placement", r.place}, {"success", false}});
        if (r.callback) RunCallback("rewarded", [&] { r.callback(false); });
    }
}

}  // namespace engine
