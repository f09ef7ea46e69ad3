/*
 * Walks a list in order and forwards one call per live entry, so an empty list or one of dead
 * references does nothing.
 */
#include "game/presentation/effects/particle_lists.hpp"

namespace game {

void PlayAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        if (effect) effect->Play();
    }
}

void StopAll(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        if (effect) effect->Stop();
    }
}

}  // namespace game
