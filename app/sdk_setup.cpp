#include "sdk_setup.hpp"

#include <cstdio>

#include <filesystem>
#include "engine/assets/content_catalogue.hpp"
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
        std::fprintf(stderr, "remote configuration %s: %s\n", remoteConfig.string().c_str(), error.c_str());
        return false;
    }
    if (!options.script.empty() && !kit.LoadScript(options.script, &error)) {
        std::fprintf(stderr, "--sdk-script: %s\n", error.c_str());
        return false;
    }
    if (!options.callLog.empty() && !kit.calls().WriteTo(options.callLog, &error)) {
        std::fprintf(stderr, "--sdk-log: %s\n", error.c_str());
        return false;
    }
    kit.calls().onCall.Add([](const engine::SdkCall& call) {
        if (call.name.starts_with("track")) {
            std::printf("analytics: %s %s\n", call.name.c_str(), call.args.dump().c_str());
        }
    });
    return true;
}
