#pragma once
// The movement values of a pawn's physics, one set per medium.
#include "engine/content/record.hpp"

namespace game {

class PawnPhysicsProfile final : public engine::Record {
  public:
    struct Values {
        float acceleration = 100.0f;
        float maxSpeed = 5.0f;
        float damping = 10.0f;
        float slopeAngleLimitMin = 15.0f;  // authored; no movement rule reads it
        float slopeAngleLimitMax = 60.0f;  // authored; no movement rule reads it
        float slopedJumpLimit = 15.0f;     // authored; no movement rule reads it
        float turnSpeed = 15.0f;

        void Describe(engine::Fields& f);
    };

    Values grounded;
    Values midAir;
    Values underwater;  // no rule selects it

    void Describe(engine::Fields& f) override;
};

}  // namespace game
