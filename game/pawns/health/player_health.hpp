#pragma once
// The player's health: damage becomes music tension, a hurt sound and a camera shake (the
// HUD marks it from the damage fact); death throws the ragdoll, leaves first person and ends
// the run in game over.
#include "game/pawns/health/humanoid_health.hpp"

namespace game {

class Player;

class PlayerHealth : public HumanoidHealth {
  public:
    static constexpr float DAMAGE_TENSION = 0.1f;

    engine::Ref<Player> player;

    void Setup(Pawn* owner) override;
    // The generic heal; a heal that changed something plays the heal pick-up sound.
    bool Heal(float healAmount) override;
    void DamageFeedback(HitParams hitParams, DamageLocationType locationType) override;
    void DeathFeedback(HitParams hitParams) override;

    // The ragdoll's push at death: the hit's force, or along the shot at the projectile's
    // push-back for the player when its record enables one.
    static engine::Vector3 DeathForce(const HitParams& hitParams);
};

}  // namespace game
