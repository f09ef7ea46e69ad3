#pragma once
// A pawn's health and armour level. Hits become damage, knock-back and, once, death; at
// death it decides how the pawn died. Each damaging hit and the death are told as fight
// facts (EventManager::Fight), before the feedback that kinds add (reactions, sounds, faces).
#include <optional>

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/core/records/health_data.hpp"
#include "game/pawns/health/damage_location_type.hpp"
#include "game/pawns/health/death_type.hpp"
#include "game/pawns/health/hit_params.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnHitboxGroup;
class PawnSkin;

class PawnHealth : public PawnComponent {
  public:
    using DamageLocationType = game::DamageLocationType;

    static constexpr float KNOCKBACK_LIFT = 0.35f;
    static constexpr float KNOCKBACK_SPREAD = 15.0f;  // degrees either side
    static constexpr float PUSH_TIME = 0.5f;          // the speed limit is off this long after a push
    static constexpr float INSTA_KILL_DAMAGE = 1337.0f;
    static constexpr float MISSILE_CHEST_KILL_DAMAGE = 100.0f;

    bool isAlive = true;
    engine::Ref<PawnHitboxGroup> hitboxGroup;  // chosen at skin set unless authored
    float healthPercentage = 1.0f;
    float armorHealth = 0.0f;     // the worn armour's remaining share, 0..1
    float maxArmorHealth = 0.0f;  // summed health of the worn pieces' records
    float maxHealth = 100.0f;
    float health = 100.0f;  // may go below 0
    DeathType deathType = DeathType::Regular;
    bool diedFromMelee = false;
    bool diedFromLegshot = false;
    bool diedFromHeadshot = false;
    bool diedFromExplosion = false;
    bool diedFromOneHit = false;
    bool hasTakenDamage = false;
    engine::Event<> onHealEvent;
    engine::Event<> onTakeDamageEvent;
    engine::Event<> onDeathEvent;
    std::optional<HealthData> data;
    float initialMaxHealth = 1.0f;  // before multipliers

    // (v - a) / (b - a) clamped to 0..1, and 0 when a equals b.
    static float Fraction(float a, float b, float v);

    void Setup(Pawn* owner) override;
    void OnDestroy() override;

    // Keeps a copy of the record; health and maximum = the record's health x multiplier
    // (1 without a record).
    void SetupData(const HealthData* healthData, float multiplier = 1.0f);
    void SetMaxHealthMultiplier(float multiplier, bool heal = true);
    void SetHealth(float newHealth);
    // After every skin change, with the new skin: a group that is no longer live gives way
    // to that skin's.
    void OnSkinSet(PawnSkin* skin);
    void SetMaxArmorHealth();
    void RefreshArmorHealth();

    virtual bool Heal(float healAmount);
    virtual void TakeDamage(HitParams hitParams, DamageLocationType locationType);
    virtual void ToggleGodMode(bool enable);
    virtual void DamageFeedback(HitParams hitParams, DamageLocationType locationType);
    virtual void DeathFeedback(HitParams hitParams);
    // False on a pawn that is already dead.
    virtual bool Death(HitParams hitParams);

    // Death at once, with no died-from flag set.
    void InstaKill();
    void MissileChestKill();
    void UpdateDeathType(const HitParams& hitParams);

    void Describe(engine::Fields& f) override;

  private:
    void SubscribeToSkin();
};

}  // namespace game
