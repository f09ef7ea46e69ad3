/*
 * Registers CorgiGraphics as a component type, adding no behaviour to what it inherits from
 * PetGraphics.
 */
#include "game/levels/cutscenes/corgi_graphics.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CORGI_GRAPHICS_REGISTERED =
    engine::ComponentTypes::Register<CorgiGraphics>("CorgiGraphics");
}  // namespace

}  // namespace game
