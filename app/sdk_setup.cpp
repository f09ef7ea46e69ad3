/*
 * Readies the SDK system for a run: the tuning is loaded and handed over, then come the optional
 * script and call log, and last a listener that copies calls whose names begin with track to the
 * log. The first step that fails logs its reason and returns false, with the earlier steps left in
 * place.
 */
#include "sdk_setup.hpp"

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/remote_config.hpp"
#include "game/core/services/quorv_kit_game_config.hpp"

bool SetUpSdk(engine::Engine& engine, const SdkOptions& options) {
    auto& kit = engine.GetSystem<engine::QuorvKit>();
    std::string error;
    engine::RemoteConfig tuning;
    if (!game::LoadTuning(engine::ContentDirectory(), options.remoteConfig, tuning, &error)) {
        engine::Log::Error("remote configuration: " + error);
        return false;
    }
    kit.SetRemoteConfig(std::move(tuning));
    if (!options.script.empty() && !kit.LoadScript(options.script, &error)) {
        engine::Log::Error("--sdk-script: " + error);
        return false;
    }
    if (!options.callLog.empty() && !kit.calls().WriteTo(options.callLog, &error)) {
        engine::Log::Error("--sdk-log: " + error);
        return false;
    }
    // Added last, so a failed set-up leaves no listener behind.
    kit.calls().onCall.Add([](const engine::SdkCall& call) {
        if (call.name.starts_with("track")) {
            engine::Log::Info("analytics: " + call.name + " " + call.args.dump());
        }
    });
    return true;
}
