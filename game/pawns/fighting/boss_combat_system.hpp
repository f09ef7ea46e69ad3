#pragma once
// The humanoid boss's combat part. Beyond every pawn attack it strikes the player along the
// boss pattern's attack areas (a cone from the boss toward each area) and all around itself,
// and tells whether the player stands in a threatened area (the HUD's danger label shows
// it). The boss's brain decides when; every check and attack runs for its duration on this
// component and several run at once. Every area hit on the player is an explosion-type hit.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/fighting/boss_area_attacks.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/health/hit_params.hpp"

namespace game {

class IBossAttackSource;
class PatternAttackArea;

class BossCombatSystem : public PawnCombatSystem, public BossAreaAttacks {
  public:
    static constexpr float HIT_INTERVAL = 0.1f;  // seconds between two area hits on the player
    static constexpr float SIDE_ATTACK_PAUSE = 0.25f;
    static constexpr float STRAIGHT_ATTACK_PAUSE = 0.1f;

    bool playerInDangerRadius = false;
    engine::SequenceHandle allAroundAoESequence;
    engine::SequenceHandle allDangerCheckSequence;

    // The base set-up, the brain found on the pawn, and the death listener.
    void Setup(Pawn* owner) override;

    // The boss's brain, or null.
    IBossAttackSource* BossAI() const;

    // Marks for the duration whether the player stands in the area's cone, showing the danger
    // label while the player is in any area's cone or the danger radius; hidden at the end.
    engine::SequenceHandle AreaDangerChecker(PatternAttackArea* area, float attackDuration);
    // Marks for the duration, every other frame, whether the player is within the radius.
    engine::SequenceHandle RadiusDangerChecker(float radius, float duration) override;
    // Hits the player within the radius at most every 0.1 s, tested every other frame, with
    // the all-around effect and the gun's firing loop on. Without a gun it does nothing.
    engine::SequenceHandle AllAroundAoEAttack(float radius, float duration) override;
    // After 0.25 s the area's cone strikes for the duration (its handle kept in the area),
    // then 0.25 s more. Without a gun it does nothing.
    engine::SequenceHandle SideAoEAttack(PatternAttackArea* area, float duration);
    // After 0.1 s the gun's shot effects and the area's cone strike for the duration, then
    // 0.1 s more; the caller may wait on it. Without a gun it does nothing.
    engine::SequenceHandle StraightAoEAttack(PatternAttackArea* area, float attackDuration);

    // The brain's calls, on the areas it holds.
    engine::SequenceHandle AreaDangerChecker(PatternAttackArea& area, float attackDuration) override {
        return AreaDangerChecker(&area, attackDuration);
    }
    engine::SequenceHandle SideAoEAttack(PatternAttackArea& area, float duration) override {
        return SideAoEAttack(&area, duration);
    }
    engine::SequenceHandle StraightAoEAttack(PatternAttackArea& area, float attackDuration) override {
        return StraightAoEAttack(&area, attackDuration);
    }

    // The hit every area attack deals the player; none without a gun (its shot's record gives
    // the damage) or a player.
    std::optional<HitParams> GetHitParams() const;
    // The player's chest bone, else the player's position.
    static engine::Vector3 GetRandomPlayerHitPoint();
    // Ends the side attacks' cones, the all-around attack, the radius check and the effects;
    // the cone checks and the straight attacks run to their end.
    void OnDeath();

  private:
    // The player is inside the cone from the boss toward the area: the cone is fixed at the
    // start, the boss's position read at each test.
    struct Cone {
        engine::Vector3 forward{0.0f};
        float threshold = 1.0f;
    };
    Cone ConeOf(const PatternAttackArea& area) const;
    bool PlayerInCone(const Cone& cone) const;
    bool PlayerWithin(float radius) const;
    // Hits the player unless a hit came less than 0.1 s ago.
    void HitPlayer(float& nextDamageTime) const;
    // Tells the danger each frame of an area check: the player in the danger radius or in an
    // attack area.
    void ReportDanger() const;

    engine::Sequence AreaDangerSequence(engine::Ref<PatternAttackArea> area, float duration);
    engine::Sequence RadiusDangerSequence(float radius, float duration);
    engine::Sequence AllAroundSequence(float radius, float duration);
    engine::Sequence ConeAreaAttack(engine::Ref<PatternAttackArea> area, float duration);
    engine::Sequence SideSequence(engine::Ref<PatternAttackArea> area, float duration);
    engine::Sequence StraightSequence(engine::Ref<PatternAttackArea> area, float duration);

    engine::Ref<engine::Component> bossAI_;
};

}  // namespace game
