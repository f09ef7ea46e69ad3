/*
 * Sends an entering pawn into a jump and then serves as the arc of that jump, giving the position
 * for a lateral fraction and a time. Points are worked out from the edges on each call, so an edge
 * that moves takes the arc with it.
 */
#include "game/levels/triggers/jump_zone.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/core/utilities/curves.hpp"
#include "game/core/utilities/transform_edge.hpp"
#include "game/pawns/model/pawn.hpp"
#include "game/pawns/model/pawn_traversal_system.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool JUMP_ZONE_REGISTERED = engine::ComponentTypes::Register<JumpZone>("JumpZone");

// The point at fraction x (clamped) from the edge's left point to its right point.
engine::Vector3 EdgePoint(const TransformEdge* edge, float x) {
    // An edge that is missing or lacks an end point yields the world origin instead of a null
    // dereference.
    if (!edge || !edge->leftPoint || !edge->rightPoint) return engine::Vector3(0.0f);
    return engine::math::Lerp(edge->leftPoint->position(), edge->rightPoint->position(), x);
}
}  // namespace

JumpZone::JumpZone() : jumpCurve(Curves::CreateWaveSharp(1.0f)) {}

void JumpZone::OnEnter(Pawn* pawn) {
    if (PawnTraversalSystem* traversal = pawn ? pawn->traversal.get() : nullptr) traversal->Jump(this);
}

engine::Vector3 JumpZone::GetPoint(float x, float t) const {
    return GetPoint(EdgePoint(startEdge.get(), x), x, t);
}

engine::Vector3 JumpZone::GetPoint(const engine::Vector3& origin, float x, float t) const {
    const engine::Vector3 landing = EdgePoint(endEdge.get(), x);
    // With take-off at height 0, landing at height 2, t = 0.5, a curve value of 1 and a zone
    // height of 3, the point lies at 1 + 3 = 4.
    return engine::math::Lerp(origin, landing, t) +
           engine::Vector3(0.0f, jumpCurve.Evaluate(t) * height, 0.0f);
}

void JumpZone::Describe(engine::Fields& f) {
    Trigger::Describe(f);
    f("startEdge", startEdge);
    f("endEdge", endEdge);
    f("jumpWhenGrounded", jumpWhenGrounded);
    f("speed", speed);
    f("height", height);
    f("jumpCurve", jumpCurve);
}

}  // namespace game
