#pragma once
// The health of humanoid enemies: every damaging hit plays a reaction by where it landed
// and stuns the enemy unless it is attacking or holds a shield that prevents it, pains its
// face, emits a hit particle and, for a melee weapon, plays its hit sound; a killing
// headshot may take the head off; death shows the kill splash and runs the death sequence
// (ragdoll, rest, dissolve, gone). The brain and the missions hear of hits and the death
// through the fight's facts.
#include "engine/core/math.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/pawns/health/humanoid_health.hpp"

namespace game {

class PawnFaceController;
class PawnRig;
class PawnUI;

class HumanoidEnemyHealth : public HumanoidHealth {
  public:
    static constexpr float PAIN_THERESHOLD = 0.4f;
    static constexpr float LEGS_STUN_FACTOR = 1.5f;
    static constexpr float HEAD_STUN_FACTOR = 1.5f;
    static constexpr float BODY_STUN_FACTOR = 1.75f;
    static constexpr float IK_RESTORE_DELAY = 0.7f;  // shares of the stun time
    static constexpr float IK_RESTORE_BLEND = 0.3f;
    static constexpr float RAGDOLL_DELAY = 0.2f;  // before a plain kill goes limp
    static constexpr float DISSOLVE_AFTER = 4.0f;
    static constexpr float REST_CHECK_AFTER = 1.0f;
    static constexpr float REST_SPEED = 0.25f;  // the chest moves slower than this at rest
    static constexpr float REST_DURATION = 1.0f;
    static constexpr float PAIN_FACE_DURATION = 1.5f;           // a hit above the pain threshold
    static constexpr float PAIN_SEQUENCE_FACE_DURATION = 0.8f;  // the pain, then the fear
    static constexpr float MELEE_HIT_EARSHOT = 20.0f;

    engine::Ref<Pawn> enemy;

    void Setup(Pawn* owner) override;
    void DamageFeedback(HitParams hit, DamageLocationType locationType) override;
    void DeathFeedback(HitParams hit) override;
    void HeadshotFeedback(const HitParams& hit);

    PawnRig* Rig() const;

  private:
    PawnFaceController* Face() const;
    PawnUI* UI() const;
    // Dead for good, a short pain, or at low health the pain then the fear.
    void ShowPain();
    void PlayMeleeHitSound(const HitParams& hit) const;
    engine::Sequence DamageSequence(float stunTime);
    engine::Sequence PainSequence();

    engine::SequenceHandle damageSequence_;
    engine::SequenceHandle painSequence_;
};

}  // namespace game
