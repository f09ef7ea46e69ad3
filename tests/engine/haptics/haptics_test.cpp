/*
 * Checks that a haptic call made while the switch is off is still recorded, but marked as not
 * played.
 */
#include "engine/haptics/haptics.hpp"

#include <vector>

#include "support/engine_fixture.hpp"

namespace {

using HapticsTest = testing_support::EngineTest;
using engine::HapticType;
using Call = engine::Haptics::Call;

TEST_F(HapticsTest, SwitchDecidesWhetherCallsPlay) {
    auto& haptics = engine_->GetSystem<engine::Haptics>();
    EXPECT_TRUE(haptics.enabled());
    haptics.Play(HapticType::LightImpact);
    haptics.SetEnabled(false);
    haptics.Play(HapticType::MediumImpact);
    haptics.SetEnabled(true);
    haptics.Play(HapticType::Failure);
    // The flag holds the switch as it was at each Play, so turning it on again doesn't alter the
    // MediumImpact entry.
    EXPECT_EQ(haptics.calls(), (std::vector<Call>{{HapticType::LightImpact, true},
                                                  {HapticType::MediumImpact, false},
                                                  {HapticType::Failure, true}}));
}

}  // namespace
