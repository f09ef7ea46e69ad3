#pragma once
// What a ranged weapon fires.
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/core/records/pawn_type.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/core/utilities/value_ranges.hpp"

namespace game {

class ProjectileData final : public engine::Record {
  public:
    struct ProjectileDataValues {
        RangeF damage{8.0f, 10.0f};
        float travelSpeed = 100.0f;  // units per second
        float pushBack = 0.4f;
        Optional<float> ragdollPushBack;

        // The remote range damage multiplier of the pawn kind, read at each call.
        static float GetDamageMultiplier(PawnType pawnType);
        RangeF GetDamage(PawnType pawnType) const;
        // A uniform pick from the authored damage, times the multiplier.
        float GetRandomDamage(PawnType pawnType) const;
        void Describe(engine::Fields& f);
    };

    engine::AssetRef<engine::SceneObject> projectilePrefab;
    engine::HapticType hitEnemyHaptic = engine::HapticType::Selection;  // authored; nothing reads it
    ProjectileDataValues playerValues;
    ProjectileDataValues enemyValues;
    bool penetrateThroughPawns = false;  // flies on through pawn hitboxes
    bool ragdollInstantly = false;       // a kill by it makes the victim a ragdoll at once
    bool canDecapitate = true;           // a head-shot kill by it may take the head off
    bool forceStunlock = false;          // authored; nothing reads it

    void Describe(engine::Fields& f) override;
    // The player's values for the player, the enemy values for every other pawn.
    const ProjectileDataValues& GetValues(PawnType pawnType) const;
};

}  // namespace game
