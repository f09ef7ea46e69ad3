#pragma once
// The live projectiles of the scene: one walk per physics step moves them (from the last
// to the first, so one may leave during its own step) and ends those past their lifetime
// or range; one walk per frame smooths their visible parts.
#include <vector>

#include "engine/core/object.hpp"
#include "game/core/services/scene_service.hpp"

namespace game {

class Projectile;

class ProjectileManager : public SceneService<ProjectileManager> {
  public:
    std::vector<engine::Ref<Projectile>> projectiles;  // in the order they were added

    // Sets its time to die (0 for a lifetime of about 0) and appends it.
    void AddProjectile(Projectile* projectile);
    void RemoveProjectile(Projectile* projectile);

    void FixedUpdate() override;
    void Update() override;
};

}  // namespace game
