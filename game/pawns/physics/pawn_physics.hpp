#pragma once
// Turns movement requests of controls and AI into velocity changes, with the acceleration
// and limits of the current medium (the profile's grounded or mid-air values) and the
// speed modifiers that zones and ziplines add.
#include <memory>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/records/pawn_physics_profile.hpp"
#include "game/core/records/speed_modifier.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class HumanoidBody;
class Vehicle;

class PawnPhysics : public PawnComponent {
  public:
    struct Events {
        engine::Event<> onLand;
    };

    static constexpr float LAND_LOCK_TIME = 0.5f;

    std::shared_ptr<PawnPhysicsProfile> physicsProfile;
    std::vector<SpeedModifier> speedModifiers;
    PawnPhysicsProfile::Values physicsValues;  // the current medium's values
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<HumanoidBody> body;
    bool vehicleMounted = false;
    engine::Ref<Vehicle> currentVehicle;
    Events events;

    void Setup(Pawn* owner) override;
    // Stores the profile and takes its values for the body's grounded state.
    void SetPhisicsProfile(std::shared_ptr<PawnPhysicsProfile> profile);
    void OnToggleGrounded(bool grounded);

    // Velocity += dir turned by the rotator's target yaw x acceleration x multiplier x time;
    // nothing while the part is locked.
    void LocalMove(engine::Vector3 dir, float deltaTime, float speedMultiplier = 1.0f);
    void MoveTowardsPoint(engine::Vector3 worldPoint, float deltaTime, float speedMultiplier = 1.0f);
    // As LocalMove with a world direction.
    void MoveInDirection(engine::Vector3 dir, float deltaTime, float speedMultiplier = 1.0f);

    float GetMaxSpeed() const;
    float GetDamping() const;
    // The horizontal speed as a fraction of the maximum speed, 0..1; 0 with no maximum.
    float GetSpeedPercentage() const;
    // Locks the part for a moment when a pawn other than the player lands.
    void Land();

    void Describe(engine::Fields& f) override;

  private:
    void TakeValues(bool grounded);
};

}  // namespace game
