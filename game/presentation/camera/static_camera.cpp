#include "game/presentation/camera/static_camera.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool STATIC_CAMERA_REGISTERED =
    engine::ComponentTypes::Register<StaticCamera>("StaticCamera");
}  // namespace

}  // namespace game
