#pragma once
// The floating movement joystick that the free-form touch controls show under the player's
// thumb: base and knob appear where a hold begins, the knob follows the finger within reach
// of the base, and the joystick fades out on release. It shows only while the remote switch
// controlsJoystickVisible is on and the developer panel has not hidden it; with a value
// other than 1 it stays where it was released.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class ControlsUI final : public engine::Component {
  public:
    static constexpr float KNOB_REACH = 150.0f;  // canvas units from the base
    static constexpr float FADE_IN_SECONDS = 0.2f;
    static constexpr float FADE_OUT_SECONDS = 0.5f;

    // Authored; the rectangles are anchored at the canvas's lower-left corner.
    engine::Ref<engine::CanvasGroup> moveJoystickCanvasGroup;
    engine::Ref<engine::RectTransform> moveBgRect;
    engine::Ref<engine::RectTransform> moveKnobRect;

    // Run time.
    engine::SequenceHandle joystickFadeRoutine;
    bool moveJoystickEnabled = false;

    void Describe(engine::Fields& f) override;

    // Screen points in pixels.
    void EnableMoveJoystick(engine::Vector2 newPosition);
    void UpdateMovementJoystick(engine::Vector2 knobPosition);
    void DisableMoveJoystick();

    // Puts the rectangle under the screen point.
    void SetPosition(engine::RectTransform* rect, engine::Vector2 newPosition);
    // Eases the group's alpha to the target on game time; at 0 its object goes off.
    engine::Sequence FadeElement(engine::CanvasGroup* canvasGroup, float targetAlpha, float fadeDuration);

  private:
    static bool GatesPass();
    void StartFade(float targetAlpha, float fadeDuration);
};

}  // namespace game
