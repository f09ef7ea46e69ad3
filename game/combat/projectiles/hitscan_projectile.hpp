#pragma once
// A shot resolved at once: one ray of MAX_RAY_DISTANCE at set-up, hit or not, drawn as a line
// from the muzzle to where it ended that fades out when the shot ends.
#include "engine/render/line_renderer.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/combat/projectiles/projectile.hpp"

namespace game {

class HitscanProjectile : public Projectile {
  public:
    static constexpr float MAX_RAY_DISTANCE = 15.0f;  // metres
    static constexpr float FADE_DURATION = 0.15f;     // seconds the line takes to fade

    engine::Ref<engine::LineRenderer> lineRenderer;

    void Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
               float damageMultiplier) override;
    // Once: leaves the manager and fades the line out, then the object is destroyed.
    void Kill() override;

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence FadeSequence();
};

}  // namespace game
