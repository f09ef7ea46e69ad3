#pragma once
// An authored pickup kind that loot drops refer to: what it is and the pickup's template.
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/scene/scene_object.hpp"

namespace game {

class PickupData final : public engine::Record {
  public:
    enum class PickupType { Other = 0, Health = 1, Coin = 2 };

    PickupType type = PickupType::Other;
    engine::AssetRef<engine::SceneObject> prefab;  // a template with a Pickup at its root

    void Describe(engine::Fields& f) override;
};

}  // namespace game
