#pragma once
// The part that owns a pawn's rigid body and knows whether the pawn stands on ground.
// The base keeps the grounded state and its events; HumanoidBody does the per-step ground
// detection, landing, sliding off slopes, gravity, damping and the speed limit.
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/core/utilities/feature_locker.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class Surface;

class PawnBody : public PawnComponent {
  public:
    struct Events {
        engine::Event<bool> onGrounded;         // every change of the grounded flag
        engine::Event<engine::Vector3> onLand;  // the landing velocity
    };

    bool isDynamic = true;  // false: no ground, gravity or speed work
    // A kinematic body that still walks: each step it is moved by its velocity, short of
    // what blocks it, instead of standing wherever its transform is put.
    bool walksKinematic = false;
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<PawnColliderGroup> colliders;
    bool grounded = true;
    bool groundFound = true;
    engine::Vector3 localVelocity{0.0f};     // in the pawn's frame, after the last physics step
    FeatureLocker velocityLimiterLock;       // while locked the speed limit is not applied
    engine::Ref<Surface> ungroundedSurface;  // the ground surface when the pawn left the ground
    engine::Ref<Surface> groundSurface;      // none while airborne or on a collider without one
    Events events;

    void Setup(Pawn* owner) override;

    virtual void ToggleGround(bool toggle);
    virtual void Land(engine::Vector3 force);
    virtual void OnGroundEnter() {}
    virtual void OnGroundExit() {}

    void Describe(engine::Fields& f) override;
};

}  // namespace game
