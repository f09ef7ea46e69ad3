/*
 * Registers Pattern by name during static initialisation and describes its camera list after the
 * base component's fields, through the same field visitor.
 */
#include "game/levels/generation/pattern.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/fields.hpp"
#include "game/presentation/camera/virtual_camera.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<Pattern>("Pattern");
}  // namespace

void Pattern::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("levelCompleteCameras", levelCompleteCameras);
}

}  // namespace game
