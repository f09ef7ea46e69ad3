#pragma once
// Combat controls turn the touch events a movement scheme passes on into attacks with the
// player's current weapon. Each scheme owns one; the kinds override what they answer.
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class ControlsBase;
class FirstPersonCamera;
class IControlsScreen;
class IHitable;
class Pawn;
class Player;
struct TouchData;

enum class CombatControlsType { Tap = 0, Aim = 1, Auto = 2, MissileChest = 3 };

class CombatControls : public std::enable_shared_from_this<CombatControls> {
  public:
    static constexpr float RANGED_ATTACK_DISTANCE = 15.0f;
    // The hand aims for a second after a shot, then turns back to rest at twice that pace.
    static constexpr float HAND_AIM_HOLD = 1.0f;
    static constexpr float HAND_RETURN_SPEED = 2.0f;
    static constexpr int AIMING_ARM_BONE = 3;  // counted from the shoulder, 0 first

    // What lies under a finger: a pawn's shield (its rigid body carries it) or hitbox, another
    // hit target, or nothing, with the point to attack (the ray's end when it hit nothing).
    struct AttackData {
        bool pawnHit = false;
        Pawn* pawn = nullptr;
        engine::Vector3 point{0.0f};
        IHitable* hitTarget = nullptr;
    };

    virtual ~CombatControls() = default;

    ControlsBase* controlsBase = nullptr;  // the owning scheme
    engine::Ref<Player> player;

    // The reach of the touch ray.
    virtual float RangedAttackDistance() const { return RANGED_ATTACK_DISTANCE; }
    virtual void Setup(ControlsBase* owner);
    virtual void Tick() {}
    virtual void Holding(TouchData&) {}
    virtual void Released() {}
    virtual void OnPressed(TouchData&) {}
    virtual void OnReleased(TouchData&) {}
    virtual void OnTapped(TouchData&) {}

    // By the current weapon's kind: a gun (also a mounted one) shoots at the point, a melee
    // weapon swings; nothing without a weapon.
    void Attack(engine::Vector3 attackPoint);
    // Nothing while the player hangs on a ledge; buffered while the combat lock is held.
    void MeleeAttack();
    AttackData GetAttackDataUnderTouch(const TouchData& touch) const;
    // Aims the hand at the point, shoots unless the combat lock is held, holds the aim and
    // turns the hand back to rest. It belongs to the player, so it runs on when these
    // controls are replaced.
    static engine::Sequence AttackSequence(engine::Ref<Player> player, engine::Vector3 attackPoint);

  protected:
    IControlsScreen* Screen() const;
    static FirstPersonCamera* FirstPerson();

  private:
    engine::SequenceHandle attackRoutine_;
};

}  // namespace game
