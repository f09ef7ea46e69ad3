#pragma once
// An authored loot preset: the drop elements a loot ejector turns into pickups. An element
// limited to one per level is known by its pickup record across all ejectors of the level.
#include <optional>
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/core/animation_curve.hpp"
#include "game/core/utilities/value_ranges.hpp"
#include "game/pawns/pickups/pickup_data.hpp"

namespace game {

class LootDropPresetData final : public engine::Record {
  public:
    struct ContentDropElement {
        engine::AssetRef<PickupData> pickup;
        RangeI amount{1, 1};
        bool limitOnePerLevel = false;
        bool disabledByOffers = false;
        std::optional<engine::AnimationCurve> amountCurve;  // maps 0..1 to an amount
        float headshotMultiplier = 1.0f;                    // coin factor of a headshot kill

        int GetAmount() const;
        // With a curve, the amount becomes the curve's value at t, rounded.
        void SetAmount(float t);
        // Refused while the player uses an offer when so marked, and once the level has
        // spawned it when limited to one per level.
        bool IsAvailable() const;

        void Describe(engine::Fields& f);
    };

    std::vector<ContentDropElement> manualDrops;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
