#pragma once
// A change to a pawn's movement, owned by whoever adds it to the pawn.
#include "engine/reflect/fields.hpp"

namespace game {

struct SpeedModifier {
    float accelerationMult = 1.0f;
    float maxSpeedMult = 1.0f;
    float damping = 0.0f;

    void Describe(engine::Fields& f) {
        f("accelerationMult", accelerationMult);
        f("maxSpeedMult", maxSpeedMult);
        f("damping", damping);
    }
};

}  // namespace game
