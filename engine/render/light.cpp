#include "engine/render/light.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"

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

}  // namespace engine
