#include "game/pawns/controls/autorun_controls.hpp"

#include "engine/core/time.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/detection/pawn_detector.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"
#include "game/pawns/model/shared_layers.hpp"
#include "game/pawns/physics/pawn_physics.hpp"
#include "game/pawns/player/player.hpp"

namespace game {

void AutorunControls::PhysicsTick() {
    if (!player || player->locker.locked()) return;
    if (NearestPawnInView()) return;
    engine::Vector3 toPath = player->currentLevelPoint - player->transform()->position();
    toPath.y = 0.0f;
    if (PawnPhysics* physics = player->physics.get()) {
        physics->MoveInDirection(engine::math::Normalize(toPath), engine::Time::fixedDeltaTime(), 1.0f);
    }
}

bool AutorunControls::NearestPawnInView() const {
    const PawnDetector* detector = player->detector.get();
    const Pawn* nearest = detector ? detector->nearestPawn.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    if (!nearest || !camera) return false;
    const PawnGraphics* graphics = nearest->graphics.get();
    const PawnSkin* skin = graphics ? graphics->skinInstance.get() : nullptr;
    const engine::Vector3 target = skin ? skin->GetDynamicLookAtPoint() : nearest->transform()->position();
    const engine::Vector3 origin = camera->transform()->position();
    const engine::Vector3 offset = target - origin;
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(origin, engine::math::Normalize(offset), engine::math::Magnitude(offset),
                                     SharedLayers().solid)) {
        const engine::Collider* collider = hit.collider.get();
        const Pawn* owner = collider ? collider->GetComponentInParent<Pawn>() : nullptr;
        if (!owner || owner == player) return false;
    }
    return true;
}

}  // namespace game
