#include "game/core/records/armor_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ARMOR_DATA_REGISTERED = engine::RecordTypes::Register<ArmorData>("ArmorData");
[[maybe_unused]] const bool ARMOR_DATA_SET_REGISTERED =
    engine::RecordTypes::Register<ArmorDataSet>("ArmorDataSet");
}  // namespace

void ArmorData::Describe(engine::Fields& f) {
    f("prefab", prefab);
    f("boneType", boneType);
    f("health", health);
    f("DestroySound", DestroySound);
}

void ArmorDataSet::Describe(engine::Fields& f) {
    f("skinGang", skinGang);
    f("datas", datas);
}

}  // namespace game
