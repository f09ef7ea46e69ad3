#include "game/core/records/pawn_skin_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_SKIN_DATA_REGISTERED =
    engine::RecordTypes::Register<PawnSkinData>("PawnSkinData");
[[maybe_unused]] const bool HUMANOID_SKIN_DATA_REGISTERED =
    engine::RecordTypes::Register<HumanoidSkinData>("HumanoidSkinData");
[[maybe_unused]] const bool TURRET_SKIN_DATA_REGISTERED =
    engine::RecordTypes::Register<TurretSkinData>("TurretSkinData");
}  // namespace

void PawnSkinData::Describe(engine::Fields& f) {
    ItemRecord::Describe(f);
    f("skinGang", skinGang);
    f("skinPrefab", skinPrefab);
}

}  // namespace game
