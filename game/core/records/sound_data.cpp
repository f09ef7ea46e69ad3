#include "game/core/records/sound_data.hpp"

#include "engine/content/asset_ref.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SOUND_DATA_REGISTERED = engine::RecordTypes::Register<SoundData>("SoundData");
}  // namespace

void SoundData::Describe(engine::Fields& f) {
    Record::Describe(f);
    f("clips", clips);
    f("sourceData", sourceData);
}

}  // namespace game
