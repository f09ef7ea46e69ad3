#include "game/core/records/prop_skin_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROP_SKIN_DATA_REGISTERED =
    engine::RecordTypes::Register<PropSkinData>("PropSkinData");
}  // namespace

void PropSkinData::PropSkinPart::Describe(engine::Fields& f) {
    f("mesh", mesh);
    f("material", material);
}

void PropSkinData::Describe(engine::Fields& f) {
    f("parts", parts);
}

}  // namespace game
