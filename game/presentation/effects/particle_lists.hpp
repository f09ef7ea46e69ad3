#pragma once
// Lists of effects played and stopped together (a gun's shot and idle looks, a boss's looks);
// an effect that is gone is skipped.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"

namespace game {

void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);
void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);

}  // namespace game
