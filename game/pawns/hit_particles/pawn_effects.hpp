#pragma once
// The hit particles of a rig: one particle of the kind's system at the struck point, and a
// hit mark on request.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "game/pawns/hit_particles/pawn_effect_type.hpp"

namespace game {

class PawnEffects : public engine::Component {
  public:
    engine::Ref<engine::ParticleSystem> basicHit;
    engine::Ref<engine::ParticleSystem> criticalHit;
    engine::Ref<engine::ParticleSystem> headshot;
    engine::Ref<engine::ParticleSystem> hitmarkEffect;

    // One particle at the point moving by the normal (its length is the speed); an unknown
    // type emits the basic particles. The hit mark stands still at the point.
    void SpawnEffect(PawnEffectType type, engine::Vector3 point, engine::Vector3 normal,
                     bool showHitmark = false);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
