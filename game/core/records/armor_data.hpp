#pragma once
// Armour pieces fixed to a pawn's bones, alone or as a set for one gang.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/bone_type.hpp"
#include "game/core/records/pawn_gang.hpp"

namespace game {

class SoundData;

class ArmorDataBase : public engine::Record {
  protected:
    ArmorDataBase() = default;
};

class ArmorData final : public ArmorDataBase {
  public:
    engine::AssetRef<engine::SceneObject> prefab;  // the armour piece
    BoneType boneType = BoneType::Hips;            // the bone it is fixed to
    float health = 10.0f;
    engine::AssetRef<SoundData> DestroySound;  // played when it breaks

    void Describe(engine::Fields& f) override;
};

class ArmorDataSet final : public ArmorDataBase {
  public:
    PawnGang skinGang = PawnGang::Default;
    std::vector<engine::AssetRef<ArmorData>> datas;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
