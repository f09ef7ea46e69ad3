#pragma once
// Throws out a killed enemy's or an opened crate's loot, once: one preset is picked, its drop
// elements become pickups (coins scaled by the player's luck and by a headshot kill) and the
// pickups appear one after another over dropDuration with an upward burst. An ejector set to
// focus on spawn holds the player's view from its start until it ejects; one that ejects at
// its start takes the focus after ejecting and so keeps it.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/loot/loot_drop_preset_data.hpp"

namespace game {

class Pawn;

class LootEjector : public engine::Component {
  public:
    enum class EjectOnType { Awake = 0, Start = 1, Manual = 2 };
    enum class EjectSourceType { Pawn = 0, Crate = 1 };
    static constexpr float DEFAULT_DROP_DURATION = 0.3f;
    static constexpr float SPREAD_SPEED_MIN = 3.0f;  // m/s of the random burst
    static constexpr float SPREAD_SPEED_MAX = 5.0f;
    static constexpr float LIFT_FACTOR_MIN = 1.5f;  // the burst's upward part, always up
    static constexpr float LIFT_FACTOR_MAX = 2.0f;
    static constexpr int PAWN_LOOT_CLIP = 0;
    static constexpr int CRATE_LOOT_CLIP = 1;

    EjectOnType ejectOn = EjectOnType::Manual;
    EjectSourceType ejectSource = EjectSourceType::Pawn;
    engine::Ref<engine::Transform> contentsSpawnPoint;  // the ejector's own transform when unset
    float dropDuration = DEFAULT_DROP_DURATION;
    std::vector<engine::AssetRef<LootDropPresetData>> defaultLootDrops;
    std::vector<engine::AssetRef<LootDropPresetData>> gearLootDrops;
    engine::Ref<Pawn> pawn;     // a pawn source's own pawn
    bool FocusOnSpawn = false;  // set by the crate spawner
    bool lootEjected = false;

    void Awake() override;
    void Start() override;
    // Ejects once; later calls do nothing.
    void EjectLoot();

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence LootDropSequence();
    const LootDropPresetData* ChoosePreset() const;
    std::vector<const PickupData*> BuildDropList(const LootDropPresetData& preset);
    void SpawnPickup(const PickupData& pickup) const;
};

}  // namespace game
