#pragma once
// The boss's area attack: it aims at one of the pattern's attack areas, warns in every
// area and around itself, then strikes all of them at once for five seconds while its
// animation swells to double speed and back; then it is stunned.
#include "game/combat/ai/behaviours/ai_boss_area_attack_behaviour.hpp"

namespace game {

class AIBossAoeAttackBehaviour : public AIBossAreaAttackBehaviour {
  public:
    static constexpr float ATTACK_DURATION = 5.0f;
    static constexpr float WARNING_DURATION = 5.1f;  // the warnings start 0.1 s before the strikes
    static constexpr float AIM_TIME = 1.0f;
    static constexpr float STRIKE_DELAY = 0.1f;
    static constexpr float END_DELAY = 0.25f;
    static constexpr float RECOVER_DELAY = 0.1f;
    static constexpr float SWELL_PEAK = 0.5f;  // the share of the attack at double speed

    std::string GetName() const override { return "AoE Attack"; }

  protected:
    engine::Sequence AttackSequence() override;
};

}  // namespace game
