#pragma once
// Evaluates every enabled animator once a frame in the engine's animation phase, on
// scaled time, in the order they were enabled.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/runtime/system.hpp"

namespace engine {

class Animator;

class AnimationSystem final : public System {
  public:
    SystemRank rank() const override { return SystemRank::Animation; }
    void Animate() override;
    void Add(Animator* animator);
    void Remove(const Animator* animator);

  private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace engine
