#include "game/pawns/props/explosive_object.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EXPLOSIVE_OBJECT_REGISTERED =
    engine::ComponentTypes::Register<ExplosiveObject>("ExplosiveObject");
}

void ExplosiveObject::Start() {
    DestructibleObject::Start();
    if (engine::SceneObject* fuse = preDestructionContent.get()) fuse->SetActive(false);
}

void ExplosiveObject::HitResponse(HitParams hitParams) {
    if (health <= 0.0f && hitParams.type == DamageType::Projectile && projectileInstaDestroy) {
        Destruct();
        return;
    }
    if (hasFlasher && flasher) flasher->Flash();
    if (health <= 0.0f) DestroyAfterTime(destructionDelay.GetRandom());
}

void ExplosiveObject::DestroyAfterTime(float duration) {
    DestructibleObject::DestroyAfterTime(duration);
    if (engine::SceneObject* fuse = preDestructionContent.get()) fuse->SetActive(true);
}

void ExplosiveObject::Destruct() {
    DestructibleObject::Destruct();
    for (const auto& effect : preDestructionEffects) {
        if (engine::ParticleSystem* particles = effect.get()) particles->Stop();
    }
}

void ExplosiveObject::Describe(engine::Fields& f) {
    DestructibleObject::Describe(f);
    f("preDestructionContent", preDestructionContent);
    f("preDestructionEffects", preDestructionEffects);
    f("projectileInstaDestroy", projectileInstaDestroy);
}

}  // namespace game
