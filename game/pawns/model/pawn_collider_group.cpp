#include "game/pawns/model/pawn_collider_group.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_COLLIDER_GROUP_REGISTERED =
    engine::ComponentTypes::Register<PawnColliderGroup>("PawnColliderGroup");
}

void PawnColliderGroup::SetCollisionMode(CollisionMode mode, bool force) {
    if (mode == collisionMode && !force) return;
    collisionMode = mode;
    if (mainColliderHolder) mainColliderHolder->SetActive(mode == CollisionMode::General);
    if (slidingCollider.enabled && slidingCollider.value) {
        slidingCollider.value->SetEnabled(mode == CollisionMode::Sliding);
    }
}

void PawnColliderGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("collisionMode", collisionMode);
    f("center", center);
    f("groundCastRadius", groundCastRadius);
    f("slidingCollider", slidingCollider);
    f("mainColliderHolder", mainColliderHolder);
    f("mainColliders", mainColliders);
}

}  // namespace game
