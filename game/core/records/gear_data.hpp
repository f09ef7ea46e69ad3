#pragma once
// Gear: everything a pawn can hold, and the animation set that gear brings.
#include "engine/anim/animator_controller.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/item_record.hpp"

namespace game {

enum class HandednessType { Lefty = 0, Righty = 1 };

class GearAnimationData final : public engine::Record {
  public:
    enum class GearIK { None = 0, RightArm = 1, LeftArm = 2, BothArms = 3 };

    int dataWeight = 0;            // among an enemy's gear the heaviest supplies the animation set
    GearIK gearIk = GearIK::None;  // authored; nothing reads it
    engine::AssetRef<engine::AnimatorController> animatorController;  // given to an enemy's animator
    int animationId = 0;                                              // authored; nothing reads it

    void Describe(engine::Fields& f) override;
};

class GearData : public ItemRecord {
  public:
    Orientation mysteryRewardOrientation;
    engine::AssetRef<engine::SceneObject> equippedPrefab;  // created in the pawn's hand when equipped
    Orientation lootDropOrientation;
    Orientation checkpointOrientation;
    engine::AssetRef<GearAnimationData> gearAnimationData;
    HandednessType handedness = HandednessType::Lefty;
    engine::Vector3 armOffset{0.0f};  // of the first-person arms while held
    bool twoHanded = false;
    int weaponAnimId = 0;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
