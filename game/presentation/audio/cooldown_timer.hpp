#pragma once
// Keeps a family of frequent sounds from piling up: a guarded sound plays only once more than
// cooldownTime scaled seconds have passed since the last one.
#include "engine/reflect/fields.hpp"

namespace game {

struct CooldownTimer {
    float cooldownTime = 0.2f;
    float referenceTime = 0.0f;  // scaled time of the last guarded play

    // Strict: a call exactly cooldownTime after the last one is still refused.
    bool Allows() const;
    // Marks a guarded play now.
    void Restart();

    void Describe(engine::Fields& f) { f("cooldownTime", cooldownTime); }
};

}  // namespace game
