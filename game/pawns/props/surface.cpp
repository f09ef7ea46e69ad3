#include "game/pawns/props/surface.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "game/pawns/props/destructible_object.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SURFACE_REGISTERED = engine::ComponentTypes::Register<Surface>("Surface");
}

void Surface::Awake() {
    if (initialized) return;
    initialized = true;
    breakable = static_cast<bool>(destructibleObject);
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
