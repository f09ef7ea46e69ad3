#include "game/pawns/health/pawn_health.hpp"

#include <cmath>
#include <limits>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/pawns/detection/player_detector.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/props/armor_piece.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_HEALTH_REGISTERED =
    engine::ComponentTypes::Register<PawnHealth>("PawnHealth");

constexpr float MISSILE_CHEST_ORIGIN_BACK = 2.0f;
const engine::Vector3 MISSILE_CHEST_PUSH(2.0f, 2.0f, 5.0f);

engine::Rigidbody* RigidbodyOf(const Pawn* pawn) {
    PawnPhysics* physics = pawn ? pawn->physics.get() : nullptr;
    return physics ? physics->rigidbody.get() : nullptr;
}

// The player's shot on its own target keeps that target a moment longer, as a tap on it
// does. A projectile's hit names the projectile's owner as its hitter.
void KeepPlayersTarget(const HitParams& hit, const Pawn* victim) {
    Player* player = Player::I;
    if (!hit.projectile || !player || hit.hitterPawn.get() != player) return;
    PlayerDetector* detector = player->playerDetector.get();
    if (detector && detector->targetPawn.get() == victim) detector->ResetTargetSwitchCooldown();
}
}  // namespace

float PawnHealth::Fraction(float a, float b, float v) {
    if (a == b) return 0.0f;
    return engine::math::Clamp01((v - a) / (b - a));
}

void PawnHealth::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    SubscribeToSkin();
}

void PawnHealth::SubscribeToSkin() {
    if (pawn && pawn->graphics) pawn->graphics->onSkinSetEvent.Add(this, &PawnHealth::OnSkinSet);
}

void PawnHealth::OnDestroy() {
    if (pawn && pawn->graphics) pawn->graphics->onSkinSetEvent.RemoveOwner(this);
}

void PawnHealth::SetupData(const HealthData* healthData, float multiplier) {
    data = healthData ? std::optional<HealthData>(*healthData) : std::nullopt;
    initialMaxHealth = healthData ? healthData->GetHealth() : 1.0f;
    maxHealth = health = initialMaxHealth * multiplier;
    healthPercentage = Fraction(0.0f, maxHealth, health);
}

void PawnHealth::SetMaxHealthMultiplier(float multiplier, bool heal) {
    maxHealth = initialMaxHealth * multiplier;
    if (!heal) return;
    health = maxHealth;
    healthPercentage = Fraction(0.0f, maxHealth, health);
}

void PawnHealth::SetHealth(float newHealth) {
    health = newHealth;
    healthPercentage = Fraction(0.0f, maxHealth, health);
}

void PawnHealth::OnSkinSet(PawnSkin* skin) {
    PawnHitboxGroup* current = hitboxGroup.get();
    if (!current || !current->IsLive()) {
        current = nullptr;
        auto* humanoid = dynamic_cast<HumanoidSkin*>(skin);
        PawnRig* rig = humanoid ? humanoid->rig.get() : nullptr;
        PawnHitboxGroup* base = rig ? rig->baseHitboxGroup.get() : nullptr;
        PawnHitboxGroup* custom =
            rig && rig->customHitboxGroup.enabled ? rig->customHitboxGroup.value.get() : nullptr;
        if (custom) {
            if (base) base->Toggle(false);
            current = custom;
        } else if (base) {
            base->Toggle(true);
            current = base;
        }
        hitboxGroup = current;
    }
    if (current) current->Setup(this);
}

void PawnHealth::SetMaxArmorHealth() {
    maxArmorHealth = 0.0f;
    if (pawn && pawn->inventory) {
        for (const auto& piece : pawn->inventory->armorPieces) {
            if (piece && piece->data) maxArmorHealth += piece->data->health;
        }
    }
    RefreshArmorHealth();
}

void PawnHealth::RefreshArmorHealth() {
    float current = 0.0f;
    if (pawn && pawn->inventory) {
        for (const auto& piece : pawn->inventory->armorPieces) {
            if (piece) current += piece->health;
        }
    }
    armorHealth = Fraction(0.0f, maxArmorHealth, current);
}

bool PawnHealth::Heal(float healAmount) {
    if (!isAlive || health >= maxHealth) return false;
    health = engine::math::Clamp(health + healAmount, 0.0f, maxHealth);
    healthPercentage = Fraction(0.0f, maxHealth, health);
    onHealEvent();
    return true;
}

