#include "game/core/records/pawn_skin_data.hpp"

#include "engine/reflect/content_problems.hpp"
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

void PawnSkinData::Check(engine::ContentProblems& problems, const std::string& file) const {
    ItemRecord::Check(problems, file);
    if (!skinPrefab.hasAddress()) problems.Add(file, "skinPrefab", "a skin needs the template of its model");
}

}  // namespace game
