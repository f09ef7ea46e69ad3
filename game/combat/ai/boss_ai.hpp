#pragma once
// The brain of the humanoid boss. With a gun it alternates between a stun (slid back over
// its spawn point) and one attack picked at random: aimed bursts at the player, an area
// attack over all of the pattern's attack areas and around itself, or straight strikes
// along the areas one after the other. The area attacks are offered only with attack areas
// and a combat part that makes them. Alerts are ignored during a stun and damage reaches
// none of its attacks. Without a gun the boss closes in and fights in melee.
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "game/combat/ai/humanoid_enemy_ai.hpp"
#include "game/pawns/fighting/i_boss_attack_source.hpp"

namespace game {

class BossAreaAttacks;
class EquippedRangedWeapon;
class PatternAttackArea;

class BossAI : public HumanoidEnemyAI, public IBossAttackSource {
  public:
    enum class AttackKind { Sequential = 1, AimPlayer = 2, AreaOfEffect = 3 };

    static constexpr int AIM_ATTACK_COUNT = 3;
    static constexpr float AIM_FOLLOW_TIME = 1.0f;

    bool stunned = false;
    float AoERadius = 0.0f;
    engine::Ref<engine::ParticleSystem> AoEParticle;
    std::vector<engine::Ref<engine::ParticleSystem>> ShootParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> WeaponIdleParticles;
    std::vector<engine::Ref<engine::ParticleSystem>> BrokenWeaponIdleParticles;
    std::vector<engine::Ref<PatternAttackArea>> PatternAttackAreas;
    engine::Vector3 InitialPosition{0.0f};
    bool FirstStun = true;

    void Alert(float lockDuration) override;
    // The gun's idle look and sound end, its broken look shows, and the stun begins.
    void Stunned();
    // The gun's idle look and its sound start; nothing without an idle look.
    void StartWeaponIdle();
    // The gun's idle look and its sound end; nothing without an idle look.
    void StopWeaponIdle();
    // Ends the stun with one of the attacks on offer, each equally likely.
    void SetRandomBehaviour();
    // The attacks on offer now: the aimed bursts always, the two area attacks only with
    // an attack area and a combat part that makes them.
    std::vector<AttackKind> AvailableAttacks() const;

    // The pawn's combat part as an area attacker, or null.
    BossAreaAttacks* AreaAttacks() const;
    // The attack areas that still exist, in order.
    std::vector<PatternAttackArea*> LiveAttackAreas() const;
    EquippedRangedWeapon* RangedWeapon() const;

    // What the boss's combat part reads for its area attacks.
    const std::vector<engine::Ref<PatternAttackArea>>& BossAttackAreas() const override {
        return PatternAttackAreas;
    }
    engine::ParticleSystem* BossAoEParticle() const override { return AoEParticle.get(); }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossShootParticles() const override {
        return ShootParticles;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossWeaponIdleParticles() const override {
        return WeaponIdleParticles;
    }
    const std::vector<engine::Ref<engine::ParticleSystem>>& BossBrokenWeaponIdleParticles() const override {
        return BrokenWeaponIdleParticles;
    }
};

}  // namespace game
