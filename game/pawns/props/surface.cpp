#include "game/pawns/props/surface.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "game/pawns/props/destructible_object.hpp"
#include "game/presentation/effects/effects.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SURFACE_REGISTERED = engine::ComponentTypes::Register<Surface>("Surface");
}

void Surface::Awake() {
    if (initialized) return;
    initialized = true;
    breakable = static_cast<bool>(destructibleObject);
}

void Surface::Hit(HitParams hitParams) {
    const SurfaceData* data = material.get();
    if (!data) return;
    if (data->effectGroupPrefab) {
        engine::Transform* holder = Effects::I ? Effects::I->transform() : nullptr;
        engine::SceneObject* effect = engine::Instantiate(
            data->effectGroupPrefab.get(), hitParams.point,
            engine::math::FromToRotation(engine::Vector3(0, 0, 1), hitParams.normal), holder);
        if (effect) engine::Destroy(effect, IMPACT_EFFECT_LIFETIME);
    }
    data->SurfaceHitSound(hitParams.point);
}

void Surface::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("isStatic", isStatic);
    f("material", material);
    f("maxImpacDecals", maxImpacDecals);
    f("destroyProjectiles", destroyProjectiles);
    f("createBulletholes", createBulletholes);
    f("doRicochets", doRicochets);
    f("canJumpOff", canJumpOff);
    f("destructibleObject", destructibleObject);
}

}  // namespace game
