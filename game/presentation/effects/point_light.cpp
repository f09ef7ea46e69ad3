/*
 * Ties a light's registration to its enabled state, using the manager reference stored on
 * enabling.
 */
#include "game/presentation/effects/point_light.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/presentation/effects/light_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool POINT_LIGHT_REGISTERED =
    engine::ComponentTypes::Register<PointLight>("PointLight");
}

void PointLight::OnEnable() {
    lightManager = LightManager::I;
    if (LightManager* manager = lightManager.get()) manager->AddLight(this);
}

void PointLight::OnDisable() {
    if (LightManager* manager = lightManager.get()) manager->RemoveLight(this);
}

void PointLight::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("radius", radius);
    f("intesity", intesity);
    f("col", col);
}

}  // namespace game
