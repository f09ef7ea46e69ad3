#pragma once
// The floating joystick: the first held finger that moves far enough, or stays past the
// appear time, becomes the joystick and moves the player, a push each physics step, until it
// lifts.
#include <memory>

#include "engine/sequence/sequence.hpp"
#include "game/pawns/controls/controls_base.hpp"

namespace game {

class FreeformControls : public ControlsBase {
  public:
    static constexpr float JOYSTICK_DEADZONE = 0.15f;
    static constexpr float JOYSTICK_MIN = 0.3f;
    static constexpr float JOYSTICK_APPEAR_DELAY = 0.4f;  // unscaled seconds after a press
    static constexpr float JOYSTICK_SCALE = 6.0f;         // screen widths to stick units

    float joystickAppearTime = 0.0f;  // unscaled
    std::shared_ptr<TouchData> joystickTouch;

    // Starts the push after each physics step, hosted by the owner.
    void Setup(PlayerControls* owner) override;
    void OnPressed(TouchData& touch) override;
    void Holding(TouchData& touch) override;
    void OnReleased(TouchData& touch) override;
    // In normal traversal, a swipe dodges that way; the combat controls never hear of it.
    void OnSwiped(TouchData& touch, Direction4 direction, engine::Vector3 direction3d) override;
    void Tick() override;
    // Ends the push and hides the joystick.
    void Shutdown() override;

  private:
    engine::Sequence PushSequence();
    void Push();

    engine::SequenceHandle push_;
};

}  // namespace game
