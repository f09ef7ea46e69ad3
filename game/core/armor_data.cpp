#include "game/core/armor_data.hpp"

#include "engine/content/fields.hpp"
#include "game/presentation/audio/sound_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kArmor = engine::RecordTypes::Register<ArmorData>("ArmorData");
[[maybe_unused]] const bool kArmorSet = engine::RecordTypes::Register<ArmorDataSet>("ArmorDataSet");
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
