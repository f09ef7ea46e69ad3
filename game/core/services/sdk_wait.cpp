/*
 * A coroutine that holds a load sequence back until the SDK is up or the limit runs out,
 * re-checking after each yield. The limit is read once as the wait begins, so a later SetTimeLimit
 * doesn't change a wait under way.
 */
#include "game/core/services/sdk_wait.hpp"

#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool SDK_WAIT_RESET_REGISTERED =
    engine::StaticResets::Add("SdkWait", &SdkWait::ResetStatics);
}

engine::Sequence SdkWait::WaitForSdk() {
    double started = engine::Time::realtimeSinceStartup();
    float limit = timeLimit_;
    while (!engine::Engine::Current().GetSystem<engine::QuorvKit>().isInitialized()) {
        // Checked after the SDK poll, so an SDK that is ready late still ends the wait without the
        // fallback.
        if (engine::Time::realtimeSinceStartup() - started >= limit) {
            engine::Log::Warning(
                engine::Log::Format("The publisher SDK is not initialised after {0} s; going on with the "
                                    "built-in and shipped tuning",
                                    limit));
            UseShippedTuning();
            co_return;
        }
        co_yield nullptr;
    }
}

}  // namespace game
