#include "game/core/records/projectile_data.hpp"

#include "engine/reflect/fields.hpp"

#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROJECTILE_DATA_REGISTERED =
    engine::RecordTypes::Register<ProjectileData>("ProjectileData");
}  // namespace

float ProjectileData::ProjectileDataValues::GetDamageMultiplier(PawnType pawnType) {
    const QuorvKitGameConfig& config = GameConfig();
    return pawnType == PawnType::Player ? config.playerRangeDamageMultiplier
                                        : config.enemyRangeDamageMultiplier;
}

RangeF ProjectileData::ProjectileDataValues::GetDamage(PawnType pawnType) const {
    return damage * GetDamageMultiplier(pawnType);
}

float ProjectileData::ProjectileDataValues::GetRandomDamage(PawnType pawnType) const {
    return damage.GetRandom() * GetDamageMultiplier(pawnType);
}

void ProjectileData::ProjectileDataValues::Describe(engine::Fields& f) {
    f("damage", damage);
    f("travelSpeed", travelSpeed);
    f("pushBack", pushBack);
    f("ragdollPushBack", ragdollPushBack);
}

void ProjectileData::Describe(engine::Fields& f) {
    f("projectilePrefab", projectilePrefab);
    f("hitEnemyHaptic", hitEnemyHaptic);
    f("playerValues", playerValues);
    f("enemyValues", enemyValues);
    f("penetrateThroughPawns", penetrateThroughPawns);
    f("ragdollInstantly", ragdollInstantly);
    f("canDecapitate", canDecapitate);
    f("forceStunlock", forceStunlock);
}

const ProjectileData::ProjectileDataValues& ProjectileData::GetValues(PawnType pawnType) const {
    if (pawnType == PawnType::Player) return playerValues;
    return enemyValues;
}

}  // namespace game
