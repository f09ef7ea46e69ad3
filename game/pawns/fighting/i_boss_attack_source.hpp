#pragma once
// What the boss's combat part reads of the boss's brain, which sits above the pawns: the
// pattern's attack areas its area attacks aim along and the effects they play. The brain's
// component on the boss pawn implements it; the lists may be empty.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

class PatternAttackArea;

class IBossAttackSource {
  public:
    virtual ~IBossAttackSource() = default;

    virtual const std::vector<engine::Ref<PatternAttackArea>>& BossAttackAreas() const = 0;
    // The all-around attack's effect; may be unset.
    virtual engine::ParticleSystem* BossAoEParticle() const = 0;
    // The gun's fire-pattern effects, its idle look and its broken look.
    virtual const std::vector<engine::Ref<engine::ParticleSystem>>& BossShootParticles() const = 0;
    virtual const std::vector<engine::Ref<engine::ParticleSystem>>& BossWeaponIdleParticles() const = 0;
    virtual const std::vector<engine::Ref<engine::ParticleSystem>>& BossBrokenWeaponIdleParticles() const = 0;
};

}  // namespace game
