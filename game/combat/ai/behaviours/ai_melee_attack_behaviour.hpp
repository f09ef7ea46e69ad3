#pragma once
// A soldier fighting in melee: it taunts on entry, then, while the player faces it squarely
// and stays within reach, strikes each time its countdown runs out. Turned away, the player
// interrupts a strike; out of reach, the soldier closes in again.
#include "engine/sequence/sequence.hpp"
#include "game/combat/ai/ai_behaviour.hpp"

namespace game {

class HumanoidEnemyAI;

class AIMeleeAttackBehaviour : public AIBehaviour {
  public:
    static constexpr float ANGER_THERESHOLD = 0.75f;  // health fraction above which a taunt smiles
    static constexpr float PAIN_THRESHOLD = 0.4f;     // above it (and not smiling) a taunt is angry
    static constexpr float FACING_THRESHOLD = 0.7f;   // strikes only while faced more than this
    static constexpr float TAUNT_REPEAT = 4.0f;       // seconds before the friendly rule taunts again
    static constexpr float TAUNT_LOCK = 2.0f;         // the soldier stands while taunting
    static constexpr int TAUNT_VARIANTS = 4;          // taunt ids 0 to 3
    static constexpr float FACE_DURATION = 1.5f;
    static constexpr float PLAYER_DEAD_SMILE = 4.0f;
    static constexpr float HIT_SMILE = 0.5f;

    float attackTime = 0.0f;
    float tauntTime = 0.0f;
    engine::SequenceHandle attackRoutine;
    engine::Ref<HumanoidEnemyAI> humanoidAI;

    void Setup(EnemyAI* enemyAI) override;
    void PhysicsStep() override;
    std::string GetName() const override { return "Melee Attack"; }

    void Taunt();

  private:
    // The face play of one strike: angry, then a smile when the player was hurt meanwhile.
    engine::Sequence AttackSequence();
};

}  // namespace game
