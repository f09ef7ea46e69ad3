#pragma once
// Speed lines on the screen whose amount follows the player's speed: the particle maximum is
// a fixed number of lines per unit of speed, never fewer than a floor while lines show, and
// none until something sets it. The camera director holds the instance; the zipline ride
// sets it from its speed and clears it when the ride ends.
#include "engine/core/object.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/component.hpp"

namespace game {

class SpeedLinesEffect : public engine::Component {
  public:
    struct ParticleSettings {
        float particleMultiplier = 20.0f;  // lines per unit of speed
        int minParticleCount = 100;

        void Describe(engine::Fields& f);
    };

    engine::Ref<engine::ParticleSystem> particle;
    ParticleSettings settings;

    engine::ParticleSystem* Particle() const { return particle.get(); }
    const ParticleSettings& Settings() const { return settings; }

    // No lines before the first frame.
    void Start() override;
    // The multiplier times the speed, truncated, and at least the floor.
    void SetMaxParticles(float speed);
    void ForceSetMaxParticlesZero();

    void Describe(engine::Fields& f) override;

  private:
    void SetParticleMaximum(int count);
};

}  // namespace game
