#include "game/core/utilities/simple_debug.hpp"

#include "engine/content/component_types.hpp"
#include "engine/content/operations.hpp"
#include "engine/core/log.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool kRegistered = engine::ComponentTypes::Register<SimpleDebug>("SimpleDebug");
[[maybe_unused]] const bool kOperations =
    engine::Operations::Register<SimpleDebug>("SimpleDebug", {{"DebugMessage", &SimpleDebug::DebugMessage}});
}  // namespace

void SimpleDebug::DebugMessage(const std::string& message) {
    engine::Log::Info(message, this);
}

}  // namespace game
