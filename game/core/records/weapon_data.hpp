#pragma once
// Weapons: the gear records a pawn fights with, melee or ranged.
#include "engine/content/asset_ref.hpp"
#include "game/core/records/combat_type.hpp"
#include "game/core/records/gear_data.hpp"
#include "game/core/records/pawn_type.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class MeleeActionData;
class MeleeCombatCollectionData;
class ProjectileData;
class ProjectileFireData;
class ProjectileFirePatternData;
class SoundData;

class WeaponData : public GearData {
  public:
    struct WeaponStatsData {
        float headshotChance = 0.1f;

        // Always 0, whatever is authored: a humanoid skin never picks the head by chance.
        float HeadshotChance() const { return 0.0f; }
        void Describe(engine::Fields& f);
    };

    WeaponStatsData stats;

    void Describe(engine::Fields& f) override;
    virtual CombatType GetType() const { return CombatType::None; }
};

class MeleeWeaponData final : public WeaponData {
  public:
    struct MeleePhysicsInteractionData {
        engine::Vector3 victimPushForce{0.0f, 0.0f, 1.0f};  // on a victim killed by the weapon
        Optional<engine::Vector3> ragdollPushBack;

        void Describe(engine::Fields& f);
    };

    class MeleeDataValues {
      public:
        virtual ~MeleeDataValues() = default;

        float baseDamage = 1.0f;

        // The authored damage times the remote multiplier of the pawn kind, read at each call.
        virtual float GetBaseDamage() const = 0;
        void Describe(engine::Fields& f);

      protected:
        static float GetDamageMultiplier(PawnType pawnType);
    };
    class MeleeDataPlayerValues final : public MeleeDataValues {
      public:
        float GetBaseDamage() const override;
    };
    class MeleeDataEnemyValues final : public MeleeDataValues {
      public:
        float GetBaseDamage() const override;
    };

    engine::AssetRef<MeleeCombatCollectionData> combatCollection;
    // When enabled, the move used when it would kill the current target.
    Optional<engine::AssetRef<MeleeActionData>> finisherMove;
    engine::AssetRef<SoundData> meleeHitSound;  // a hit on a victim
    MeleePhysicsInteractionData physicsInteraction;
    MeleeDataPlayerValues playerValues;
    MeleeDataEnemyValues enemyValues;

    void Describe(engine::Fields& f) override;
    CombatType GetType() const override { return CombatType::Melee; }
    // The player's values for the player, the enemy values for every other pawn.
    const MeleeDataValues& GetValues(PawnType pawnType) const;
};

class RangedWeaponData final : public WeaponData {
  public:
    struct CosshairBehaviourData {
        bool onlyAimAtChest = false;
        bool allowAimAtHead = true;

        void Describe(engine::Fields& f);
    };

    engine::AssetRef<ProjectileData> projectileData;
    engine::AssetRef<ProjectileFireData> shotData;
    engine::AssetRef<ProjectileFirePatternData> shotPattern;
    CosshairBehaviourData crosshair;

    void Describe(engine::Fields& f) override;
    CombatType GetType() const override { return CombatType::Ranged; }
};

class ShieldData final : public GearData {
  public:
    float health = 9.0f;
    bool preventStunLock = true;  // a pawn holding it is not stun-locked by hits

    void Describe(engine::Fields& f) override;
};

}  // namespace game
