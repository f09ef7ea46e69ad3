#pragma once
// A gap jumped along a designed arc: a pawn entering the zone jumps from where it is to the
// matching point of the landing edge (Jumping traversal), the arc raised by the zone's curve
// times its height.
#include "engine/core/animation_curve.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/levels/triggers/trigger.hpp"
#include "game/pawns/traversal/i_jump_arc.hpp"

namespace game {

class TransformEdge;

class JumpZone : public Trigger, public IJumpArc {
  public:
    static constexpr int LINE_COUNT = 4;  // preview arcs drawn in the editor
    static constexpr float DEFAULT_SPEED = 6.0f;
    static constexpr float DEFAULT_HEIGHT = 3.0f;

    engine::Ref<TransformEdge> startEdge;
    engine::Ref<TransformEdge> endEdge;
    bool jumpWhenGrounded = true;
    float speed = DEFAULT_SPEED;  // along the straight line from take-off to landing
    float height = DEFAULT_HEIGHT;
    engine::AnimationCurve jumpCurve;

    JumpZone();

    void OnEnter(Pawn* pawn) override;
    bool JumpsWhenGrounded() const override { return jumpWhenGrounded; }
    const TransformEdge* StartEdge() const override { return startEdge.get(); }
    float Speed() const override { return speed; }
    // The arc point at lateral fraction x and jump time t, taking off from the start edge.
    engine::Vector3 GetPoint(float x, float t) const override;
    // The same arc taking off from origin: the straight line to the landing edge's point at
    // clamp01(x), at clamp01(t), raised by jumpCurve(t) x height (t unclamped there).
    engine::Vector3 GetPoint(const engine::Vector3& origin, float x, float t) const override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
