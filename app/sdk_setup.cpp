#include "sdk_setup.hpp"

#include <cstdio>

#include "engine/assets/content_catalogue.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/remote_config.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

bool SetUpSdk(engine::Engine& engine, const SdkOptions& options) {
    auto& kit = engine.GetSystem<engine::QuorvKit>();
    std::string error;
    engine::RemoteConfig tuning;
    if (!game::LoadTuning(engine::ContentDirectory(), options.remoteConfig, tuning, &error)) {
        std::fprintf(stderr, "remote configuration: %s\n", error.c_str());
        return false;
    }
    kit.SetRemoteConfig(std::move(tuning));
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
