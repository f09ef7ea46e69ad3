#pragma once
// The mecha boss: a walking vehicle driven by an enemy in its cabin. Activated, it shows its
// health bar, walks in to its first action point and makes its driver the player's target;
// then, on a timer, it either strafes to a neighbouring action point or raises its attack
// event (the combat behaviour attacks and reports the action complete after its stun). It
// loses an arm at 60 % health and the other at 20 %, when its cabin opens; a shot core drops
// its health straight to the next threshold. With both arms lost it only moves, with long
// pauses.
#include <vector>

#include "engine/content/wired_event.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "game/combat/vehicles/vehicle.hpp"

namespace game {

class MechaArm;
class VehicleUI;

class BossMechaVehicle : public Vehicle {
  public:
    static constexpr float ACTIVATION_DELAY = 2.0f;
    static constexpr float WALK_SECONDS = 4.0f;  // the walk in, and each move
    static constexpr float SPEED_BLEND_SECONDS = 1.0f;
    static constexpr float WALK_SPEED_Z = 0.5f;
    static constexpr float STRAFE_SPEED_X = 0.5f;
    static constexpr float MOVE_AFTER_ATTACK_CHANCE = 0.7f;
    static constexpr float FIRST_ARM_HEALTH = 0.6f;
    static constexpr float SECOND_ARM_HEALTH = 0.2f;
    // A shot core leaves the health just under the threshold it crosses.
    static constexpr float FIRST_CORE_HEALTH = 0.595f;
    static constexpr float SECOND_CORE_HEALTH = 0.195f;
    static constexpr float CABIN_OPEN_DEGREES = -200.0f;
    static constexpr float CABIN_OPEN_SECONDS = 0.75f;
    static constexpr float DEFAULT_DELAY_AFTER_ACTION = 1.0f;
    static constexpr float DEFAULT_DELAY_AFTER_ACTION_LONG = 8.0f;

    // Authored.
    engine::Ref<VehicleUI> ui;
    engine::Ref<MechaArm> rightArm;
    engine::Ref<MechaArm> leftArm;
    engine::Ref<DestructibleObject> destructable;  // broken by SelfDestroy
    engine::Ref<engine::Transform> doorBone;
    engine::Ref<engine::Transform> initialActionPoint;
    std::vector<engine::Ref<engine::Transform>> actionPoints;  // sorted by world x at creation
    engine::WiredEvent actionEvent;                            // the mecha attacks
    engine::WiredEvent onArmDestroyed;
    engine::WiredEvent onDeath;
    engine::WiredEvent onCabinOpened;
    float delayAfterAction = DEFAULT_DELAY_AFTER_ACTION;
    float delayAfterActionLong = DEFAULT_DELAY_AFTER_ACTION_LONG;  // once both arms are lost

    // Run time.
    bool activated = false;
    bool previouslyMoved = true;         // so the first action is an attack
    engine::SequenceHandle moveRoutine;  // the walk in or a move
    float nextActionTime = 0.0f;
    int DestroyedArmCount = 0;
    engine::Ref<engine::Transform> currentActionPoint;
    bool InAction = false;  // a move, or an attack with its stun

    MechaArm* RightArm() const { return rightArm.get(); }
    MechaArm* LeftArm() const { return leftArm.get(); }

    // The action points sorted, then the vehicle's creation.
    void Awake() override;
    // Alive, activated, idle and due, during play: the next action.
    void Update() override;

    // A wired entry point: the health bar shown and the walk in started.
    void Activate();
    // A wired entry point: when alive, breaks destructable at once and dies.
    void SelfDestroy();
    // A wired entry point, after the arm's own DestroyCore: the health drops to just under
    // the next arm threshold.
    void CoreDestroyed();
    // Also wears the arms away at their thresholds, after the vehicle's hit.
    void Hit(HitParams hitParams) override;
    // Once: the health bar hidden, the walk or move stopped, onDeath raised, then the fall.
    void Death() override;
    void ActionTime();
    void ActionComplete();
    void MoveToNextActionPoint();
    void StopMoving();
    void DestroyArm(float healthPercent);
    // Turns the door a further CABIN_OPEN_DEGREES about its x axis.
    void OpenCabin();
    // From the first point the second, from the last the one before, else either at random.
    engine::Transform* GetNextActionPoint() const;

    void Describe(engine::Fields& f) override;

  private:
    enum class Motion { None, Walk, Move };

    engine::Sequence WalkSequence();
    engine::Sequence MoveSequence();
    // Slides the body from where it stands to the point over WALK_SECONDS: an arm lost
    // mid-move leaves it between two points, and the next move sets off from there.
    engine::Sequence GoTo(engine::Ref<engine::Transform> target);
    // The end of the walk in: the driver targeted when there is one, the action cycle on.
    void FinishActivation();
    void BlendSpeed(int parameter, float to);
    MechaArm* ArmToDestroy() const;

    Motion motion_ = Motion::None;
    engine::tween::Tween speedBlend_;
};

}  // namespace game
