#include "game/pawns/controls/aim_combat_controls.hpp"

#include "engine/core/time.hpp"
#include "engine/platform/screen.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/controls_screen.hpp"
#include "game/pawns/controls/player_controls.hpp"
#include "game/pawns/controls/touch_data.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/camera/first_person_camera.hpp"

namespace game {

void AimCombatControls::Setup(ControlsBase* owner) {
    CombatControls::Setup(owner);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    const QuorvKitGameConfig& config = GameConfig();
    screenSize = engine::Vector3(width, height, 0.0f);
    aspectRatio = height > 0.0f ? width / height : 1.0f;
    clampWidth = config.controlsCrosshairClampWidth * width;
    clampHeight = config.controlsCrosshairClampHeight * height * aspectRatio;
    cameraClampWidth = config.controlsCameraClampWidth;
    cameraClampHeight = config.controlsCameraClampHeight;
    resetCrosshair = config.controlsCrosshairReset == 1;
    // The tap controls hide the crosshair; these show it. Without a reset it stays in sight
    // where it was left, with one it fades in and out with each touch.
    if (IControlsScreen* screen = Screen()) {
        screen->SetCrosshairInaccuracy(1.0f);
        screen->ShowCrosshair(true);
        screen->SetCrosshairAlpha(resetCrosshair ? 0.0f : 1.0f);
    }
}

bool AimCombatControls::TapMissed(const TouchData& touch) const {
    return engine::Time::unscaledTime() >= touch.onPressededTime + PlayerControls::TAP_TIMEFRAME ||
           engine::math::Magnitude(touch.position - touch.initialPosition) > PlayerControls::TAP_DISTANCE_MAX;
}

void AimCombatControls::UpdateTarget() {
    const FirstPersonCamera* camera = FirstPerson();
    if (!camera || screenSize.x <= 0.0f || screenSize.y <= 0.0f) return;
    const engine::Transform* view = camera->transform();
    const engine::Vector3 shift(offset.x / screenSize.x * aspectRatio, offset.y / screenSize.y, 0.0f);
    targetDirection = view->forward() + engine::math::Rotate(view->rotation(), shift);
    targetPosition = view->position() + targetDirection * TARGET_DISTANCE;
}

void AimCombatControls::RestartSlot(engine::SequenceHandle& slot, engine::Sequence sequence) {
    Player* host = player.get();
    if (!host) return;
    if (slot) host->StopSequence(slot);
    slot = host->StartSequence(std::move(sequence), weak_from_this());
}

void AimCombatControls::OnPressed(TouchData& touch) {
    tapped = false;
    initialTouchDetected = true;
    // The drag's origin until the touch stops being a tap: a finger that moves past a tap
    // before its first hold would otherwise drag from the screen's corner.
    touch.initialPixelPosition = touch.pixelPosition;
    initialOffset = resetCrosshair ? engine::Vector3(0.0f) : offset;
    UpdateTarget();
    const PlayerControls* controls = controlsBase ? controlsBase->controls : nullptr;
    if (!controls) return;
    auto record = controls->touchDictionary.find(touch.touch.fingerId);
    if (record == controls->touchDictionary.end()) return;
    RestartSlot(pressedSequenceCo_, PressSequence(record->second));
}

engine::Sequence AimCombatControls::PressSequence(std::shared_ptr<TouchData> touch) {
    while (!tapped) {
        if (TapMissed(*touch)) {
            if (IControlsScreen* screen = Screen()) screen->SetCrosshairInaccuracy(0.0f);
            if (resetCrosshair) co_yield FadeCrosshair(0.0f, 1.0f);
            co_return;
        }
        co_yield nullptr;
    }
}

bool AimCombatControls::ClampAxis(float& value, float limit, float& cameraOffset, float cameraLimit,
                                  float sign) const {
    const float sensitivity = GameConfig().controlsCameraSensitivity;
    float excess = 0.0f;
    if (value > limit) {
        excess = value - limit;
        value = limit;
    } else if (value < -limit) {
        excess = value + limit;
        value = -limit;
    } else {
        return false;
    }
    cameraOffset = engine::math::Clamp(cameraOffset + sign * excess * sensitivity, -cameraLimit, cameraLimit);
    return true;
}

void AimCombatControls::Holding(TouchData& touch) {
    if (!TapMissed(touch) && !tapped) {
        // Aiming starts from where the finger is when the touch stops being a tap.
        touch.initialPixelPosition = touch.pixelPosition;
        return;
    }
    if (!initialTouchDetected) {
        initialTouchDetected = true;
        touch.initialPixelPosition = touch.pixelPosition;
    }
    offset = initialOffset + (touch.pixelPosition - touch.initialPixelPosition) *
                                 GameConfig().controlsCrosshairSensitivity * aspectRatio;
    if (FirstPersonCamera* camera = FirstPerson()) {
        const bool yawed = ClampAxis(offset.x, clampWidth, camera->yawOffset, cameraClampWidth, 1.0f);
        const bool pitched = ClampAxis(offset.y, clampHeight, camera->pitchOffset, cameraClampHeight, -1.0f);
        if (yawed || pitched) {
            initialOffset = offset;
            touch.initialPixelPosition = touch.pixelPosition;
        }
    }
    UpdateTarget();
    const PawnCombatSystem* combat = player ? player->combat.get() : nullptr;
    if (combat && !combat->locker.locked()) Attack(targetPosition);
    if (IControlsScreen* screen = Screen())
        screen->CrosshairGotoWorldPoint(targetPosition, screen->CrosshairAlpha(), 0.0f);
}

void AimCombatControls::OnReleased(TouchData& touch) {
    if (!TapMissed(touch) || tapped) return;
    if (IControlsScreen* screen = Screen()) screen->SetCrosshairInaccuracy(1.0f);
    if (resetCrosshair) RestartSlot(releasedSequenceCo_, FadeCrosshair(1.0f, 0.0f));
}

void AimCombatControls::OnTapped(TouchData& touch) {
    tapped = true;
    const engine::Vector3 tap =
        (2.0f * touch.pixelPosition - screenSize) * GameConfig().controlsCrosshairClampWidth;
    if (tap.x >= -clampWidth && tap.x <= clampWidth && tap.y >= -clampHeight && tap.y <= clampHeight) {
        offset = tap;
        UpdateTarget();
    } else if (resetCrosshair) {
        offset = engine::Vector3(0.0f);
        UpdateTarget();
    }
    Attack(targetPosition);
    RestartSlot(pressedSequenceCo_, TapSequence());
}

engine::Sequence AimCombatControls::TapSequence() {
    if (IControlsScreen* screen = Screen()) {
        screen->SetCrosshairInaccuracy(0.0f);
        screen->CrosshairGotoWorldPoint(targetPosition, resetCrosshair ? 0.0f : 1.0f, 0.0f);
    }
    if (resetCrosshair) co_yield FadeCrosshair(0.0f, 1.0f);
    co_yield engine::WaitForSeconds(TAP_SHOW_DURATION);
    if (IControlsScreen* screen = Screen()) screen->SetCrosshairInaccuracy(1.0f);
    if (resetCrosshair) co_yield FadeCrosshair(1.0f, 0.0f);
}

engine::Sequence AimCombatControls::FadeCrosshair(float startAlpha, float targetAlpha) {
    float t = 0.0f;
    while (true) {
        t += engine::Time::deltaTime() / CROSSHAIR_FADE_DURATION;
        const float eased = Curves::easeOut.Evaluate(engine::math::Clamp01(t));
        if (IControlsScreen* screen = Screen())
            screen->SetCrosshairAlpha(engine::math::Lerp(startAlpha, targetAlpha, eased));
        if (t >= 1.0f) co_return;
        co_yield nullptr;
    }
}

}  // namespace game
