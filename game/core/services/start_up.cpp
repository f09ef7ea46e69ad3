/*
 * Records why the game can't start and registers the reset of that record.
 */
#include "game/core/services/start_up.hpp"

#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool START_UP_RESET_REGISTERED =
    engine::StaticResets::Add("StartUp", &StartUp::ResetStatics);
}  // namespace

void StartUp::Fail(const std::string& reason) {
    engine::Log::Error("The game can't start: " + reason);
    // Later reasons are still logged but don't replace the first.
    if (reason_.empty()) reason_ = reason;
}

}  // namespace game
