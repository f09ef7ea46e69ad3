#include "engine/anim/animation_system.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"

namespace engine {

void AnimationSystem::Animate() {
    // Animators enabled during this pass wait for the next frame.
    std::vector<Ref<Animator>> snapshot = animators_;
    for (const Ref<Animator>& ref : snapshot) {
        Animator* animator = ref.get();
        if (animator && animator->isActiveAndEnabled()) animator->Evaluate(Time::deltaTime());
    }
    animators_.erase(
        std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
        animators_.end());
}

void AnimationSystem::Add(Animator* animator) {
    if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
        animators_.emplace_back(animator);
}

void AnimationSystem::Remove(const Animator* animator) {
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [animator](const Ref<Animator>& r) { return r.get() == animator; }),
                     animators_.end());
}

}  // namespace engine
