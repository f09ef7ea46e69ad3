#pragma once
// A CPU particle system: a list of live particles that age by scaled frame time and move
// by their velocity, emitted over time while playing and by Emit calls. Particle positions
// and velocities are in the simulation space: the system's own space (Local), the world,
// or a custom transform's space (the world when that transform is missing).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class Transform;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem final : public Component {
  public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Vector3 rotation3D{0.0f};  // Euler degrees
        float startSize = 1.0f;
        Color startColor = Color::white();
        float remainingLifetime = 0.0f;
        float startLifetime = 0.0f;
    };
    // Values that replace the system's own for the particles of one Emit call.
    struct EmitParams {
        std::optional<Vector3> position{};
        std::optional<Vector3> velocity{};
        std::optional<Vector3> rotation3D{};
        std::optional<float> startLifetime{};
        std::optional<float> startSize{};
        std::optional<Color> startColor{};
    };
    struct MainModule {
        float duration = 5.0f;
        bool looping = true;
        bool playOnAwake = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<Transform> customSimulationSpace;

        void Describe(Fields& f);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second while emitting

        void Describe(Fields& f);
    };
    // New particles start inside a sphere of this radius around the system and fly
    // outward; without the shape they start at the system and fly along its forward axis.
    struct ShapeModule {
        bool enabled = true;
        float radius = 1.0f;

        void Describe(Fields& f);
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    // The child flag also reaches every particle system below this object.
    void Play(bool withChildren = true);
    // Emission ends at once; with StopEmitting the live particles live out their lifetimes.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);

    // Played and not stopped; a non-looping system stays playing until its last particle dies.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles are still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current emission cycle.
    float time() const { return time_; }

    // Emits at once, whether playing or not, up to the particle maximum.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);

    // Copies live particles into the buffer; returns how many were copied.
    int GetParticles(std::span<Particle> buffer) const;
    // Replaces the live particles; those with no remaining lifetime are gone at once.
    void SetParticles(std::span<const Particle> particles);

    Vector3 SimulationToWorld(const Vector3& position) const;

    // The three modules, as nested records.
    void Describe(Fields& f) override;

    ~ParticleSystem() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    void Simulate(float deltaTime);
    const Transform* SimulationTransform() const;
    float RandomValue();  // uniform in 0..1
    Vector3 RandomUnitVector();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    // Effects draw their own numbers so that they never disturb the game's seeded generator.
    std::uint32_t randomState_ = 0x9E3779B9u;
};

class ParticleSystemRenderer final : public Renderer {
  public:
    // Around the live particles of the system on the same object.
    Bounds bounds() const override;
};

}  // namespace engine
