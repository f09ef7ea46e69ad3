#include "game/core/records/weapon_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/melee_action_data.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/core/records/sound_data.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool WEAPON_DATA_REGISTERED = engine::RecordTypes::Register<WeaponData>("WeaponData");
[[maybe_unused]] const bool MELEE_WEAPON_DATA_REGISTERED =
    engine::RecordTypes::Register<MeleeWeaponData>("MeleeWeaponData");
[[maybe_unused]] const bool RANGED_WEAPON_DATA_REGISTERED =
    engine::RecordTypes::Register<RangedWeaponData>("RangedWeaponData");
[[maybe_unused]] const bool SHIELD_DATA_REGISTERED = engine::RecordTypes::Register<ShieldData>("ShieldData");
}  // namespace

void WeaponData::WeaponStatsData::Describe(engine::Fields& f) {
    f("headshotChance", headshotChance);
}

void WeaponData::Describe(engine::Fields& f) {
    GearData::Describe(f);
    f("stats", stats);
}

void MeleeWeaponData::MeleePhysicsInteractionData::Describe(engine::Fields& f) {
    f("victimPushForce", victimPushForce);
    f("ragdollPushBack", ragdollPushBack);
}

void MeleeWeaponData::MeleeDataValues::Describe(engine::Fields& f) {
    f("baseDamage", baseDamage);
}

float MeleeWeaponData::MeleeDataValues::GetDamageMultiplier(PawnType pawnType) {
    const QuorvKitGameConfig& config = GameConfig();
    return pawnType == PawnType::Player ? config.playerMeleeDamageMultiplier
                                        : config.enemyMeleeDamageMultiplier;
}

float MeleeWeaponData::MeleeDataPlayerValues::GetBaseDamage() const {
    return baseDamage * GetDamageMultiplier(PawnType::Player);
}

float MeleeWeaponData::MeleeDataEnemyValues::GetBaseDamage() const {
    return baseDamage * GetDamageMultiplier(PawnType::Enemy);
}

void MeleeWeaponData::Describe(engine::Fields& f) {
    WeaponData::Describe(f);
    f("combatCollection", combatCollection);
    f("finisherMove", finisherMove);
    f("meleeHitSound", meleeHitSound);
    f("physicsInteraction", physicsInteraction);
    f("playerValues", playerValues);
    f("enemyValues", enemyValues);
}

const MeleeWeaponData::MeleeDataValues& MeleeWeaponData::GetValues(PawnType pawnType) const {
    if (pawnType == PawnType::Player) return playerValues;
    return enemyValues;
}

void RangedWeaponData::CosshairBehaviourData::Describe(engine::Fields& f) {
    f("onlyAimAtChest", onlyAimAtChest);
    f("allowAimAtHead", allowAimAtHead);
}

void RangedWeaponData::Describe(engine::Fields& f) {
    WeaponData::Describe(f);
    f("projectileData", projectileData);
    f("shotData", shotData);
    f("shotPattern", shotPattern);
    f("crosshair", crosshair);
}

void ShieldData::Describe(engine::Fields& f) {
    GearData::Describe(f);
    f("health", health);
    f("preventStunLock", preventStunLock);
}

}  // namespace game
