#include "game/pawns/hit_particles/pawn_effects.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool PAWN_EFFECTS_REGISTERED =
    engine::ComponentTypes::Register<PawnEffects>("PawnEffects");

void EmitOne(engine::ParticleSystem* system, engine::Vector3 point, engine::Vector3 velocity) {
    if (!system) return;
    engine::ParticleSystem::EmitParams params;
    params.position = point;
    params.velocity = velocity;
    system->Emit(params, 1);
}
}  // namespace

void PawnEffects::SpawnEffect(PawnEffectType type, engine::Vector3 point, engine::Vector3 normal,
                              bool showHitmark) {
    engine::ParticleSystem* system = basicHit.get();
    if (type == PawnEffectType::Headshot) system = headshot.get();
    if (type == PawnEffectType::Critical) system = criticalHit.get();
    EmitOne(system, point, normal);
    if (showHitmark) EmitOne(hitmarkEffect.get(), point, engine::Vector3(0.0f));
}

void PawnEffects::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("basicHit", basicHit);
    f("criticalHit", criticalHit);
    f("headshot", headshot);
    f("hitmarkEffect", hitmarkEffect);
}

}  // namespace game
