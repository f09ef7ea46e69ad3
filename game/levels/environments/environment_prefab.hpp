#pragma once
// A placeholder in a pattern for an environment-specific object: at start it puts the
// current level environment's object of its key (else its fallback) under itself.
#include <string>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/environment_data.hpp"

namespace game {

class EnvironmentPrefab final : public engine::Component {
  public:
    std::string prefabKey;
    engine::AssetRef<PrefabData> fallbackPrefab;
    engine::Ref<engine::SceneObject> spawnedInstance;  // the object spawned last

    void Describe(engine::Fields& f) override;
    void Start() override;

    // The current environment's record of the key; the fallback when the environment has
    // none of it (or no records at all).
    const PrefabData* TargetPrefab() const;
};

}  // namespace game
