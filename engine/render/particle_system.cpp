/*
 * Emits, ages and moves particles, and reports their bounds. Play and Stop set two flags:
 * `emitting_` lets Simulate make new particles, and `playing_` stays on after the duration runs
 * out until the last particle is gone. Simulate moves the living, drops the dead, then emits what
 * the rate calls for through Emit. Positions are kept in the simulation space that
 * SimulationTransform picks, and SimulationToWorld converts them for the bounds. The system adds
 * itself to the render system when enabled.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool PARTICLE_SYSTEM_REGISTERED =
    ComponentTypes::Register<ParticleSystem>("ParticleSystem") &&
    ComponentTypes::Register<ParticleSystemRenderer>("ParticleSystemRenderer");
}  // namespace

void ParticleSystem::MainModule::Describe(Fields& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("maxParticles", maxParticles);
    f("simulationSpace", simulationSpace);
    f("customSimulationSpace", customSimulationSpace);
}

void ParticleSystem::EmissionModule::Describe(Fields& f) {
    f("enabled", enabled);
    f("rateOverTime", rateOverTime);
}

void ParticleSystem::ShapeModule::Describe(Fields& f) {
    f("enabled", enabled);
    f("radius", radius);
}

void ParticleSystem::Describe(Fields& f) {
    Component::Describe(f);
    f("main", main);
    f("emission", emission);
    f("shape", shape);
}

void ParticleSystem::Play(bool withChildren) {
    if (withChildren && gameObject()) {
        // Children get Play(false), so that each one doesn't walk its own children again; the list
        // may hold this system too, hence the check.
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Play(false);
        }
    }
    // A system still emitting keeps its clock. One whose emission has ended starts over from time
    // 0, and particles still alive stay.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Stop(false, behavior);
        }
    }
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
    if (withChildren && gameObject()) {
        for (ParticleSystem* child : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            if (child != this) child->Clear(false);
        }
    }
    particles_.clear();
}

// Null stands for world space, which is also what a custom space without a transform falls back
// to.
const Transform* ParticleSystem::SimulationTransform() const {
    switch (main.simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            return transform();
        case ParticleSystemSimulationSpace::Custom:
            return main.customSimulationSpace.get();
        case ParticleSystemSimulationSpace::World:
            break;
    }
    return nullptr;
}

Vector3 ParticleSystem::SimulationToWorld(const Vector3& position) const {
    const Transform* space = SimulationTransform();
    return space ? space->TransformPoint(position) : position;
}

float ParticleSystem::RandomValue() {
    // xorshift32
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The result can reach 1 itself, as the largest states round up in float. The shifts keep a
    // nonzero state nonzero, but a zero would stay zero, so the state mustn't start at 0.
    return static_cast<float>(randomState_) / 4294967295.0f;
}

Vector3 ParticleSystem::RandomUnitVector() {
    // A uniform height and a uniform angle spread points evenly over the sphere; r is the circle's
    // radius at that height, so z = 0.6 gives 0.8.
    float z = RandomValue() * 2.0f - 1.0f;
    float angle = RandomValue() * 2.0f * math::PI;
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    // Requests are cut to the room left: 10 asked for with 95 of 100 alive makes 5.
    int room = std::max(0, main.maxParticles) - particleCount();
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform* space = SimulationTransform();
    const Transform* own = transform();
    Vector3 origin = space ? space->InverseTransformPoint(own->position()) : own->position();
    Vector3 forward = space ? space->InverseTransformDirection(own->forward()) : own->forward();
    for (int i = 0; i < count; ++i) {
        Particle p;
        Vector3 direction = forward;
        Vector3 offset{0.0f};
        if (shape.enabled) {
            direction = RandomUnitVector();
            // The cube root evens out the spread through the ball's volume: a draw of 0.125 lands
            // at half the radius, which encloses an eighth of the volume. The same direction sets
            // the default velocity, so particles fly outwards.
            offset = direction * shape.radius * std::cbrt(RandomValue());
        }
        p.position = params.position.value_or(origin + offset);
        p.velocity = params.velocity.value_or(direction * main.startSpeed);
        p.rotation3D = params.rotation3D.value_or(Vector3(0.0f));
        p.startLifetime = params.startLifetime.value_or(main.startLifetime);
        p.remainingLifetime = p.startLifetime;
        p.startSize = params.startSize.value_or(main.startSize);
        p.startColor = params.startColor.value_or(main.startColor);
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> buffer) const {
    std::size_t n = std::min(buffer.size(), particles_.size());
    std::copy_n(particles_.begin(), n, buffer.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    particles_.clear();
    for (const Particle& p : particles) {
        if (particleCount() >= main.maxParticles) break;
        if (p.remainingLifetime > 0.0f) particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (playing_ && emitting_) {
        time_ += dt;
        if (emission.enabled && emission.rateOverTime > 0.0f) {
            // Fractions of a particle carry over between steps: at 10 per second and steps of
            // 0.016 s the debt grows by 0.16, reaches 1.12 on the seventh, emits one and keeps
            // 0.12.
            emitDebt_ += emission.rateOverTime * dt;
            auto due = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(due);
            Emit(due);
        }
        if (time_ >= main.duration) {
            // A looping system wraps its clock and keeps the excess: duration 5 and time 5.02 give
            // 0.02. A duration of 0 ends emission even when looping, as fmod by 0 has no usable
            // result.
            if (main.looping && main.duration > 0.0f) {
                time_ = std::fmod(time_, main.duration);
            } else {
                emitting_ = false;
            }
        }
    }
    // The limit may have been lowered since the particles were made; the cut takes them from the
    // end of the list.
    auto limit = static_cast<std::size_t>(std::max(0, main.maxParticles));
    if (particles_.size() > limit) particles_.resize(limit);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

ParticleSystem::~ParticleSystem() {
    // Find may return null, so destruction doesn't rely on the render system still being there.
    if (RenderSystem* renderer = RenderSystem::Find()) renderer->Remove(this);
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Add(this);
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    RenderSystem::Get().Remove(this);
}

Bounds ParticleSystemRenderer::bounds() const {
    ParticleSystem* system = GetComponent<ParticleSystem>();
    Vector3 at = transform()->position();
    if (!system || system->particleCount() == 0) return Bounds(at, Vector3(0.0f));
    std::vector<ParticleSystem::Particle> live(static_cast<std::size_t>(system->particleCount()));
    system->GetParticles(live);
    Bounds b(system->SimulationToWorld(live.front().position), Vector3(0.0f));
    float largest = 0.0f;
    for (const auto& p : live) {
        b.Encapsulate(system->SimulationToWorld(p.position));
        largest = std::max(largest, p.startSize);
    }
    // Encapsulate took in centres only, so the box grows by the largest start size.
    b.Expand(largest);
    return b;
}

}  // namespace engine
