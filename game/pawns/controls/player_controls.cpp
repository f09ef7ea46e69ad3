#include "game/pawns/controls/player_controls.hpp"

#include <vector>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/utilities/math_ext.hpp"
#include "game/pawns/controls/autorun_controls.hpp"
#include "game/pawns/controls/disabled_controls.hpp"
#include "game/pawns/controls/freeform_controls.hpp"
#include "game/pawns/controls/missile_chest_controls.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_CONTROLS_REGISTERED =
    engine::ComponentTypes::Register<PlayerControls>("PlayerControls");

std::shared_ptr<ControlsBase> MakeScheme(PlayerControls::ControlType type) {
    switch (type) {
        case PlayerControls::ControlType::Freeform:
            return std::make_shared<FreeformControls>();
        case PlayerControls::ControlType::Autorun:
            return std::make_shared<AutorunControls>();
        case PlayerControls::ControlType::MissileChest:
            return std::make_shared<MissileChestControls>();
        case PlayerControls::ControlType::Disabled:
            break;
    }
    return std::make_shared<DisabledControls>();
}
}  // namespace

void PlayerControls::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    player = dynamic_cast<Player*>(owner);
    physics = owner->physics;
    movementLocker.Setup(this);
    screen = IControlsScreen::Current();
    SetDefaultControlType();
}

void PlayerControls::SetDefaultControlType() {
    SetControlType(GameConfig().controlsAutoMovement == 1 ? ControlType::Autorun : ControlType::Freeform);
}

void PlayerControls::SetControlType(ControlType type) {
    if (controlScheme) controlScheme->Shutdown();
    currentControlType = type;
    controlScheme = MakeScheme(type);
    inputVec = engine::Vector3(0.0f);
    controlScheme->Setup(this);
}

void PlayerControls::OnFixedUpdate() {
    if (!enabled() || locker.locked() || !controlScheme) return;
    controlScheme->PhysicsTick();
}

void PlayerControls::OnUpdate() {
    if (!enabled() || locker.locked() || !controlScheme) return;
    controlScheme->Tick();
    const std::vector<engine::Touch>& touches =
        engine::Engine::Current().GetSystem<engine::Input>().touches();
    // A record whose finger is no longer reported (its lift came while the controls were off)
    // is released as a lift would release it, so no joystick or movement is left behind.
    std::vector<int> gone;
    for (const auto& [fingerId, record] : touchDictionary) {
        bool reported = false;
        for (const engine::Touch& touch : touches) reported = reported || touch.fingerId == fingerId;
        if (!reported) gone.push_back(fingerId);
    }
    for (int fingerId : gone) ReleaseRecord(fingerId);
    for (const engine::Touch& touch : touches) HandleTouch(touch);
}

void PlayerControls::ReleaseRecord(int fingerId) {
    auto found = touchDictionary.find(fingerId);
    if (found == touchDictionary.end()) return;
    const std::shared_ptr<TouchData> record = found->second;
    OnReleased(*record);
    touchDictionary.erase(fingerId);
}

void PlayerControls::HandleTouch(const engine::Touch& touch) {
    const engine::Vector2 pixels = touch.position;
    const engine::Vector2 fraction = MathExt::PixelToScreenPercentage(pixels, ScreenAxisType::Width);
    // A new touch on a finger id whose old record was never lifted ends that record first.
    if (touch.phase == engine::TouchPhase::Began) ReleaseRecord(touch.fingerId);
    std::shared_ptr<TouchData>& slot = touchDictionary[touch.fingerId];
    if (!slot) slot = std::make_shared<TouchData>(touch, fraction, engine::Time::unscaledTime());
    const std::shared_ptr<TouchData> record = slot;
    record->touch = touch;
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            controlScheme->OnPressed(*record);
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            record->pixelPosition = engine::Vector3(pixels.x, pixels.y, 0.0f);
            record->position = engine::Vector3(fraction.x, fraction.y, 0.0f);
            controlScheme->Holding(*record);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            record->pixelPosition = engine::Vector3(pixels.x, pixels.y, 0.0f);
            record->position = engine::Vector3(fraction.x, fraction.y, 0.0f);
            OnReleased(*record);
            touchDictionary.erase(touch.fingerId);
            break;
    }
}

void PlayerControls::OnReleased(TouchData& record) {
    // The scheme may be replaced by what the release sets off: hold the one that hears it.
    const std::shared_ptr<ControlsBase> scheme = controlScheme;
    if (!scheme) return;
    scheme->OnReleased(record);
    if (engine::Time::unscaledTime() >= record.onPressededTime + TAP_TIMEFRAME) return;
    const engine::Vector3 d = record.position - record.initialPosition;
    if (engine::math::Magnitude(d) < TAP_DISTANCE_MAX) {
        // With the developer panel open a touch is meant for the panel: no tap, and no swipe.
        if (!(screen && screen->IsDeveloperPanelOpen())) scheme->OnTapped(record);
        return;
    }
    scheme->OnSwiped(record, SwipeDirection(engine::Vector2(d.x, d.y)), engine::Vector3(d.x, 0.0f, d.y));
}

Direction4 PlayerControls::SwipeDirection(engine::Vector2 move) {
    const float angle = MathExt::Vector2AngleInDeg(move);
    if (angle > -45.0f && angle < 45.0f) return Direction4::Right;
    if (angle < -135.0f || angle > 135.0f) return Direction4::Left;
    if (angle >= 45.0f && angle <= 135.0f) return Direction4::Up;
    return Direction4::Down;
}

}  // namespace game
