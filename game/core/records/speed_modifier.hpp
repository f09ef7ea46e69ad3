#pragma once
// A change to a pawn's movement, owned by whoever adds it to the pawn. A pawn's list holds
// copies; the owner finds its own copy again by its key (0: a modifier no one looks up).
#include <cstdint>

#include "engine/reflect/fields.hpp"

namespace game {

struct SpeedModifier {
    float accelerationMult = 1.0f;
    float maxSpeedMult = 1.0f;
    float damping = 0.0f;
    std::uint64_t key = 0;  // not authored: given to each owner at run time

    // A key no other modifier of the process has.
    static std::uint64_t NewKey() {
        static std::uint64_t last = 0;
        return ++last;
    }

    void Describe(engine::Fields& f) {
        f("accelerationMult", accelerationMult);
        f("maxSpeedMult", maxSpeedMult);
        f("damping", damping);
    }
};

}  // namespace game
