#include "game/combat/projectiles/projectile_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "game/combat/projectiles/projectile.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PROJECTILE_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<ProjectileManager>("ProjectileManager");
constexpr float LIFETIME_EPSILON = 1e-6f;
}  // namespace

void ProjectileManager::AddProjectile(Projectile* projectile) {
    projectile->timeToDie = std::abs(projectile->lifetime) < LIFETIME_EPSILON
                                ? 0.0f
                                : engine::Time::time() + projectile->lifetime;
    projectiles.emplace_back(projectile);
}

void ProjectileManager::RemoveProjectile(Projectile* projectile) {
    auto found =
        std::find_if(projectiles.begin(), projectiles.end(),
                     [projectile](const engine::Ref<Projectile>& p) { return p.get() == projectile; });
    if (found != projectiles.end()) projectiles.erase(found);
}

void ProjectileManager::FixedUpdate() {
    const float now = engine::Time::time();
    for (std::size_t i = projectiles.size(); i-- > 0;) {
        if (i >= projectiles.size()) continue;
        Projectile* projectile = projectiles[i].get();
        if (!projectile) {
            projectiles.erase(projectiles.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (now > projectile->timeToDie || projectile->travelledDistance > projectile->maxTravelDistance) {
            projectile->Kill();
        } else {
            projectile->OnFixedUpdate();
        }
    }
}

void ProjectileManager::Update() {
    for (std::size_t i = 0; i < projectiles.size(); ++i) {
        if (Projectile* projectile = projectiles[i].get()) projectile->Interpolate();
    }
}

}  // namespace game
