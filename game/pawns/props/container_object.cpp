#include "game/pawns/props/container_object.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool CONTAINER_OBJECT_REGISTERED =
    engine::ComponentTypes::Register<ContainerObject>("ContainerObject");
}

}  // namespace game
