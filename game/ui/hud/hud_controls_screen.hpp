#pragma once
// What the touch controls show on the interface root's gameplay HUD: the joystick calls go to
// its ControlsUI and the crosshair calls to its UICrosshair, each looked up at the call, and
// the panel's state is the developer panel's open flag. Without the root or the widget a call
// does nothing and the crosshair's alpha reads 0.
#include "engine/core/object.hpp"
#include "game/pawns/controls/controls_screen.hpp"

namespace game {

class ControlsUI;
class GameUI;
class UICrosshair;

class HudControlsScreen final : public IControlsScreen {
  public:
    explicit HudControlsScreen(GameUI* root);

    bool IsDeveloperPanelOpen() const override;

    void EnableMoveJoystick(engine::Vector2 pixels) override;
    void UpdateMovementJoystick(engine::Vector2 pixels) override;
    void DisableMoveJoystick() override;

    void ShowCrosshair(bool shown) override;
    float CrosshairAlpha() const override;
    void SetCrosshairAlpha(float alpha) override;
    void SetCrosshairInaccuracy(float inaccuracy) override;
    void CrosshairGotoWorldPoint(engine::Vector3 point, float alpha, float duration) override;

  private:
    ControlsUI* Joystick() const;
    UICrosshair* Crosshair() const;

    engine::Ref<GameUI> root_;
};

}  // namespace game
