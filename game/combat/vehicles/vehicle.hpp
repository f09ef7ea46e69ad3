#pragma once
// An enemy machine with its own health that carries enemy pawns. Only the player's hits, and
// hits with no hitter, wear its health; at 0 it dies once: its engine sound stops, its
// animator stops, its death content shows and its body falls, and a moment later its
// destructible breaks it apart. Then its riders die (also those who left it) and its body
// freezes. From its first frame its body is a root object moved by physics alone, shown and
// hidden with the vehicle.
#include <memory>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/content/wired_event.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/health/i_combat_hitable.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class DestructibleObject;
class IOnboardSpawner;
class Pawn;
class VehicleAudio;

class Vehicle : public engine::Component, public IHitable, public ICombatHitable {
  public:
    static constexpr float DEFAULT_HEALTH = 100.0f;
    static constexpr float DEFAULT_DESTRUCT_DELAY = 1.5f;

    // One event of a vehicle or of its spawner: the designer's calls, then the game's own.
    struct VehicleEvent {
        engine::WiredEvent calls;
        engine::Event<> listeners;

        void Invoke() const;
        void Describe(engine::Fields& f) { calls.Describe(f); }
    };
    // Each event is shared by pointer: a vehicle spawner makes its vehicles raise its own
    // damaged and destroyed events.
    struct VehicleEvents {
        std::shared_ptr<VehicleEvent> spawned = std::make_shared<VehicleEvent>();
        std::shared_ptr<VehicleEvent> damaged = std::make_shared<VehicleEvent>();
        std::shared_ptr<VehicleEvent> destroyed = std::make_shared<VehicleEvent>();
        std::shared_ptr<VehicleEvent> finished = std::make_shared<VehicleEvent>();

        void Describe(engine::Fields& f);
    };

    float health = DEFAULT_HEALTH;  // authored, also the maximum; may go below 0
    bool isAlive = true;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::Transform> massTargetCenter;  // the body's centre of mass, and a flyer's target
    engine::Ref<DestructibleObject> destructibleObject;
    engine::Ref<engine::SceneObject> normalContent;
    std::vector<engine::Ref<engine::Collider>> normalContentColliders;  // what riders and their shots ignore
    std::vector<engine::Ref<IOnboardSpawner>> pawnSpawners;
    engine::Ref<engine::Animator> animator;
    engine::Ref<VehicleAudio> vehicleAudio;
    float deathDestructDelay = DEFAULT_DESTRUCT_DELAY;
    engine::Ref<engine::SceneObject> deathContent;
    std::vector<engine::Ref<engine::ParticleSystem>> deathParticles;
    bool engineIsRunning = true;
    VehicleEvents events;
    float MaxHealth = 0.0f;  // the health at creation

    engine::Animator* Animator() const { return animator.get(); }
    float Health() const { return health; }

    // The maximum, the engine, the onboard spawners bound, the death content hidden.
    void Awake() override;
    // The centre of mass, the body detached, the destructible heard.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The body goes with the vehicle.
    void OnDestroy() override;
    // Alive: the alive step and the engine's volume by the sound setting; dead: the dead step.
    void FixedUpdate() override;

    virtual void AliveUpdate() {}
    virtual void DeadUpdate() {}
    void Hit(HitParams hitParams) override;
    // Once: the fall, then the destructible breaks after deathDestructDelay.
    virtual void Death();
    // A wired entry point: dies at once when alive.
    void KillInstantly();
    // A pawn spawned by a bound spawner: it and its shots ignore the vehicle, it rides along.
    void OnPawnSpawnedInside(Pawn& pawn);
    void OnDestroyed();
    void OnDamaged();
    // Authoring: normalContentColliders = every collider under normalContent.
    void SetupReferences();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DeathSequence();
    void IgnoreVehicle(engine::Collider& collider) const;
};

}  // namespace game
