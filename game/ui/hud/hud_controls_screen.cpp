#include "game/ui/hud/hud_controls_screen.hpp"

#include "game/ui/debug/debug_panel.hpp"
#include "game/ui/hud/controls_ui.hpp"
#include "game/ui/hud/ui_crosshair.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"

namespace game {

HudControlsScreen::HudControlsScreen(GameUI* root) : root_(root) {}

ControlsUI* HudControlsScreen::Joystick() const {
    const GameplayScreen* hud = root_ ? root_->GameplayScreen() : nullptr;
    return hud ? hud->Controls() : nullptr;
}

UICrosshair* HudControlsScreen::Crosshair() const {
    const GameplayScreen* hud = root_ ? root_->GameplayScreen() : nullptr;
    return hud ? hud->Crosshair() : nullptr;
}

bool HudControlsScreen::IsDeveloperPanelOpen() const {
    return DebugPanel::isPanelOpened;
}

void HudControlsScreen::EnableMoveJoystick(engine::Vector2 pixels) {
    if (ControlsUI* joystick = Joystick()) joystick->EnableMoveJoystick(pixels);
}

void HudControlsScreen::UpdateMovementJoystick(engine::Vector2 pixels) {
    if (ControlsUI* joystick = Joystick()) joystick->UpdateMovementJoystick(pixels);
}

void HudControlsScreen::DisableMoveJoystick() {
    if (ControlsUI* joystick = Joystick()) joystick->DisableMoveJoystick();
}

void HudControlsScreen::ShowCrosshair(bool shown) {
    if (UICrosshair* crosshair = Crosshair()) crosshair->Show(shown);
}

float HudControlsScreen::CrosshairAlpha() const {
    const UICrosshair* crosshair = Crosshair();
    return crosshair ? crosshair->Alpha() : 0.0f;
}

void HudControlsScreen::SetCrosshairAlpha(float alpha) {
    if (UICrosshair* crosshair = Crosshair()) crosshair->SetAlpha(alpha);
}

void HudControlsScreen::SetCrosshairInaccuracy(float inaccuracy) {
    if (UICrosshair* crosshair = Crosshair()) crosshair->inaccuracy = inaccuracy;
}

void HudControlsScreen::CrosshairGotoWorldPoint(engine::Vector3 point, float alpha, float duration) {
    if (UICrosshair* crosshair = Crosshair()) crosshair->GotoWorldPoint(point, alpha, duration);
}

}  // namespace game
