#pragma once
// The looks of a pawn: a skin template with the item fields that shops show.
#include "engine/content/asset_ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/item_record.hpp"
#include "game/core/records/pawn_gang.hpp"

namespace game {

class PawnSkinData : public ItemRecord {
  public:
    PawnGang skinGang = PawnGang::Default;
    engine::AssetRef<engine::SceneObject> skinPrefab;

    void Describe(engine::Fields& f) override;
    // A skin is its model: one without a template leaves its pawn without a body to show or
    // hold a weapon.
    void Check(engine::ContentProblems& problems, const std::string& file) const override;
};

// Skins of humanoid pawns: the player's skins and the humanoid enemies'.
class HumanoidSkinData final : public PawnSkinData {};

class TurretSkinData final : public PawnSkinData {};

}  // namespace game
