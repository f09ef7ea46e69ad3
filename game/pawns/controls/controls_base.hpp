#pragma once
// A movement scheme: how the player moves under touch (a floating joystick, running along
// the level path, or not at all). It receives the touch events from PlayerControls and passes
// them on to its combat controls; a scheme lives from one SetControlType to the next.
#include <memory>

#include "engine/core/math.hpp"
#include "game/pawns/controls/combat_controls.hpp"
#include "game/pawns/controls/direction4.hpp"

namespace game {

class Player;
class PlayerControls;
struct TouchData;

class ControlsBase : public std::enable_shared_from_this<ControlsBase> {
  public:
    virtual ~ControlsBase() = default;

    Player* player = nullptr;
    PlayerControls* controls = nullptr;  // the owner
    std::shared_ptr<CombatControls> combatControls;
    CombatControlsType combatControlsType = CombatControlsType::Tap;

    // Stores the owner and starts with new tap combat controls.
    virtual void Setup(PlayerControls* owner);
    // Every touch event but a swipe reaches the combat controls; a swipe does nothing.
    virtual void Holding(TouchData& touch);
    virtual void Released();
    virtual void OnReleased(TouchData& touch);
    virtual void OnPressed(TouchData& touch);
    virtual void OnTapped(TouchData& touch);
    virtual void OnSwiped(TouchData& touch, Direction4 direction, engine::Vector3 direction3d);
    // Each frame: the combat controls' tick.
    virtual void Tick();
    virtual void PhysicsTick() {}
    // When the scheme is replaced.
    virtual void Shutdown() {}

    // Nothing for the current type unless forced; Auto keeps the controls and sets them up
    // again.
    void SetCombatControls(CombatControlsType type, bool force = false);
};

}  // namespace game
