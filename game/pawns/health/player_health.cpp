#include "game/pawns/health/player_health.hpp"

#include "engine/content/component_types.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/core/save/save.hpp"
#include "game/core/services/asset_manager.hpp"
#include "game/core/services/game_manager.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/graphics/humanoid_skin.hpp"
#include "game/pawns/graphics/pawn_rig.hpp"
#include "game/pawns/player/player.hpp"
#include "game/presentation/audio/music_handler.hpp"
#include "game/presentation/audio/music_system.hpp"
#include "game/presentation/audio/sound.hpp"
#include "game/presentation/audio/sound_manager.hpp"
#include "game/presentation/camera/camera_shaker.hpp"
#include "game/presentation/camera/camera_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_HEALTH_REGISTERED =
    engine::ComponentTypes::Register<PlayerHealth>("PlayerHealth");

// The hitting weapon's own hit sound for a melee weapon that has one, else the shared one.
const SoundData* DamageSound(const HitParams& hit, const SoundManager& sounds) {
    const MeleeWeaponData* melee = hit.MeleeWeaponRecord();
    if (melee && melee->meleeHitSound) return melee->meleeHitSound.get();
    return sounds.sounds.takeDamage.get();
}
}  // namespace

void PlayerHealth::Setup(Pawn* owner) {
    player = dynamic_cast<Player*>(owner);
    HumanoidHealth::Setup(owner);
}

bool PlayerHealth::Heal(float healAmount) {
    const bool healed = HumanoidHealth::Heal(healAmount);
    if (healed && SoundManager::I) SoundManager::I->PickUpEffectSound(SoundManager::PickUpEffect::Heal);
    return healed;
}

void PlayerHealth::DamageFeedback(HitParams hit, DamageLocationType locationType) {
    HumanoidHealth::DamageFeedback(hit, locationType);
    if (MusicSystem::I && MusicSystem::I->musicHandler)
        MusicSystem::I->musicHandler->BumpTension(DAMAGE_TENSION);
    if (SoundManager* sounds = SoundManager::I;
        sounds && !Save::settingsData().soundMuted && sounds->playerdamageCooldown.Allows()) {
        Sound::PlaySound(DamageSound(hit, *sounds), gameObject(), true);
        sounds->playerdamageCooldown.Restart();
    }
    CameraShaker* shaker = CameraSystem::I ? CameraSystem::I->Shaker() : nullptr;
    if (shaker && AssetManager::I) {
        const AssetManager::CommonShakes& shakes = AssetManager::I->Shakes();
        shaker->Shake(
            hit.type == DamageType::Melee ? shakes.takeDamageMelee.get() : shakes.takeDamageProjectile.get(),
            1.0f);
    }
}

engine::Vector3 PlayerHealth::DeathForce(const HitParams& hit) {
    const ProjectileData* record = hit.projectileData.get();
    if (!record) return hit.force;
    const Optional<float>& pushBack = record->GetValues(PawnType::Player).ragdollPushBack;
    if (!pushBack.enabled) return hit.force;
    const engine::Vector3 along = hit.point - hit.origin;
    const float length = engine::math::Distance(hit.point, hit.origin);
    return length > 0.0f ? along / length * pushBack.value : engine::Vector3(0.0f);
}

void PlayerHealth::DeathFeedback(HitParams hit) {
    GoLimp(DeathForce(hit));
    if (graphics && graphics->skin && graphics->skin->rig) graphics->skin->rig->ToggleFirstPerson(false);
    if (GameManager::I) GameManager::I->GameOver();
    HumanoidHealth::DeathFeedback(hit);
}

}  // namespace game
