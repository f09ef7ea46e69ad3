/*
 * Drives the scripted advertisement and tracking kit by running engine frames and checks what it
 * returns, calls back and records. A test installs an SdkScript, makes its requests, then steps
 * frames, because advertisement results arrive from the frame loop and not inside the request.
 * Script times are in seconds and a frame lasts 1/60 s, so the frame counts follow from the delays
 * and durations. Calls and their arguments go into a log that can also be written to a file.
 */
#include "engine/sdk/quorv_kit.hpp"

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_promo.hpp"
#include "support/engine_fixture.hpp"

namespace {

using engine::RewardedOutcome;
using engine::SdkScript;
using Names = std::vector<std::string>;

class QuorvKitTest : public testing_support::EngineTest {
  protected:
    // The kit belongs to the engine, so the reference returned is good only as long as that engine
    // lives.
    engine::QuorvKit& Kit(SdkScript script = Ready()) {
        auto& kit = engine_->GetSystem<engine::QuorvKit>();
        kit.SetScript(std::move(script));
        return kit;
    }
    // With no initialisation delay, a test can make requests without first running frames to get
    // the kit started.
    static SdkScript Ready() {
        SdkScript s;
        s.initializationDelay = 0.0;
        return s;
    }
};

TEST_F(QuorvKitTest, CallsAreKeptInOrderWithTheirArguments) {
    auto& kit = Kit();
    kit.trackLevelStarted(3);
    kit.trackChunkStarted("Forest01", 1);
    kit.trackChunkCompleted();
    kit.trackLevelCompleted(3, 0);
    kit.trackLevelFailed(4, 0);
    kit.trackApplicationLoaded();
    kit.OpenSupportPage("");
    kit.revokeGdprConsent();
    EXPECT_EQ(kit.calls().Names(),
              (Names{"trackLevelStarted", "trackChunkStarted", "trackChunkCompleted", "trackLevelCompleted",
                     "trackLevelFailed", "trackApplicationLoaded", "OpenSupportPage", "revokeGdprConsent"}));
    EXPECT_EQ(kit.calls().calls()[1].args, (nlohmann::json{{"name", "Forest01"}, {"number", 1}}));
    EXPECT_EQ(kit.calls().calls()[3].args, (nlohmann::json{{"level", 3}, {"score", 0}}));
}

TEST_F(QuorvKitTest, CallsAreWrittenAsJsonLines) {
    auto& kit = Kit();
    std::filesystem::path file = dataDir_ / "sdk.jsonl";
    // The file is attached before the calls are made, and each later call then adds a line of its
    // own.
    ASSERT_TRUE(kit.calls().WriteTo(file));
    Frames(2);
    kit.trackLevelStarted(1);
    // Even without a callback to run, the closing is recorded, as the third line shows.
    EXPECT_TRUE(kit.showInterstitial("ad_interstitial_level_failed", nullptr, 0));
    Frames(1);

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    // The time is taken from the line itself, so this pins down the other entries and the set of
    // keys but no particular time.
    EXPECT_EQ(lines[0], (nlohmann::json{{"frame", 2},
                                        {"time", lines[0]["time"]},
                                        {"call", "trackLevelStarted"},
                                        {"args", {{"level", 1}}}}));
    EXPECT_EQ(lines[1]["result"], true);
    EXPECT_EQ(lines[1]["args"]["placement"], "ad_interstitial_level_failed");
    EXPECT_EQ(lines[2]["call"], "onInterstitialClosed");
    EXPECT_EQ(lines[2]["frame"], 3);
}

TEST_F(QuorvKitTest, InitialisesAfterItsDelayAndOnlyThenDeliversTheRemoteValues) {
    SdkScript script;
    script.initializationDelay = 0.5;
    auto& kit = Kit(script);
    engine::RemoteConfig values;
    values.Set("playerHealth", 200);
    kit.SetRemoteConfig(values);

    int frames = 0;
    // The limit of 100 frames ends the loop if the kit never initialises.
    while (!kit.isInitialized() && frames < 100) {
        EXPECT_FALSE(kit.remoteConfig().Has("playerHealth"));
        Frames(1);
        ++frames;
    }
    // 0.5 s at 60 frames a second is 30 frames.
    EXPECT_EQ(frames, 30);
    // Starts at a value other than the remote one, so that the check shows Read overwrote it.
    int health = 150;
    EXPECT_TRUE(kit.remoteConfig().Read("playerHealth", health));
    EXPECT_EQ(health, 200);
}

// Each scripted case asks for one rewarded advertisement and expects one callback.
TEST_F(QuorvKitTest, RewardedGivesExactlyOneCallbackForEachOutcome) {
    struct Case {
        const char* name;
        SdkScript script;
        int framesBefore;  // frames run before the request
        bool success;
    };
    SdkScript rewarded = Ready();
    rewarded.adDuration = 0.5;
    SdkScript failed = rewarded;
    failed.rewarded = {RewardedOutcome::Failed};
    SdkScript unavailable = Ready();
    unavailable.rewardedAvailability = {{0.0, false, "ad_rewarded_revive"}};
    SdkScript notReady;
    // The 120 frames run below last 2 s, so this kit is still uninitialised when its request must
    // be answered.
    notReady.initializationDelay = 10.0;
    SdkScript defaultFailed = Ready();
    // No outcome is queued here, so the default decides.
    defaultFailed.rewardedDefault = RewardedOutcome::Failed;
    const std::vector<Case> cases = {
        {"rewarded", rewarded, 0, true},
        {"failed", failed, 0, false},
        {"unavailable", unavailable, 0, false},
        {"not initialised", notReady, 0, false},
        {"scripted default", defaultFailed, 0, false},
        {"after frames", rewarded, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the new one is built; a plain assignment would build
        // the new one while the old still existed. The kit has to be fetched again afterwards.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        auto& kit = Kit(c.script);
        Frames(c.framesBefore);
        std::vector<bool> results;
        kit.showRewarded("ad_rewarded_revive", [&](bool success) { results.push_back(success); });
        EXPECT_TRUE(results.empty());  // never inside the call
        // The longest advertisement here lasts 0.5 s, or 30 frames, so the remaining frames would
        // reveal a second callback.
        Frames(120);
        EXPECT_EQ(results, std::vector<bool>{c.success});
    }
}

TEST_F(QuorvKitTest, SecondRewardedWhileOneIsOpenFailsAndBothGetOneCallback) {
    SdkScript script = Ready();
    script.adDuration = 1.0;
    auto& kit = Kit(script);
    std::vector<std::string> heard;
    kit.showRewarded("ad_rewarded_unlock_shop_item",
                     [&](bool ok) { heard.push_back(ok ? "first ok" : "first no"); });
    kit.showRewarded("ad_rewarded_revive", [&](bool ok) { heard.push_back(ok ? "second ok" : "second no"); });
    // The refused request is answered on the next frame, well before the open advertisement ends.
    Frames(1);
    EXPECT_EQ(heard, Names{"second no"});
    // Together with the frame above this makes 60, the full 1 s of the first advertisement.
    Frames(59);
    EXPECT_EQ(heard, (Names{"second no", "first ok"}));
    Frames(60);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(QuorvKitTest, InterstitialClosesOnceAfterCountdownAndAdOrNotAtAll) {
    SdkScript script = Ready();
    script.adDuration = 0.5;
    // Requests take these in order: the first is not shown and its callback never runs, the second
    // is shown.
    script.interstitials = {false, true};
    auto& kit = Kit(script);
    int closed = 0;
    EXPECT_FALSE(kit.showInterstitial(
        "ad_interstitial_level_completed", [&] { ++closed; }, 0));
    EXPECT_TRUE(kit.showInterstitial(
        "ad_interstitial_level_completed", [&] { ++closed; }, 1));
    // Another one while it is open does not show.
    EXPECT_FALSE(kit.showInterstitial(
        "ad_interstitial_level_failed", [&] { ++closed; }, 0));
    // The 1 s countdown and the 0.5 s advertisement make 90 frames, so at 89 it is still open.
    Frames(89);
    EXPECT_EQ(closed, 0);
    Frames(1);
    EXPECT_EQ(closed, 1);
    // Further frames would reveal a repeated close, or a late callback from one of the two refused
    // requests.
    Frames(60);
    EXPECT_EQ(closed, 1);
    // The queue is used up: the default (shown) applies.
    EXPECT_TRUE(kit.showInterstitial("ad_interstitial_level_failed", nullptr, 0));
}

TEST_F(QuorvKitTest, RewardedAvailabilityFollowsTheScriptOverTime) {
    SdkScript script = Ready();
    script.rewardedAvailability = {
        {0.0, false, ""},
        {1.0, true, "ad_rewarded_revive"},
        {2.0, true, ""},
        {3.0, false, "ad_rewarded_revive"},
    };
    auto& kit = Kit(script);
    struct Probe {
        int frame;
        bool revive, shop;
    };
    // The probes fall half a second after each change in the script: frame 30 is 0.5 s and frame
    // 210 is 3.5 s. The last change names the revive placement, so the shop item stays available.
    const std::vector<Probe> probes = {
        {30, false, false}, {90, true, false}, {150, true, true}, {210, false, true}};
    int at = 0;
    for (const Probe& p : probes) {
        // Frames takes a number of frames to run, not a frame to reach, hence the difference from
        // the last probe.
        Frames(p.frame - at);
        at = p.frame;
        EXPECT_EQ(kit.isRewardedAvailable("ad_rewarded_revive"), p.revive) << "frame " << p.frame;
        EXPECT_EQ(kit.isRewardedAvailable("ad_rewarded_unlock_shop_item"), p.shop) << "frame " << p.frame;
    }
}

TEST_F(QuorvKitTest, FailingCallbackIsLoggedAndTheNextOnesStillRun) {
    auto& kit = Kit();
    kit.showRewarded("ad_rewarded_revive", [](bool) { throw std::runtime_error("boom"); });
    int later = 0;
    SdkScript none = Ready();
    none.rewardedAvailability = {{0.0, false, ""}};
    // The script is replaced while the first request still awaits its callback, which must run and
    // throw all the same.
    kit.SetScript(none);
    kit.showRewarded("ad_rewarded_mystery_box_open", [&](bool) { ++later; });
    // Both callbacks fall due in this frame; the exception is caught and logged for the first, so
    // the second is still reached.
    Frames(1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "QuorvKit rewarded callback failed: boom"));
    EXPECT_EQ(later, 1);
}

TEST_F(QuorvKitTest, PromptsConsentAndPromoAreRecorded) {
    SdkScript script = Ready();
    script.gdprApplicable = true;
    auto& kit = Kit(script);
    EXPECT_FALSE(kit.IsRateAppPopupShown());
    kit.showCustomRateAppPopup(0);
    EXPECT_TRUE(kit.IsRateAppPopupShown());
    EXPECT_EQ(kit.isGdprApplicable(), std::optional<bool>(true));
    auto* promo = Create("Promo")->AddComponent<engine::QuorvPromo>();
    promo->Show();
    EXPECT_TRUE(promo->isShown());
    promo->Hide();
    // Queries are recorded as well as commands, so the popup check appears twice, and the promo
    // component writes to the same log.
    EXPECT_EQ(kit.calls().Names(),
              (Names{"IsRateAppPopupShown", "showCustomRateAppPopup", "IsRateAppPopupShown",
                     "isGdprApplicable", "promoShow", "promoHide"}));
}

}  // namespace
