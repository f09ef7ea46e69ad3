#pragma once
// A shooter with a gun and its records built in code, a bullet template, the projectile
// manager and the trash, and targets with one hitbox each.
#include <memory>
#include <string>

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/projectiles/projectile_manager.hpp"
#include "game/combat/projectiles/ray_projectile.hpp"
#include "game/core/records/projectile_data.hpp"
#include "game/core/records/projectile_fire_data.hpp"
#include "game/core/records/weapon_data.hpp"
#include "game/pawns/fighting/pawn_combat_system.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/model/pawn.hpp"
#include "support/asset_refs.hpp"
#include "support/engine_fixture.hpp"

namespace combat_test {

using testing_support::SetAsset;

struct Target {
    game::Pawn* pawn = nullptr;
    game::PawnHealth* health = nullptr;
    game::PawnHitbox* hitbox = nullptr;
};

// A humanoid enemy whose skin's rig has a chest bone: a kinematic body with a small bone
// collider inside its 1 m body hitbox.
struct Body {
    game::Pawn* pawn = nullptr;
    game::PawnHealth* health = nullptr;
    game::PawnHitbox* hitbox = nullptr;
    engine::Rigidbody* chest = nullptr;
};

class CombatTest : public testing_support::EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A pawn at the origin facing +z with a combat part, its gun's muzzle 1 up.
    game::Pawn* MakeShooter(game::PawnType type = game::PawnType::Enemy);
    // An enemy at the position with 100 health and a 1 m hitbox of the given multiplier.
    Target MakeTarget(const std::string& name, engine::Vector3 position, float damageMultiplier = 1.0f);
    engine::BoxCollider* Wall(engine::Vector3 position);
    // withBone false leaves the chest without a bone collider, so nothing can seat on it.
    Body MakeBody(const std::string& name, engine::Vector3 position, bool withBone = true);
    // Every live projectile of the manager, first to last.
    std::size_t LiveProjectiles() const { return game::ProjectileManager::I->projectiles.size(); }
    bool CombatLocked() const;
    void LockCombat();
    // The oldest live projectile, or null.
    game::Projectile* FirstProjectile() const;
    void Steps(int count) { Frames(count, engine::Time::fixedDeltaTime()); }

    engine::SceneObject* templates_ = nullptr;
    engine::SceneObject* bulletTemplate_ = nullptr;
    game::RayProjectile* bullet_ = nullptr;
    std::shared_ptr<game::ProjectileData> projectileData_ = std::make_shared<game::ProjectileData>();
    std::shared_ptr<game::ProjectileFireData> shotData_ = std::make_shared<game::ProjectileFireData>();
    std::shared_ptr<game::ProjectileFirePatternData> pattern_ =
        std::make_shared<game::ProjectileFirePatternData>();
    std::shared_ptr<game::RangedWeaponData> weaponData_ = std::make_shared<game::RangedWeaponData>();
    game::Pawn* shooter_ = nullptr;
    game::EquippedRangedWeapon* gun_ = nullptr;
};

}  // namespace combat_test
