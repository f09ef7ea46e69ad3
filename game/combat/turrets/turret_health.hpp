#pragma once
// A turret's health: its world-space bar, bound with the visibility animation; every damaging
// hit flashes the model, wakes the turret, emits a hit particle and plays the hit sound;
// death shows the kill splash, flashes once more and runs the death sequence on the game
// manager (one of two death animations, the dissolve, then the turret switched off).
#include "engine/core/object.hpp"
#include "game/pawns/health/pawn_health.hpp"

namespace game {

class Turret;
class TurretSkin;

class TurretHealth : public PawnHealth {
  public:
    static constexpr float HIT_EARSHOT = 20.0f;
    static constexpr float DEATH_EARSHOT = 30.0f;
    static constexpr int DEATH_ANIMATIONS = 2;

    engine::Ref<Turret> turret;

    void Setup(Pawn* owner) override;
    void DamageFeedback(HitParams hit, DamageLocationType locationType) override;
    void DeathFeedback(HitParams hit) override;

    TurretSkin* Skin() const;
};

}  // namespace game
