#pragma once
// What the touch controls show on, and ask of, the interface, which sits above the pawns:
// the gameplay HUD's floating joystick and crosshair, and whether the developer panel is
// open. The interface root makes its implementation current while it lives, and the player's
// controls take the current one when they are set up; without one nothing is shown and the
// panel counts as closed.
#include <memory>

#include "engine/core/math.hpp"

namespace game {

class IControlsScreen {
  public:
    virtual ~IControlsScreen() = default;

    // Null when none is current or its owner has let it go: it is held weakly.
    static std::shared_ptr<IControlsScreen> Current();
    static void SetCurrent(const std::shared_ptr<IControlsScreen>& screen);

    virtual bool IsDeveloperPanelOpen() const = 0;

    // Pixels. The joystick appears under the finger, its knob follows it, and it hides.
    virtual void EnableMoveJoystick(engine::Vector2 pixels) = 0;
    virtual void UpdateMovementJoystick(engine::Vector2 pixels) = 0;
    virtual void DisableMoveJoystick() = 0;

    // The crosshair: shown or hidden, its opacity, its spread (0..1) and its place.
    virtual void ShowCrosshair(bool shown) = 0;
    virtual float CrosshairAlpha() const = 0;
    virtual void SetCrosshairAlpha(float alpha) = 0;
    virtual void SetCrosshairInaccuracy(float inaccuracy) = 0;
    // At once for a duration of 0.
    virtual void CrosshairGotoWorldPoint(engine::Vector3 point, float alpha, float duration) = 0;
};

}  // namespace game
