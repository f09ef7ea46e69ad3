#pragma once
// The pawn spawner of a boss pattern: it hands the boss its attack areas, the radius and
// effect of its all-around attack and its spawn point before waking it. Pawns without a
// boss brain get no AI.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "game/levels/spawners/pawn_spawner.hpp"

namespace game {

class PatternAttackArea;

class BossSpawner : public PawnSpawner {
  public:
    static constexpr float DEFAULT_AOE_RADIUS = 2.0f;

    float aoeRadius = DEFAULT_AOE_RADIUS;
    std::vector<engine::Ref<PatternAttackArea>> patternAttackPoints;
    engine::Ref<engine::ParticleSystem> aoeParticle;

    void Describe(engine::Fields& f) override;

  protected:
    void SetupAI(Pawn& spawned, PawnData& record) override;
};

}  // namespace game
