#pragma once
// The body of humanoid pawns. Each physics step it casts for ground under the collider
// group's centre (one ray, and a sphere only when the ray finds nothing close enough),
// stands the pawn on it, lands it, lets it slide off slopes of 45 degrees or more, applies
// gravity, damping and the speed limit, and writes the velocity back. A kinematic body is
// left alone unless it walks (PawnBody::walksKinematic): then it goes the velocity's way,
// stopped short of walls and pawns, since nothing else would stop it.
#include <optional>

#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "game/pawns/physics/pawn_body.hpp"

namespace game {

class HumanoidGraphics;

class HumanoidBody : public PawnBody {
  public:
    static constexpr float GROUND_CAST_DISTANCE = 6.0f;
    static constexpr float STAND_HEIGHT_TOLERANCE = 0.4f;  // stands when below hit height + this
    static constexpr float SPHERE_CAST_SHRINK = 0.02f;
    static constexpr float MAX_STANDING_RISE_SPEED = 2.0f;
    static constexpr float LANDING_SPEED = -1.0f;  // falls faster than this land with effects
    static constexpr float LANDING_LOCK_TIME = 0.5f;
    static constexpr float STEEP_SLOPE_ANGLE = 45.0f;
    static constexpr float SLIDE_OFF_FORCE = 15.0f;
    static constexpr float WALK_CLEARANCE = 0.05f;  // a walking kinematic body stops this far short
    static constexpr int MAX_WALK_SLIDES = 3;       // blocks met in one step before it stops

    float groundAngle = 0.0f;  // 0 on flat ground, 90 on a wall
    engine::Vector3 groundPoint{0.0f};
    engine::Vector3 groundNormal{0.0f, 1.0f, 0.0f};
    engine::RaycastHit groundHit;
    engine::Ref<HumanoidGraphics> graphics;
    engine::Ref<engine::Collider> groundDataCollider;  // the collider whose surface is cached
    engine::Ref<Surface> groundDataSurface;            // that collider's surface

    void Setup(Pawn* owner) override;
    void OnFixedUpdate() override;
    void OnGroundEnter() override;
    void OnGroundExit() override;

    // Whether ground lies under the pawn, with the hit that found it.
    virtual std::optional<engine::RaycastHit> DetectGround();
    // The Surface on the collider's body when it has one, else on the collider.
    static Surface* GetGroundSurface(engine::Collider* collider);
    // Cuts the horizontal speed down to maxVel; the vertical speed stays.
    static void LimitVelocity(engine::Vector3& velocity, float maxVel);

  private:
    // Moves the kinematic body by one step of the velocity, cut short of a wall or pawn in the
    // way and sliding along it; the velocity loses its part into what blocked it.
    void WalkKinematic(engine::Vector3& velocity, float dt);
    // Where the ground and walk casts start: the collider group's centre, else the fallback.
    engine::Vector3 CastCentre(engine::Vector3 fallback) const;
    // The radius of their sphere casts, a little under the collider group's.
    float CastRadius() const;
};

}  // namespace game
