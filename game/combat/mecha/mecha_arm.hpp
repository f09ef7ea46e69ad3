#pragma once
// One arm of the mecha boss: it fires a two-second beam from its shoot point that hurts the
// player at most every 0.1 s, and shows beforehand a danger zone on the ground along the
// beam. Its core is its weak point; losing the arm hides its hand, switches its colliders off
// and shows its wreck.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/layers.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/health/hit_params.hpp"

namespace game {

class MechaArm : public engine::Component {
  public:
    static constexpr float DEFAULT_RAY_DISTANCE = 10.0f;
    static constexpr float BEAM_SECONDS = 2.0f;
    static constexpr float BEAM_RADIUS = 0.25f;
    static constexpr float BEAM_HIT_INTERVAL = 0.1f;
    // The zone's length is measured this far below the shoot point, nearer the ground.
    static constexpr float ZONE_RAY_DROP = 1.0f;
    static constexpr float ZONE_GROW_SECONDS = 0.3f;
    static constexpr float ZONE_SECONDS = 0.6f;

    // Authored.
    std::vector<engine::Ref<engine::Renderer>> handRenderers;  // the intact hand
    engine::Ref<engine::SceneObject> destroyedGraphics;
    engine::Ref<engine::SceneObject> destroyedParticles;
    std::vector<engine::Ref<engine::Collider>> colliders;  // every collider under the arm
    engine::Ref<engine::Transform> shootPoint;             // the beam's origin and direction
    engine::Ref<engine::SceneObject> core;
    engine::Ref<engine::SceneObject> shootZoneObject;
    engine::Ref<engine::Transform> shootZoneBox;  // stretched to the beam's length
    engine::Ref<engine::ParticleSystem> shootParticle;
    engine::Ref<engine::ParticleSystem> muzzle;
    engine::LayerMask playerMask;  // where the beam finds the player
    engine::LayerMask layerMask;   // what stops the beam
    float rayDistance = DEFAULT_RAY_DISTANCE;

    // Run time.
    engine::SequenceHandle shootRoutine;
    engine::SequenceHandle dangerZoneRoutine;
    bool Destroyed = false;
    bool CoreDestroyed = false;

    engine::ParticleSystem* Muzzle() const { return muzzle.get(); }
    engine::ParticleSystem* ShootParticle() const { return shootParticle.get(); }

    // The wreck, the particles and the danger zone hidden.
    void Awake() override;

    // Starts the beam, each hit dealing the damage; the caller may wait for the handle.
    engine::SequenceHandle Shoot(float damage);
    engine::SequenceHandle ShowDangerZone();
    // The beam effect takes the shoot point's pose.
    void AlignShootParticle();
    // Ends a running beam, with its effect, and hides the danger zone.
    void StopShooting();
    // The core hidden; a wired entry point for the core's destruction.
    void DestroyCore();
    // Once: the beam ended, the core gone, the hand hidden, the colliders off, the wreck shown.
    void Destroy();
    // The hit a beam deals the player: at its chest, as an explosion without a hitter.
    HitParams GetHitParams(float damage) const;
    // Authoring: colliders = every collider under the arm.
    void SetupColliders();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence ShootSequence(float damage);
    engine::Sequence DangerZoneSequence();
    // The length of a ray from the point along the shoot point's forward axis, up to what
    // stops it, at most rayDistance.
    float BeamLength(const engine::Vector3& from) const;
};

}  // namespace game
