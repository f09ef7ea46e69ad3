/*
 * Turns a speed into a particle maximum. Both public setters go through one private method, which
 * does nothing when the particle system is gone.
 */
#include "game/presentation/effects/speed_lines_effect.hpp"

#include <algorithm>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SPEED_LINES_EFFECT_REGISTERED =
    engine::ComponentTypes::Register<SpeedLinesEffect>("SpeedLinesEffect");
}

void SpeedLinesEffect::ParticleSettings::Describe(engine::Fields& f) {
    f("particleMultiplier", particleMultiplier);
    f("minParticleCount", minParticleCount);
}

void SpeedLinesEffect::Start() {
    ForceSetMaxParticlesZero();
}

// With the default settings a speed of 3 gives 60, raised to the floor of 100, and 12.5 gives 250.
// Speed 0 still gives 100, so clearing the lines takes ForceSetMaxParticlesZero.
void SpeedLinesEffect::SetMaxParticles(float speed) {
    SetParticleMaximum(
        std::max(settings.minParticleCount, static_cast<int>(settings.particleMultiplier * speed)));
}

void SpeedLinesEffect::ForceSetMaxParticlesZero() {
    SetParticleMaximum(0);
}

void SpeedLinesEffect::SetParticleMaximum(int count) {
    if (engine::ParticleSystem* system = particle.get()) system->main.maxParticles = count;
}

void SpeedLinesEffect::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("particle", particle);
    f("settings", settings);
}

}  // namespace game
