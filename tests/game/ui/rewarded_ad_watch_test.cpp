// The watch behind the advertisement buttons' looks: the look for now at once, the ready look
// from the frame an advertisement can play, and what ends the watch before that.
#include "game/ui/sdk/rewarded_ad_watch.hpp"

#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "support/engine_fixture.hpp"

namespace {

constexpr const char* PLACEMENT = "ad_rewarded_test";

class Host final : public engine::Component {};

class RewardedAdWatchTest : public testing_support::EngineTest {
  protected:
    // No advertisement for PLACEMENT before `availableAt` real seconds of the engine, one
    // from then on.
    void Available(double availableAt) {
        engine::SdkScript script;
        script.initializationDelay = 0.0;
        script.rewardedAvailability = {{0.0, false, PLACEMENT}, {availableAt, true, PLACEMENT}};
        engine_->GetSystem<engine::QuorvKit>().SetScript(script);
        Frames(1);
    }

    game::RewardedAdWatch::Show Record() {
        return [this](bool available) { shown_.push_back(available); };
    }

    std::vector<bool> shown_;
};

enum class End { Never, LookChanges, OwnerGone };

struct WatchCase {
    const char* what;
    double availableAt;
    bool hostActive;
    End end;  // after the first half second, with no advertisement yet
    std::vector<bool> shown;
};

void PrintTo(const WatchCase& c, std::ostream* out) {
    *out << c.what;
}

// The advertisement's availability runs on the engine's clock: each case in an engine of its own.
class WatchCases : public RewardedAdWatchTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchCases, TheLookFollowsTheAdvertisementUntilTheWatchEnds) {
    const WatchCase& c = GetParam();
    Available(c.availableAt);
    engine::SceneObject* hostObject = Create("Host");
    Host* host = hostObject->AddComponent<Host>();
    engine::SceneObject* owner = Create("Owner");
    hostObject->SetActive(c.hostActive);
    bool offered = true;
    game::RewardedAdWatch watch;
    watch.Start(*host, owner, PLACEMENT, Record(), [&offered] { return offered; });
    Frames(30);
    EXPECT_EQ(shown_, std::vector<bool>(c.shown.begin(), c.shown.begin() + 1)) << "nothing more yet";
    if (c.end == End::LookChanges) offered = false;
    if (c.end == End::OwnerGone) engine::Destroy(owner);
    hostObject->SetActive(true);
    Frames(60);
    EXPECT_EQ(shown_, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Watches, WatchCases,
    ::testing::Values(WatchCase{"available at once", 0.0, true, End::Never, {true}},
                      WatchCase{"available later", 1.0, true, End::Never, {false, true}},
                      WatchCase{"the look no longer offers it", 1.0, true, End::LookChanges, {false}},
                      WatchCase{"the owner is gone", 1.0, true, End::OwnerGone, {false}},
                      WatchCase{"an inactive host", 1.0, false, End::Never, {false}}));

TEST_F(RewardedAdWatchTest, StartingAgainOrStoppingEndsTheEarlierWatch) {
    Available(1.0);
    Host* host = Create("Host")->AddComponent<Host>();
    game::RewardedAdWatch watch;
    std::vector<bool> earlier;
    watch.Start(*host, host, PLACEMENT, [&earlier](bool available) { earlier.push_back(available); });
    watch.Start(*host, host, PLACEMENT, Record());
    Frames(90);
    EXPECT_EQ(earlier, std::vector<bool>{false});
    EXPECT_EQ(shown_, (std::vector<bool>{false, true}));

    // Available half a second after the stop, which the watch would have seen.
    shown_.clear();
    Available(2.0);
    watch.Start(*host, host, PLACEMENT, Record());
    watch.Stop();
    Frames(90);
    EXPECT_EQ(shown_, std::vector<bool>{false});
}

}  // namespace
