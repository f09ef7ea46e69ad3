#include "game/pawns/physics/pawn_body.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/props/surface.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_BODY_REGISTERED = engine::ComponentTypes::Register<PawnBody>("PawnBody");
}

void PawnBody::Setup(Pawn* owner) {
    PawnComponent::Setup(owner);
    if (colliders) colliders->SetCollisionMode(PawnColliderGroup::CollisionMode::General, true);
    velocityLimiterLock.Setup(this);
}

void PawnBody::ToggleGround(bool toggle) {
    if (toggle && !grounded) {
        grounded = true;
        if (rigidbody) {
            engine::Vector3 v = rigidbody->velocity();
            v.y = 0.0f;
            rigidbody->SetVelocity(v);
        }
        events.onGrounded(true);
        OnGroundEnter();
    } else if (!toggle && grounded) {
        grounded = false;
        ungroundedSurface = groundSurface;
        groundSurface = nullptr;
        events.onGrounded(false);
        OnGroundExit();
    }
}

void PawnBody::Land(engine::Vector3 force) {
    events.onLand(force);
}

void PawnBody::Describe(engine::Fields& f) {
    PawnComponent::Describe(f);
    f("isDynamic", isDynamic);
    f("rigidbody", rigidbody);
    f("colliders", colliders);
}

}  // namespace game
