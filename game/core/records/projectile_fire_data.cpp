#include "game/core/records/projectile_fire_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROJECTILE_FIRE_DATA_REGISTERED =
    engine::RecordTypes::Register<ProjectileFireData>("ProjectileFireData");
[[maybe_unused]] const bool PROJECTILE_FIRE_PATTERN_DATA_REGISTERED =
    engine::RecordTypes::Register<ProjectileFirePatternData>("ProjectileFirePatternData");
}  // namespace

void ProjectileFireData::FireDataValues::Describe(engine::Fields& f) {
    f("yawSpreadType", yawSpreadType);
    f("spreadYaw", spreadYaw);
    f("pitchSpreadType", pitchSpreadType);
    f("spreadPitch", spreadPitch);
    f("inaccurateSpreadMultiplier", inaccurateSpreadMultiplier);
    f("count", count);
}

void ProjectileFireData::Describe(engine::Fields& f) {
    f("playerValues", playerValues);
    f("enemyValues", enemyValues);
}

const ProjectileFireData::FireDataValues& ProjectileFireData::GetValues(bool shooterIsPlayer) const {
    if (shooterIsPlayer) return playerValues;
    return enemyValues;
}

void ProjectileFirePatternData::PatternPiece::Describe(engine::Fields& f) {
    f("type", type);
    f("fireOverrideData", fireOverrideData);
    f("duration", duration);
    f("repeat", repeat);
}

void ProjectileFirePatternData::Describe(engine::Fields& f) {
    f("pattern", pattern);
}

}  // namespace game
