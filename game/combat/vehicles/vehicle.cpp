#include "game/combat/vehicles/vehicle.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/combat/gear/equipped_gear.hpp"
#include "game/combat/vehicles/i_onboard_spawner.hpp"
#include "game/core/records/pawn_type.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_collider_group.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/presentation/audio/vehicle_audio.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool VEHICLE_REGISTERED = engine::ComponentTypes::Register<Vehicle>("Vehicle");
// Scene events of the level bring a vehicle down.
[[maybe_unused]] const bool VEHICLE_OPERATIONS_REGISTERED =
    engine::Operations::Register<Vehicle>("Vehicle", {{"KillInstantly", &Vehicle::KillInstantly}});
}  // namespace

void Vehicle::VehicleEvent::Invoke() const {
    calls.Invoke();
    listeners();
}

void Vehicle::VehicleEvents::Describe(engine::Fields& f) {
    f("spawned", *spawned);
    f("damaged", *damaged);
    f("destroyed", *destroyed);
    f("finished", *finished);
}

void Vehicle::Awake() {
    MaxHealth = health;
    if (VehicleAudio* audio = vehicleAudio.get(); audio && engineIsRunning) {
        if (engine::AudioSource* source = audio->Engine()) source->Play();
    }
    for (const auto& spawner : pawnSpawners) {
        if (IOnboardSpawner* onboard = spawner.get()) onboard->SetVehicle(this);
    }
    if (deathContent) deathContent->SetActive(false);
}

void Vehicle::Start() {
    engine::Rigidbody* rigidbody = body.get();
    if (rigidbody) {
        if (massTargetCenter) rigidbody->SetCenterOfMass(massTargetCenter->localPosition());
        rigidbody->transform()->SetParent(nullptr, true);
    }
    if (DestructibleObject* breaker = destructibleObject.get()) {
        breaker->destroyedEvent.Add(this, &Vehicle::OnDestroyed);
        breaker->damagedEvent.Add(this, &Vehicle::OnDamaged);
    }
}

void Vehicle::OnEnable() {
    if (body) body->gameObject()->SetActive(true);
}

void Vehicle::OnDisable() {
    if (body) body->gameObject()->SetActive(false);
}

void Vehicle::OnDestroy() {
    // Detached, the body is no longer destroyed with the vehicle's object.
    engine::Rigidbody* rigidbody = body.get();
    if (rigidbody && rigidbody->transform()->parent() == nullptr) engine::Destroy(rigidbody->gameObject());
}

void Vehicle::FixedUpdate() {
    if (!isAlive) {
        DeadUpdate();
        return;
    }
    AliveUpdate();
    VehicleAudio* audio = vehicleAudio.get();
    engine::AudioSource* source = audio ? audio->Engine() : nullptr;
    if (source && engineIsRunning) source->volume = VehicleAudio::VolumeOverrider();
}

void Vehicle::Hit(HitParams hitParams) {
    const Pawn* hitter = hitParams.hitterPawn.get();
    if (!isAlive || (hitter && hitter->type != PawnType::Player)) return;
    health -= hitParams.damage;
    if (health <= 0.0f) Death();
}

void Vehicle::Death() {
    if (!isAlive) return;
    isAlive = false;
    if (VehicleAudio* audio = vehicleAudio.get()) audio->VehicleDeath();
    if (engine::Animator* anim = animator.get()) anim->SetEnabled(false);
    if (deathContent) deathContent->SetActive(true);
    if (engine::Rigidbody* rigidbody = body.get()) {
        rigidbody->SetKinematic(false);
        rigidbody->SetUseGravity(true);
    }
    StartRoutine(DeathSequence());
}

engine::Sequence Vehicle::DeathSequence() {
    co_yield engine::WaitForSeconds(deathDestructDelay);
    if (DestructibleObject* breaker = destructibleObject.get()) breaker->DestroyInstantly();
}

void Vehicle::KillInstantly() {
    if (!isAlive) return;
    health = 0.0f;
    Death();
}

void Vehicle::OnDestroyed() {
    events.destroyed->Invoke();
    for (const auto& spawner : pawnSpawners) {
        const IOnboardSpawner* onboard = spawner.get();
        if (!onboard) continue;
        // A copy: each death leaves the spawner's list.
        const std::vector<engine::Ref<Pawn>> riders = onboard->SpawnedPawns();
        for (auto it = riders.rbegin(); it != riders.rend(); ++it) {
            Pawn* rider = it->get();
            if (rider && rider->health) rider->health->InstaKill();
        }
    }
    for (const auto& particles : deathParticles) {
        if (particles) particles->Stop();
    }
    if (engine::Rigidbody* rigidbody = body.get()) rigidbody->SetKinematic(true);
}

void Vehicle::OnDamaged() {
    events.damaged->Invoke();
}

void Vehicle::IgnoreVehicle(engine::Collider& collider) const {
    for (const auto& own : normalContentColliders) {
        if (own) engine::Physics::IgnoreCollision(collider, *own);
    }
}

void Vehicle::OnPawnSpawnedInside(Pawn& pawn) {
    PawnBody* pawnBody = pawn.body.get();
    if (const PawnColliderGroup* group = pawnBody ? pawnBody->colliders.get() : nullptr) {
        for (const auto& collider : group->mainColliders) {
            if (collider) IgnoreVehicle(*collider);
        }
        if (group->slidingCollider.enabled && group->slidingCollider.value) {
            IgnoreVehicle(*group->slidingCollider.value);
        }
    }
    if (const auto* humanoid = dynamic_cast<HumanoidGraphics*>(pawn.graphics.get())) {
        const PawnRig* rig = humanoid->skin ? humanoid->skin->rig.get() : nullptr;
        if (rig) {
            for (const auto& collider : rig->colliders) {
                if (collider) IgnoreVehicle(*collider);
            }
        }
        if (const PawnInventory* inventory = pawn.inventory.get()) {
            for (const auto& gear : inventory->gear) {
                if (!gear) continue;
                for (engine::Collider* collider :
                     gear->gameObject()->GetComponentsInChildren<engine::Collider>(true))
                    IgnoreVehicle(*collider);
            }
        }
    }
    if (PawnPhysics* physics = pawn.physics.get()) {
        physics->vehicleMounted = true;
        physics->currentVehicle = this;
    }
    if (engine::Rigidbody* rigidbody = pawnBody ? pawnBody->rigidbody.get() : nullptr)
        rigidbody->SetKinematic(true);
}

void Vehicle::SetupReferences() {
    if (!normalContent) return;
    normalContentColliders.clear();
    for (engine::Collider* collider : normalContent->GetComponentsInChildren<engine::Collider>(true))
        normalContentColliders.emplace_back(collider);
}

void Vehicle::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("health", health);
    f("body", body);
    f("massTargetCenter", massTargetCenter);
    f("destructibleObject", destructibleObject);
    f("normalContent", normalContent);
    f("normalContentColliders", normalContentColliders);
    f("pawnSpawners", pawnSpawners);
    f("animator", animator);
    f("vehicleAudio", vehicleAudio);
    f("deathDestructDelay", deathDestructDelay);
    f("deathContent", deathContent);
    f("deathParticles", deathParticles);
    f("engineIsRunning", engineIsRunning);
}

}  // namespace game
