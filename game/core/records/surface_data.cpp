#include "game/core/records/surface_data.hpp"

#include "engine/reflect/fields.hpp"
#include "game/core/records/sound_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SURFACE_DATA_REGISTERED =
    engine::RecordTypes::Register<SurfaceData>("SurfaceData");
}  // namespace

void SurfaceData::Describe(engine::Fields& f) {
    f("materialType", materialType);
    f("impactSound", impactSound);
    f("footstepSound", footstepSound);
    f("effectGroupPrefab", effectGroupPrefab);
}

}  // namespace game
