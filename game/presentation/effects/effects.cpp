#include "game/presentation/effects/effects.hpp"

#include "engine/content/component_types.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool EFFECTS_REGISTERED = engine::ComponentTypes::Register<Effects>("Effects");
}

}  // namespace game
