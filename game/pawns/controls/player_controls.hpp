#pragma once
// The player's input part. Each frame it reads the touches, keeps one record per finger and
// turns each finger's life into press, hold and release for the active movement scheme; a
// quick release is a tap when it barely moved and a swipe in one of four directions when it
// moved farther.
#include <map>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/input/touch.hpp"
#include "game/core/utilities/feature_locker.hpp"
#include "game/pawns/controls/controls_base.hpp"
#include "game/pawns/controls/controls_screen.hpp"
#include "game/pawns/controls/direction4.hpp"
#include "game/pawns/controls/touch_data.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnPhysics;
class Player;

class PlayerControls : public PawnComponent {
  public:
    enum class ControlType { Freeform = 0, Autorun = 1, Disabled = 2, MissileChest = 3 };

    static constexpr float TAP_TIMEFRAME = 0.15f;    // unscaled seconds
    static constexpr float TAP_DISTANCE_MAX = 0.1f;  // screen widths
    static constexpr float ANALOG_DEADZONE = 0.04f;

    std::shared_ptr<ControlsBase> controlScheme;
    engine::Vector3 inputVec{0.0f};  // local: x sideways, z forward
    bool inputMoving = false;        // a joystick finger drives movement
    ControlType currentControlType = ControlType::Freeform;
    engine::Ref<Player> player;
    engine::Ref<PawnPhysics> physics;
    FeatureLocker movementLocker;  // while locked, the joystick does not move the player
    std::map<int, std::shared_ptr<TouchData>> touchDictionary;
    // The interface's joystick, crosshair and developer panel: the current one at set-up,
    // before the first scheme sets up on it; may be unset.
    std::shared_ptr<IControlsScreen> screen;

    void Setup(Pawn* owner) override;
    // Auto-run when the remote configuration makes it the default, else the joystick.
    void SetDefaultControlType();
    // Always a new scheme, also for the current type.
    void SetControlType(ControlType type);
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void HandleTouch(const engine::Touch& touch);
    // The scheme's release, then the tap or swipe the release makes.
    void OnReleased(TouchData& record);

    // The direction of a swipe by the angle of its move: right within 45 degrees of +x, up
    // and down including the diagonals.
    static Direction4 SwipeDirection(engine::Vector2 move);

  private:
    void ReleaseRecord(int fingerId);
};

}  // namespace game
