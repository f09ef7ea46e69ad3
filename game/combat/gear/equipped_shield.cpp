#include "game/combat/gear/equipped_shield.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/core/random.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/services/event_manager.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"
#include "game/core/services/trash.hpp"
#include "game/pawns/fighting/pawn_inventory.hpp"
#include "game/pawns/health/fight_facts.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/physics/pawn_body.hpp"
#include "game/pawns/props/gib_group.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/effects/hit_flasher.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EQUIPPED_SHIELD_REGISTERED =
    engine::ComponentTypes::Register<EquippedShield>("EquippedShield");
}

void EquippedShield::Setup(Pawn* owner, GearData* data) {
    shieldData = dynamic_cast<ShieldData*>(data);
    health = shieldData ? shieldData->health : 0.0f;
    EquippedGear::Setup(owner, data);
    if (flasher) flasher->Setup();
}

void EquippedShield::Hit(HitParams hit) {
    Pawn* bearer = ownerPawn.get();
    if (breaking_) return;
    if (bearer && bearer->health && !bearer->health->isAlive) return;
    if (bearer && hit.hitterPawn.get() == bearer) return;
    // Only a projectile is a shot: a melee strike or a blast on the shield is none.
    if (hit.type == DamageType::Projectile)
        EventManager::Fight().OnShotHit.Invoke(ShotFact{hit.hitterPawn.get()});
    if (bearer && bearer->type == PawnType::Enemy) {
        const QuorvKitGameConfig& config = GameConfig();
        const engine::Vector3 flat(hit.force.x, KNOCKBACK_LIFT, hit.force.z);
        hit.force =
            engine::math::AngleAxis(engine::Random::Range(-KNOCKBACK_SPREAD, KNOCKBACK_SPREAD),
                                    engine::Vector3(0, 1, 0)) *
            flat *
            engine::Random::Range(config.enemyKnockbackMultiplierMin, config.enemyKnockbackMultiplierMax);
    }
    health = std::max(0.0f, health - hit.damage);
    HitSound(hit.type);
    if (health <= 0.0f) {
        Break();
        return;
    }
    if (flasher) flasher->Flash();
    KnockBack(hit.force);
}

void EquippedShield::HitSound(DamageType type) const {
    SoundManager* hub = SoundManager::I;
    if (!hub || !WithinCameraDistance(transform()->position(), HIT_SOUND_DISTANCE)) return;
    if (!MusicSystem::I || !MusicSystem::I->canHit) return;
    const SoundData* sound =
        type == DamageType::Projectile ? hub->sounds.shieldHit.get() : hub->turretSounds.turretHit.get();
    Sound::PlaySound(sound, gameObject(), true);
}

void EquippedShield::KnockBack(const engine::Vector3& force) const {
    Pawn* bearer = ownerPawn.get();
    PawnBody* bearerBody = bearer ? bearer->body.get() : nullptr;
    if (!bearer || !bearer->physics || !bearerBody || !bearerBody->rigidbody) return;
    bearerBody->velocityLimiterLock.Lock(KNOCKBACK_DURATION);
    const float pushBack =
        bearer->health && bearer->health->data ? bearer->health->data->pushBackMultiplier : 1.0f;
    bearerBody->rigidbody->SetVelocity(force * pushBack);
}

void EquippedShield::Break() {
    if (breaking_) return;
    breaking_ = true;
    StartSequence(BreakSequence());
}

engine::Sequence EquippedShield::BreakSequence() {
    transform()->SetParent(nullptr, true);
    if (normalContent) normalContent->SetActive(false);
    if (destroyedContent) destroyedContent->SetActive(true);
    PawnInventory* inventory = ownerPawn ? ownerPawn->inventory.get() : nullptr;
    if (inventory && shieldData) {
        PawnInventory::EquippedGearData& slot = shieldData->handedness == HandednessType::Lefty
                                                    ? inventory->leftHandGear
                                                    : inventory->rightHandGear;
        slot.Clear(false);
    }
    const float stay = gibGroup ? gibGroup->Dissolve().delay.max + gibGroup->Dissolve().duration.max
                                : BROKEN_STAY_WITHOUT_GIBS;
    co_yield engine::WaitForSeconds(stay);
    Trash::Add(gameObject(), true);
}

void EquippedShield::Describe(engine::Fields& f) {
    EquippedGear::Describe(f);
    f("normalContent", normalContent);
    f("destroyedContent", destroyedContent);
    f("gibGroup", gibGroup);
    f("flasher", flasher);
}

}  // namespace game
