#pragma once
// Where the remains of an arrow or a harpoon go on a struck body: on the first bone collider
// behind the hit point, their centre on the bone. Only the bodies of humanoids other than the
// player carry remains.
#include <optional>

#include "engine/core/math.hpp"
#include "engine/physics/colliders.hpp"

namespace game {

class PawnHitbox;
class DeadProjectile;
class HumanoidGraphics;

namespace RemainsPlacement {

constexpr float BONE_SEARCH_DISTANCE = 3.0f;  // metres along the flight from 1 m before the hit
constexpr const char* BONE_LAYER = "PawnBone";

struct BoneSeat {
    engine::Collider* bone = nullptr;
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation = engine::math::Identity;
};

// The graphics of the hitbox's pawn when it is a humanoid other than the player, else null.
HumanoidGraphics* BodyThatTakesRemains(const PawnHitbox& hitbox);
// The seat for remains of the template on the bone behind the point, or none.
std::optional<BoneSeat> FindBoneSeat(const engine::Vector3& point, const engine::Vector3& forward,
                                     const DeadProjectile* remainsTemplate);

}  // namespace RemainsPlacement

}  // namespace game
