#include "game/core/services/quorv_kit_game_config.hpp"

#include <cstdint>
#include <optional>

#include "engine/core/static_resets.hpp"
#include "engine/scene/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/remote_config.hpp"

namespace game {

namespace {
struct LiveConfig {
    QuorvKitGameConfig config;
    std::optional<std::uint64_t> revision;
};

LiveConfig& LiveGameConfig() {
    static LiveConfig live;
    return live;
}

[[maybe_unused]] const bool GAME_CONFIG_RESET_REGISTERED =
    engine::StaticResets::Add("GameConfig", [] { LiveGameConfig() = LiveConfig{}; });
}  // namespace

void QuorvKitGameConfig::Apply(const engine::RemoteConfig& values) {
    Describe(*this, [&](const char* name, auto& member) { values.Read(name, member); });
}

const QuorvKitGameConfig& GameConfig() {
    LiveConfig& live = LiveGameConfig();
    static const engine::RemoteConfig undelivered;
    engine::Engine* running = engine::Engine::TryCurrent();
    // Revisions are unique across configurations, so an equal one means equal values.
    const engine::RemoteConfig& values =
        running ? running->GetSystem<engine::QuorvKit>().remoteConfig() : undelivered;
    if (live.revision != values.revision()) {
        live.config = QuorvKitGameConfig{};
        live.config.Apply(values);
        live.revision = values.revision();
    }
    return live.config;
}

}  // namespace game
