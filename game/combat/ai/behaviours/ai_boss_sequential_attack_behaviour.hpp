#pragma once
// The boss's sequential attack: two passes over the pattern's attack areas in their order,
// each area warned for a moment and then struck straight along; then it is stunned.
#include "game/combat/ai/behaviours/ai_boss_area_attack_behaviour.hpp"

namespace game {

class AIBossSequentialAttackBehaviour : public AIBossAreaAttackBehaviour {
  public:
    static constexpr float ATTACK_DURATION = 0.5f;
    static constexpr float WARNING_DURATION = 0.75f;
    static constexpr float WARNING_LEAD = 0.25f;  // the warning starts this long before the strike
    static constexpr int PASSES = 2;

    std::string GetName() const override { return "Ranged Attack"; }

  protected:
    engine::Sequence AttackSequence() override;
};

}  // namespace game
