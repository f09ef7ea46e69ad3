/*
 * Registers a component and its one operation by name, so that an event can call DebugMessage and
 * have its text logged with this component as the context.
 */
#include "game/core/utilities/simple_debug.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SIMPLE_DEBUG_REGISTERED =
    engine::ComponentTypes::Register<SimpleDebug>("SimpleDebug");
// Wired events refer to this text, so it must stay as it is even if the method is renamed.
[[maybe_unused]] const bool SIMPLE_DEBUG_OPERATIONS_REGISTERED =
    engine::Operations::Register<SimpleDebug>("SimpleDebug", {{"DebugMessage", &SimpleDebug::DebugMessage}});
}  // namespace

void SimpleDebug::DebugMessage(const std::string& message) {
    engine::Log::Info(message, this);
}

}  // namespace game
