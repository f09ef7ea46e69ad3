#include "game/combat/projectiles/remains_placement.hpp"

#include "engine/physics/layers.hpp"
#include "engine/physics/physics.hpp"
#include "game/combat/projectiles/dead_projectile.hpp"
#include "game/pawns/graphics/humanoid_graphics.hpp"
#include "game/pawns/health/pawn_health.hpp"
#include "game/pawns/health/pawn_hitbox.hpp"
#include "game/pawns/health/pawn_hitbox_group.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game::RemainsPlacement {

HumanoidGraphics* BodyThatTakesRemains(const PawnHitbox& hitbox) {
    const PawnHealth* health = hitbox.group ? hitbox.group->pawnHealth.get() : nullptr;
    const Pawn* pawn = health ? health->pawn.get() : nullptr;
    if (!pawn || pawn->type == PawnType::Player) return nullptr;
    return dynamic_cast<HumanoidGraphics*>(pawn->graphics.get());
}

std::optional<BoneSeat> FindBoneSeat(const engine::Vector3& point, const engine::Vector3& forward,
                                     const DeadProjectile* remainsTemplate) {
    const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(
        point - forward, forward, BONE_SEARCH_DISTANCE, engine::LayerMask::GetMask({BONE_LAYER}));
    if (!hit || !hit->collider) return std::nullopt;
    BoneSeat seat;
    seat.bone = hit->collider.get();
    seat.rotation = engine::math::FromToRotation(engine::Vector3(0, 0, 1), forward);
    const engine::Vector3 centre = remainsTemplate && remainsTemplate->centerPoint
                                       ? remainsTemplate->centerPoint->localPosition()
                                       : engine::Vector3(0.0f);
    seat.position = hit->point - seat.rotation * centre;
    return seat;
}

}  // namespace game::RemainsPlacement