void PawnHealth::TakeDamage(HitParams hit, DamageLocationType locationType) {
    if (!isAlive || (pawn && hit.hitterPawn.get() == pawn.get()) || hit.damage <= 0.0f) return;
    const HealthData record = data.value_or(HealthData{});
    if (record.armorDamageAbsorption > 0.0f) hit.damage *= 1.0f - record.armorDamageAbsorption * armorHealth;
    if (pawn && pawn->type == PawnType::Enemy) {
        const QuorvKitGameConfig& config = GameConfig();
        const float angle = engine::Random::Range(-KNOCKBACK_SPREAD, KNOCKBACK_SPREAD);
        const float factor =
            engine::Random::Range(config.enemyKnockbackMultiplierMin, config.enemyKnockbackMultiplierMax);
        const engine::Vector3 flat(hit.force.x, KNOCKBACK_LIFT, hit.force.z);
        hit.force =
            engine::math::Rotate(engine::math::AngleAxis(angle, engine::Vector3(0, 1, 0)), flat) * factor;
        KeepPlayersTarget(hit, pawn.get());
    }
    health -= hit.damage;
    healthPercentage = Fraction(0.0f, maxHealth, health);
    onTakeDamageEvent();
    if (health <= 0.0f) {
        if (hit.type == DamageType::Explosion) diedFromExplosion = true;
        if (hit.type == DamageType::Melee) diedFromMelee = true;
        if (locationType == DamageLocationType::Legs) diedFromLegshot = true;
        if (locationType == DamageLocationType::Head) diedFromHeadshot = true;
        diedFromOneHit = !hasTakenDamage;
        Death(hit);
    } else if (engine::Rigidbody* rigidbody = RigidbodyOf(pawn.get())) {
        if (PawnBody* body = pawn->body.get()) body->velocityLimiterLock.Lock(PUSH_TIME);
        rigidbody->SetVelocity(hit.force * record.pushBackMultiplier);
    }
    EventManager::Fight().OnPawnDamaged.Invoke(PawnDamagedFact{*this, hit, locationType});
    DamageFeedback(hit, locationType);
    hasTakenDamage = true;
}

bool PawnHealth::Death(HitParams hit) {
    if (!isAlive) return false;
    UpdateDeathType(hit);
    isAlive = false;
    onDeathEvent();
    if (pawn && pawn->body && pawn->body->colliders) {
        pawn->body->colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::Disabled);
    }
    if (hitboxGroup) hitboxGroup->Toggle(false);
    EventManager::Fight().OnPawnKilled.Invoke(PawnKilledFact{*this, hit, deathType});
    DeathFeedback(hit);
    if (pawn) pawn->SetEnabled(false);
    return true;
}

void PawnHealth::DamageFeedback(HitParams, DamageLocationType) {}

void PawnHealth::DeathFeedback(HitParams) {
    if (pawn) pawn->SetEnabled(false);
}

void PawnHealth::UpdateDeathType(const HitParams& hit) {
    if (diedFromExplosion) {
        deathType = DeathType::Explosive;
    } else if (diedFromMelee) {
        deathType = DeathType::Melee;
    } else if (diedFromOneHit) {
        // A hit without a hitter has no distance to measure: the sniper test is skipped.
        Pawn* hitter = hit.hitterPawn.get();
        const bool sniper =
            hitter && pawn &&
            engine::math::Distance(pawn->transform()->position(), hitter->transform()->position()) >=
                GameConfig().statsSniperKillDistanceMin;
        if (sniper) {
            deathType = DeathType::Sniper;
        } else if (diedFromHeadshot) {
            deathType = DeathType::Headshot;
        } else if (diedFromLegshot) {
            deathType = DeathType::Legshot;
        }
    } else if (diedFromLegshot) {
        deathType = DeathType::Legshot;
    }
}

void PawnHealth::InstaKill() {
    health = 0.0f;
    const engine::Vector3 position = pawn ? pawn->transform()->position() : transform()->position();
    Death(HitParams(position, engine::Vector3(0, 1, 0), position, engine::Vector3(0.0f),
                    engine::math::Identity, INSTA_KILL_DAMAGE, nullptr, nullptr, nullptr,
                    DamageType::Explosion, false, true));
}

void PawnHealth::MissileChestKill() {
    health = 0.0f;
    engine::Transform* self = pawn ? pawn->transform() : transform();
    const engine::Vector3 position = self->position();
    const engine::Vector3 forward = self->forward();
    bool rightOfCamera = false;
    if (engine::Camera* camera = engine::Camera::main()) {
        rightOfCamera = camera->transform()->InverseTransformPoint(position).x > 0.0f;
    }
    const engine::Vector3 push(rightOfCamera ? -MISSILE_CHEST_PUSH.x : MISSILE_CHEST_PUSH.x,
                               MISSILE_CHEST_PUSH.y, MISSILE_CHEST_PUSH.z);
    const float yaw = self->eulerAngles().y;
    Death(HitParams(position, forward, position - MISSILE_CHEST_ORIGIN_BACK * forward,
                    engine::math::Rotate(engine::math::Euler(0.0f, yaw, 0.0f), push), engine::math::Identity,
                    MISSILE_CHEST_KILL_DAMAGE, nullptr, nullptr, nullptr, DamageType::Explosion, true,
                    false));
}

void PawnHealth::ToggleGodMode(bool enable) {
    health = enable ? std::numeric_limits<float>::max() : maxHealth;
    healthPercentage = Fraction(0.0f, maxHealth, health);
}

void PawnHealth::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("hitboxGroup", hitboxGroup);
    f("maxHealth", maxHealth);
    f("health", health);
}

}  // namespace game
