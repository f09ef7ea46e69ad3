#pragma once
// The tuning of an enemy's AI.
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "game/core/utilities/value_ranges.hpp"

namespace game {

class MeleeCombatCollectionData;

class PawnAIData final : public engine::Record {
  public:
    struct MeleeData {
        bool canTaunt = true;
        RangeF initialAttackTimeout{1.0f, 1.0f};  // seconds before the first attack
        RangeF attackTimeout{2.5f, 3.0f};         // seconds between attacks
        float attackDistance = 3.0f;
        engine::AssetRef<MeleeCombatCollectionData> meleeCollectionData;

        void Describe(engine::Fields& f);
    };

    struct RangedData {
        bool canTaunt = true;
        RangeF initialAttackTimeout{0.0f, 0.0f};
        RangeF attackTimeout{0.6f, 1.7f};
        float attackTelegrapDelay = 1.0f;  // seconds of warning before a shot
        float attackDistance = 0.0f;
        bool firstAttackMiss = true;
        bool stopAttackOnDamage = true;
        bool allAttacksMiss = false;
        bool closeRangeMelee = false;
        engine::AssetRef<MeleeCombatCollectionData> meleeCollectionData;

        void Describe(engine::Fields& f);
    };

    float viewDistance = 13.0f;  // the detector's radius
    // The detector sees a target when dot(forward, direction to it) >= 1 - fieldOfView.
    float fieldOfView = 0.7f;
    bool canLoseTarget = true;
    bool canBeFirstFriendly = true;
    RangedData ranged;
    MeleeData melee;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
