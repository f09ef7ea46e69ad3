#include "game/combat/projectiles/dead_harpoon_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "game/combat/gear/equipped_ranged_weapon.hpp"
#include "game/combat/gear/returning_harpoon_data.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DEAD_HARPOON_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<DeadHarpoonProjectile>("DeadHarpoonProjectile");
}

ReturningHarpoonData* DeadHarpoonProjectile::Rope() const {
    return equipedWeapon ? equipedWeapon->harpoonData.get() : nullptr;
}

void DeadHarpoonProjectile::Setup(engine::Transform* goBack, Pawn* owner, EquippedRangedWeapon* weapon,
                                  engine::Rigidbody* pinned) {
    DeadReturningProjectile::Setup(goBack, owner, weapon, pinned);
    if (ReturningHarpoonData* rope = Rope()) rope->ShowLine();
}

void DeadHarpoonProjectile::Update() {
    DeadReturningProjectile::Update();
    ReturningHarpoonData* rope = Rope();
    if (rope && rope->HarpoonRopeLine()) {
        rope->DrawLineTo(centerPoint ? centerPoint->position() : transform()->position());
    }
}

void DeadHarpoonProjectile::OnCameBack() {
    DeadReturningProjectile::OnCameBack();
    if (ReturningHarpoonData* rope = Rope()) rope->ShowRope();
}

}  // namespace game
