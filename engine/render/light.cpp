/*
 * Registers the light component and keeps the render system's list in step with it: enabling adds
 * the light, disabling or destroying takes it out.
 */
#include "engine/render/light.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool LIGHT_REGISTERED = ComponentTypes::Register<Light>("Light");
}  // namespace

void Light::Describe(Fields& f) {
    Component::Describe(f);
    f("type", type);
    f("color", color);
    f("intensity", intensity);
    f("shadowStrength", shadowStrength);
    f("range", range);
}

// The list holds a plain pointer to this light, so it must be gone before the memory is. Find may
// give null, in which case there is no list to leave.
Light::~Light() {
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(this);
}

void Light::OnEnable() {
    RenderSystem::Get().Add(this);
}

void Light::OnDisable() {
    RenderSystem::Get().Remove(this);
}

}  // namespace engine
