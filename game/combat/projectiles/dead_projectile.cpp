#include "game/combat/projectiles/dead_projectile.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/trash.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool DEAD_PROJECTILE_REGISTERED =
    engine::ComponentTypes::Register<DeadProjectile>("DeadProjectile");
constexpr float LOOSE_BACK_SPEED = 0.5f;  // the loose remains slip back along their length
}  // namespace

void DeadProjectile::Start() {
    if (rigidbody) rigidbody->SetInterpolate(true);
}

void DeadProjectile::PrepareToDie() {
    if (gameObject()->activeInHierarchy()) StartSequence(PrepareToDieSequence());
}

engine::Sequence DeadProjectile::PrepareToDieSequence() {
    co_yield engine::WaitForSeconds(TIME_TO_FALL);
    if (rigidbody) {
        rigidbody->SetKinematic(false);
        rigidbody->SetVelocity(engine::Vector3(0, 1, 0) - transform()->forward() * LOOSE_BACK_SPEED);
    }
    if (joint) engine::Destroy(joint.get());
    co_yield engine::WaitForSeconds(TIME_TO_DIE);
    Trash::Add(gameObject(), true);
}

void DeadProjectile::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("centerPoint", centerPoint);
    f("rigidbody", rigidbody);
    f("colliders", colliders);
}

}  // namespace game
