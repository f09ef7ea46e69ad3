#include "game/combat/projectiles/harpoon_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/gear/returning_harpoon_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool HARPOON_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<HarpoonProjectile>("HarpoonProjectile");
}

void HarpoonProjectile::Setup(ProjectileData* projectileRecord, Pawn* shooter, EquippedRangedWeapon* firedBy,
                              float damageMultiplier) {
    ReturningProjectile::Setup(projectileRecord, shooter, firedBy, damageMultiplier);
    if (ReturningHarpoonData* rope = firedBy ? firedBy->harpoonData.get() : nullptr) rope->ShowLine();
}

void HarpoonProjectile::OnFixedUpdate() {
    ReturningProjectile::OnFixedUpdate();
    ReturningHarpoonData* rope = equipedWeapon ? equipedWeapon->harpoonData.get() : nullptr;
    if (rope && rope->HarpoonRopeLine()) rope->DrawLineTo(transform()->position());
}

}  // namespace game
