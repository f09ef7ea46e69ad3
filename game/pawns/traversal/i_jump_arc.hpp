#pragma once
// The designed arc of a scripted jump, as the jumping traversal follows it. The level's jump
// zone implements it above the pawns.
#include "engine/core/math.hpp"

namespace game {

class TransformEdge;

class IJumpArc {
  public:
    virtual ~IJumpArc() = default;

    // A pawn in mid-air waits until it has landed before it jumps.
    virtual bool JumpsWhenGrounded() const = 0;
    // The edge the pawn takes off from; none leaves the jump unmade.
    virtual const TransformEdge* StartEdge() const = 0;
    // Along the straight line from take-off to landing.
    virtual float Speed() const = 0;
    // The arc point at lateral fraction x and jump time t, taking off from the start edge.
    virtual engine::Vector3 GetPoint(float x, float t) const = 0;
    // The same arc taking off from origin.
    virtual engine::Vector3 GetPoint(const engine::Vector3& origin, float x, float t) const = 0;
};

}  // namespace game
