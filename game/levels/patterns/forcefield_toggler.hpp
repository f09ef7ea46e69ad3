#pragma once
// A row of force-field barriers in two alternating groups (even and odd entries). Once
// activated, every toggleDelay seconds of game time the group that is up blinks for 2 s,
// then the groups swap one barrier every 0.1 s, each growing or shrinking over 0.5 s.
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class ForcefieldToggler final : public engine::Component {
  public:
    static constexpr float WARNING_SECONDS = 2.0f;
    static constexpr float BARRIER_STEP_SECONDS = 0.1f;
    static constexpr float SCALE_SECONDS = 0.5f;

    // Authored.
    std::vector<engine::Ref<engine::Animator>> forceFieldAnimators;
    float toggleDelay = 10.0f;
    engine::Vector3 disabledScale{1.0f, 0.0f, 1.0f};
    engine::Vector3 enabledScale{1.0f, 1.0f, 1.0f};

    // Run time.
    bool pairedFieldsEnabled = false;  // group A (even entries) is up
    bool activated = false;
    bool isToggling = false;
    engine::SequenceHandle toggleCoroutine;
    float nextToggleTime = 0.0f;

    void Describe(engine::Fields& f) override;
    void Start() override;
    void Update() override;

    // Raises group A and starts the timed alternation.
    void Activate();
    // Stops the alternation and lowers the group that is up.
    void Deactivate();
    // Swaps the groups now.
    void Toggle();

    void TurnOn(engine::Transform* barrier);
    void TurnOff(engine::Transform* barrier);
    // True for the barriers of the group that is up.
    bool FieldShouldBlink(int index) const;
    void SetBlinking(int index, bool blink);
    engine::Sequence ToggleSequence();

  private:
    engine::Transform* Barrier(int index) const;
    int BarrierCount() const { return static_cast<int>(forceFieldAnimators.size()); }
};

}  // namespace game
