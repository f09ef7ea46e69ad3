#include "game/core/records/gear_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool GEAR_ANIMATION_DATA_REGISTERED =
    engine::RecordTypes::Register<GearAnimationData>("GearAnimationData");
[[maybe_unused]] const bool GEAR_DATA_REGISTERED = engine::RecordTypes::Register<GearData>("GearData");
}  // namespace

void GearAnimationData::Describe(engine::Fields& f) {
    f("dataWeight", dataWeight);
    f("gearIk", gearIk);
    f("animatorController", animatorController);
    f("animationId", animationId);
}

void GearData::Describe(engine::Fields& f) {
    ItemRecord::Describe(f);
    f("mysteryRewardOrientation", mysteryRewardOrientation);
    f("equippedPrefab", equippedPrefab);
    f("lootDropOrientation", lootDropOrientation);
    f("checkpointOrientation", checkpointOrientation);
    f("gearAnimationData", gearAnimationData);
    f("handedness", handedness);
    f("armOffset", armOffset);
    f("twoHanded", twoHanded);
    f("weaponAnimId", weaponAnimId);
}

}  // namespace game
