#include "game/presentation/effects/effect_group.hpp"

#include <algorithm>
#include <span>

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EFFECT_GROUP_REGISTERED =
    engine::ComponentTypes::Register<EffectGroup>("EffectGroup");

using Space = engine::ParticleSystemSimulationSpace;
}  // namespace

void EffectGroup::Setup(int maxParticles) {
    if (engine::ParticleSystem* decals = decalParticleSystem.get()) decals->main.maxParticles = maxParticles;
    decalParticles.assign(static_cast<std::size_t>(std::max(maxParticles, 0)), {});
}

void EffectGroup::Setup(int maxParticles, engine::Transform* spaceTransform) {
    Setup(maxParticles);
    const bool own = spaceTransform == transform();
    for (engine::ParticleSystem* system : {mainParticleSystem.get(), decalParticleSystem.get()}) {
        if (!system) continue;
        system->main.simulationSpace = own ? Space::Local : Space::Custom;
        system->main.customSimulationSpace = own ? nullptr : spaceTransform;
    }
}

void EffectGroup::Play(engine::Vector3 point, engine::Vector3 normal, bool leaveDecal) {
    engine::ParticleSystem* decals = decalParticleSystem.get();
    if (decals && decals->main.simulationSpace != Space::World) {
        const engine::Transform* space = decals->main.simulationSpace == Space::Custom
                                             ? decals->main.customSimulationSpace.get()
                                             : transform();
        if (space) {
            point = space->InverseTransformPoint(point);
            normal = engine::math::Normalize(space->InverseTransformDirection(normal));
        }
    }
    if (engine::ParticleSystem* burst = mainParticleSystem.get()) {
        engine::ParticleSystem::EmitParams params;
        params.position = point;
        params.velocity = normal;
        burst->Emit(params, 1);
    }
    if (!leaveDecal || !decals) return;
    MakeRoomForDecal(*decals);
    engine::ParticleSystem::EmitParams params;
    params.position = point + normal * DECAL_LIFT;
    params.rotation3D = engine::math::EulerAngles(engine::math::FromToRotation(engine::math::Up, normal) *
                                                  engine::math::Euler(90.0f, 0.0f, 0.0f));
    decals->Emit(params, 1);
}

void EffectGroup::MakeRoomForDecal(engine::ParticleSystem& decals) {
    const int count = decals.GetParticles(decalParticles);
    if (count < decals.main.maxParticles || count == 0) return;
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < static_cast<std::size_t>(count); ++i) {
        if (decalParticles[i].remainingLifetime < decalParticles[oldest].remainingLifetime) oldest = i;
    }
    decalParticles[oldest].startLifetime = -1.0f;
    decalParticles[oldest].remainingLifetime = -1.0f;
    decals.SetParticles(std::span(decalParticles.data(), static_cast<std::size_t>(count)));
}

void EffectGroup::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("mainParticleSystem", mainParticleSystem);
    f("decalParticleSystem", decalParticleSystem);
}

}  // namespace game
