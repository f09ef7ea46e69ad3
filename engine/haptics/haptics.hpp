#pragma once
// Short vibrations, behind the player's on/off setting. Reached through
// Engine::GetSystem<Haptics>(). Headless nothing vibrates: every call is kept, with
// whether it would have played, so tests and the headless game can see them.
#include <vector>

#include "engine/runtime/system.hpp"

namespace engine {

enum class HapticType {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

class Haptics : public System {
  public:
    SystemRank rank() const override { return SystemRank::Haptics; }
    struct Call {
        HapticType type;
        bool played;  // false while haptics were off
        bool operator==(const Call&) const = default;
    };

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // Fire and forget: plays the pattern when haptics are on and the device can.
    void Play(HapticType type);

    const std::vector<Call>& calls() const { return calls_; }

  private:
    bool enabled_ = true;
    std::vector<Call> calls_;
};

}  // namespace engine
