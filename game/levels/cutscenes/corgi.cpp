/*
 * Registers the pet's component type by name during static initialisation, adding no behaviour.
 */
#include "game/levels/cutscenes/corgi.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CORGI_REGISTERED = engine::ComponentTypes::Register<Corgi>("Corgi");
}  // namespace

}  // namespace game
