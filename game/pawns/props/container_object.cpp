#include "game/pawns/props/container_object.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered =
    engine::ComponentTypes::Register<ContainerObject>("ContainerObject");
}

}  // namespace game
