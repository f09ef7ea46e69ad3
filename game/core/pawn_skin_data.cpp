#include "game/core/pawn_skin_data.hpp"

#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kPawnSkin = engine::RecordTypes::Register<PawnSkinData>("PawnSkinData");
[[maybe_unused]] const bool kHumanoidSkin =
    engine::RecordTypes::Register<HumanoidSkinData>("HumanoidSkinData");
[[maybe_unused]] const bool kTurretSkin = engine::RecordTypes::Register<TurretSkinData>("TurretSkinData");
}  // namespace

void PawnSkinData::Describe(engine::Fields& f) {
    ItemRecord::Describe(f);
    f("skinGang", skinGang);
    f("skinPrefab", skinPrefab);
}

}  // namespace game
