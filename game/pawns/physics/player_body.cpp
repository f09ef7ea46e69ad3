#include "game/pawns/physics/player_body.hpp"

#include "engine/content/component_types.hpp"
#include "engine/haptics/haptics.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/player/player.hpp"
#include "game/pawns/traversal/player_ledge_system.hpp"
#include "game/pawns/traversal/player_traversal_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PLAYER_BODY_REGISTERED =
    engine::ComponentTypes::Register<PlayerBody>("PlayerBody");
}

void PlayerBody::Setup(Pawn* owner) {
    HumanoidBody::Setup(owner);
    player = dynamic_cast<Player*>(owner);
}

void PlayerBody::Land(engine::Vector3 force) {
    HumanoidBody::Land(force);
    engine::Engine::Current().GetSystem<engine::Haptics>().Play(engine::HapticType::MediumImpact);
}

std::optional<engine::RaycastHit> PlayerBody::DetectGround() {
    // A hanging player stands on nothing, whatever floor lies below it.
    const PlayerLedgeSystem* ledges = PlayerTraversalSystem::LedgeSystemOf(player.get());
    if (ledges && ledges->IsGrabbing()) return std::nullopt;
    const engine::Vector3 origin =
        colliders && colliders->center ? colliders->center->position() : transform()->position();
    const float radius =
        (colliders ? colliders->groundCastRadius : PawnColliderGroup::DEFAULT_GROUND_CAST_RADIUS) -
        SPHERE_CAST_SHRINK;
    return engine::Physics::SphereCast(origin, radius, engine::Vector3(0.0f, -1.0f, 0.0f),
                                       GROUND_CAST_DISTANCE, SharedLayers().ground);
}

}  // namespace game
