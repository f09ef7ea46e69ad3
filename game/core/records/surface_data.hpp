#pragma once
// What a surface is made of: the effects a hit on it gives and the sound of a step on it.
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

class SoundData;

class SurfaceData final : public engine::Record {
  public:
    enum class MaterialType { Metal = 0, Sand = 1, Stone = 2, Wood = 3 };

    MaterialType materialType = MaterialType::Metal;
    engine::AssetRef<SoundData> impactSound;
    engine::AssetRef<SoundData> footstepSound;  // none: a step sounds as the pawn's own
    engine::AssetRef<engine::SceneObject> effectGroupPrefab;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
