#include "game/combat/mecha/mecha_arm.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/shortcuts.hpp"
#include "game/core/utilities/vector_ext.hpp"
#include "game/pawns/fighting/boss_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool MECHA_ARM_REGISTERED =
    engine::ComponentTypes::Register<MechaArm>("MechaArm") &&
    engine::Operations::Register<MechaArm>("MechaArm", {{"DestroyCore", &MechaArm::DestroyCore}});

// The beam found the player, not another pawn in its way.
bool IsPlayers(const engine::Collider* collider) {
    const Player* player = Player::I;
    return player && collider && collider->transform()->IsChildOf(player->transform());
}
}  // namespace

void MechaArm::Awake() {
    if (destroyedGraphics) destroyedGraphics->SetActive(false);
    if (destroyedParticles) destroyedParticles->SetActive(false);
    if (shootZoneObject) shootZoneObject->SetActive(false);
}

engine::SequenceHandle MechaArm::Shoot(float damage) {
    if (shootRoutine) StopSequence(shootRoutine);
    shootRoutine = StartSequence(ShootSequence(damage));
    return shootRoutine;
}

engine::SequenceHandle MechaArm::ShowDangerZone() {
    if (dangerZoneRoutine) StopSequence(dangerZoneRoutine);
    dangerZoneRoutine = StartSequence(DangerZoneSequence());
    return dangerZoneRoutine;
}

void MechaArm::AlignShootParticle() {
    engine::ParticleSystem* beam = shootParticle.get();
    const engine::Transform* from = shootPoint.get();
    if (beam && from) beam->transform()->SetPositionAndRotation(from->position(), from->rotation());
}

float MechaArm::BeamLength(const engine::Vector3& from) const {
    const auto hit = engine::Physics::Raycast(from, shootPoint->forward(), rayDistance, layerMask);
    return hit ? hit->distance : rayDistance;
}

engine::Sequence MechaArm::ShootSequence(float damage) {
    AlignShootParticle();
    if (engine::ParticleSystem* beam = shootParticle.get()) beam->Play();
    float elapsed = 0.0f;
    float nextDamageTime = 0.0f;
    while (elapsed < BEAM_SECONDS) {
        elapsed += engine::Time::deltaTime();
        AlignShootParticle();
        const engine::Transform* from = shootPoint.get();
        Player* player = Player::I;
        if (from && player && player->health) {
            const engine::Vector3 origin = from->position();
            const float length = BeamLength(origin);
            const auto hit =
                engine::Physics::SphereCast(origin, BEAM_RADIUS, from->forward(), length, playerMask);
            const float now = engine::Time::time();
            if (hit && IsPlayers(hit->collider.get()) && now >= nextDamageTime) {
                player->health->TakeDamage(GetHitParams(damage), PawnHealth::DamageLocationType::Generic);
                nextDamageTime = now + BEAM_HIT_INTERVAL;
            }
        }
        co_yield nullptr;
    }
    if (engine::ParticleSystem* beam = shootParticle.get()) beam->Stop();
    co_yield nullptr;
}

engine::Sequence MechaArm::DangerZoneSequence() {
    engine::SceneObject* zone = shootZoneObject.get();
    const engine::Transform* from = shootPoint.get();
    if (!zone || !from) co_return;
    zone->transform()->SetPositionAndRotation(VectorExt::SetY(from->position(), 0.0f),
                                              engine::math::LookRotation(from->forward(), engine::math::Up));
    if (engine::Transform* box = shootZoneBox.get()) {
        const float length = BeamLength(from->position() - engine::Vector3(0.0f, ZONE_RAY_DROP, 0.0f));
        engine::Vector3 scale = box->localScale();
        scale.z = length;
        box->SetLocalScale(scale);
        engine::Vector3 position = box->localPosition();
        position.z = length / 2.0f;
        box->SetLocalPosition(position);
    }
    zone->SetActive(true);
    zone->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 0.0f));
    engine::tween::Scale(zone->transform(), engine::Vector3(1.0f), ZONE_GROW_SECONDS);
    co_yield engine::WaitForSeconds(ZONE_SECONDS);
    if (shootZoneObject) shootZoneObject->SetActive(false);
}

void MechaArm::StopShooting() {
    if (shootRoutine) StopSequence(shootRoutine);
    if (shootZoneObject) shootZoneObject->SetActive(false);
    if (engine::ParticleSystem* beam = shootParticle.get()) beam->Stop();
}

void MechaArm::DestroyCore() {
    if (core) core->SetActive(false);
    CoreDestroyed = true;
}

void MechaArm::Destroy() {
    if (Destroyed) return;
    StopShooting();
    DestroyCore();
    Destroyed = true;
    for (const auto& renderer : handRenderers) {
        if (renderer) renderer->gameObject()->SetActive(false);
    }
    for (const auto& collider : colliders) {
        if (collider) collider->SetEnabled(false);
    }
    if (destroyedGraphics) destroyedGraphics->SetActive(true);
    if (destroyedParticles) destroyedParticles->SetActive(true);
}

HitParams MechaArm::GetHitParams(float damage) const {
    return HitParams(BossCombatSystem::GetRandomPlayerHitPoint(), engine::math::Up, transform()->position(),
                     engine::Vector3(0.0f), engine::math::Identity, damage, nullptr, nullptr, nullptr,
                     DamageType::Explosion, true, false);
}

void MechaArm::SetupColliders() {
    colliders.clear();
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(collider);
}

void MechaArm::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("handRenderers", handRenderers);
    f("destroyedGraphics", destroyedGraphics);
    f("destroyedParticles", destroyedParticles);
    f("colliders", colliders);
    f("shootPoint", shootPoint);
    f("core", core);
    f("shootZoneObject", shootZoneObject);
    f("shootZoneBox", shootZoneBox);
    f("shootParticle", shootParticle);
    f("muzzle", muzzle);
    f("playerMask", playerMask.value);
    f("layerMask", layerMask.value);
    f("rayDistance", rayDistance);
}

}  // namespace game
