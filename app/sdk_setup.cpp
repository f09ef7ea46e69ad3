#include "sdk_setup.hpp"

#include <filesystem>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "game/levels/generation/level_content_check.hpp"

bool SetUpSdk(engine::Engine& engine, const SdkOptions& options) {
    auto& kit = engine.GetSystem<engine::QuorvKit>();
    std::string error;
    // Without a file of its own the game plays the tuning it is published with.
    std::filesystem::path shipped = engine::ContentDirectory() / game::SHIPPED_TUNING_FILE;
    std::filesystem::path remoteConfig =
        options.remoteConfig.empty() ? shipped : std::filesystem::path(options.remoteConfig);
    if ((!options.remoteConfig.empty() || std::filesystem::exists(shipped)) &&
        !kit.LoadRemoteConfig(remoteConfig, &error)) {
        engine::Log::Error("remote configuration " + remoteConfig.string() + ": " + error);
        return false;
    }
    if (!options.script.empty() && !kit.LoadScript(options.script, &error)) {
        engine::Log::Error("--sdk-script: " + error);
        return false;
    }
    if (!options.callLog.empty() && !kit.calls().WriteTo(options.callLog, &error)) {
        engine::Log::Error("--sdk-log: " + error);
        return false;
    }
    kit.calls().onCall.Add([](const engine::SdkCall& call) {
        if (call.name.starts_with("track")) {
            engine::Log::Info("analytics: " + call.name + " " + call.args.dump());
        }
    });
    return true;
}
