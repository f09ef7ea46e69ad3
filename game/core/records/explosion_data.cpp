#include "game/core/records/explosion_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/camera_shake_impact_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EXPLOSION_DATA_REGISTERED =
    engine::RecordTypes::Register<ExplosionData>("ExplosionData");
}  // namespace

void ExplosionData::Describe(engine::Fields& f) {
    f("damageRadius", damageRadius);
    f("damage", damage);
    f("pushRadius", pushRadius);
    f("pushPower", pushPower);
    f("upwardsPush", upwardsPush);
    f("feedbackRadius", feedbackRadius);
    f("shakeData", shakeData);
    f("blockedByWalls", blockedByWalls);
}

}  // namespace game
