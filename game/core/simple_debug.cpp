/*
 * Passes a message to the info log together with this component.
 */
#include "game/core/simple_debug.hpp"

#include "engine/core/log.hpp"

namespace game {

void SimpleDebug::DebugMessage(std::string_view message) {
    engine::Log::Info(message, this);
}

}  // namespace game
