#include "game/pawns/pickups/pickup_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PICKUP_DATA_REGISTERED = engine::RecordTypes::Register<PickupData>("PickupData");
}

void PickupData::Describe(engine::Fields& f) {
    f("type", type);
    f("prefab", prefab);
}

}  // namespace game
