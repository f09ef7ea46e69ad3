// The game's executable. In a window when a display is present (the mouse and keyboard
// play, until the window is closed), else headless. It starts at the boot scene, runs a
// fixed number of frames at a fixed frame time and logs one status line per second of game
// time, playing an input script of touches and key presses when one is given. A
// start that fails (no content folder, a data folder another game holds, a scene, level or
// player that can't be brought up) ends the run with status 1.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content_validation.hpp"
#include "desktop_session.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/audio/audio_output.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/physics/layers.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/folder_lock.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/start_up.hpp"
#include "game/flow/autoplay_bot.hpp"
#include "game/ui/loading/loading_scene.hpp"
#include "options.hpp"
#include "screenshot_layout.hpp"
#include "sdk_setup.hpp"
#include "start_checks.hpp"

namespace {

// A desktop session has somewhere to play sound and show the game; a headless run stays
// silent unless asked.
bool DisplayExists() {
    return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

// One frame of the run, after the window's events when there is a window; false once the
// window was closed.
class FrameLoop {
  public:
    FrameLoop(engine::Engine& engine, const Options& options, DesktopSession* desktop)
        : engine_(engine), options_(options), desktop_(desktop), last_(std::chrono::steady_clock::now()) {}

    bool Step() {
        if (desktop_ && !desktop_->PumpEvents()) return false;
        engine_.Step(FrameTime());
        return true;
    }

  private:
    // A player at the window plays in real time; a script, the bot and a headless run step
    // by the fixed frame time, so that they repeat.
    float FrameTime() {
        const auto now = std::chrono::steady_clock::now();
        const float real = std::chrono::duration<float>(now - last_).count();
        last_ = now;
        const bool realTime = desktop_ && options_.autoplay == 0 && options_.inputScript.empty();
        return realTime ? std::clamp(real, 0.001f, Options::MAX_FRAME_TIME) : options_.frameTime;
    }

    engine::Engine& engine_;
    const Options& options_;
    DesktopSession* desktop_;
    std::chrono::steady_clock::time_point last_;
};

// Plays until the bot is done, the window is closed or the frames given have run (a run cut
// short so, to take a picture of it, succeeds).
int Autoplay(engine::Engine& engine, const Options& options, FrameLoop& loop) {
    game::AutoplayBot::Options botOptions;
    botOptions.levels = options.autoplay;
    botOptions.passive = options.passiveBot;
    game::AutoplayBot bot(engine, botOptions);
    for (long frame = 0; !options.framesGiven || frame < options.frames; ++frame) {
        if (!loop.Step() || !bot.Tick()) {
            engine::Log::Info(bot.Summary() + UnsavedProgressNote());
            return bot.succeeded() ? 0 : 1;
        }
    }
    engine::Log::Info(engine::Log::Format("autoplay: stopped after {0} frames", options.frames));
    return 0;
}

// The last frame as a PNG file, and where it drew the interface, when asked for; false when
// either can't be written.
bool TakeScreenshot(engine::Engine& engine, const DesktopSession* desktop, const Options& options) {
    if (!desktop || options.screenshot.empty()) return true;
    std::string error;
    if (!desktop->SaveScreenshot(options.screenshot, error)) {
        engine::Log::Error("--screenshot: " + error);
        return false;
    }
    engine::Log::Info("screenshot written to " + options.screenshot);
    if (options.screenshotLayout.empty()) return true;
    if (!WriteScreenshotLayout(engine, options.screenshotLayout, error)) {
        engine::Log::Error("--screenshot-layout: " + error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> parsed =
        ParseOptions(std::vector<std::string_view>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "game_app: %s (game_app --help lists the options)\n", error.c_str());
        return 2;
    }
    const Options& options = *parsed;
    if (options.help) {
        std::puts(Usage());
        return 0;
    }

    if (!options.dataDir.empty()) engine::platform::SetPersistentDataPath(options.dataDir);

    engine::Engine engine;
    if (options.validateContent) return ValidateContent(options.sdk.remoteConfig);
    if (!ContentFolderFound()) return 1;
    engine::platform::FolderLock dataFolder;
    if (!ClaimDataFolder(dataFolder)) return 1;
    // The authored table replaces the compiled-in copy, so an edited file needs no rebuild.
    std::filesystem::path layers = engine::ContentDirectory() / engine::LAYER_TABLE_FILE;
    if (std::filesystem::exists(layers)) engine::LoadLayerTableFile(layers);
    if (!SetUpSdk(engine, options.sdk)) return 2;
    engine::Log::Info("saves and settings live in " + engine::platform::PersistentDataPath().string());
    engine::Random::InitState(options.seed);
    engine::AudioOutput& audio = engine.GetSystem<engine::AudioOutput>();
    if (!options.audioOut.empty() && !audio.RecordTo(options.audioOut)) return 1;
    if (options.soundCard || DisplayExists()) audio.OpenDevice();
    const engine::ScriptedInput* script = nullptr;
    if (!options.inputScript.empty()) {
        auto feed = std::make_unique<engine::ScriptedInput>();
        if (!engine::LoadInputScript(options.inputScript, *feed, &error)) {
            engine::Log::Error("--input-script: " + error);
            return 2;
        }
        script = feed.get();
        engine.GetSystem<engine::Input>().SetSource(std::move(feed));
    }
    // A window when one is asked for, or by default when a display is present and nothing
    // forbids it; a window asked for that can't be opened ends the run.
    std::unique_ptr<DesktopSession> desktop;
    const bool windowAsked = options.windowGiven || !options.screenshot.empty();
    if (!options.headless && (windowAsked || DisplayExists())) {
        const bool playerInput = options.autoplay == 0 && options.inputScript.empty();
        desktop = DesktopSession::Open(engine, options.windowWidth, options.windowHeight, playerInput, error);
        if (!desktop && windowAsked) {
            engine::Log::Error("window: " + error);
            return 2;
        }
        if (!desktop) engine::Log::Info("window: " + error + "; playing headless");
    }
    FrameLoop loop(engine, options, desktop.get());
    game::LoadingScene::Boot(engine.GetSystem<engine::AssetLoader>());
    if (options.autoplay > 0) {
        const int result = Autoplay(engine, options, loop);
        return TakeScreenshot(engine, desktop.get(), options) ? result : 1;
    }
    // In a window the game runs until it is closed, unless a number of frames was given.
    const long frames = desktop && !options.framesGiven ? Options::MAX_FRAMES : options.frames;
    int lastSecond = 0;
    for (long frame = 0; frame < frames; ++frame) {
        if (!loop.Step()) break;
        if (game::StartUp::failed()) return 1;
        if (script && script->finished()) {
            engine::Log::Info(engine::Log::Format("input script: played to its end by frame {0}", frame));
            script = nullptr;
        }
        int second = static_cast<int>(engine::Time::time());
        if (second > lastSecond) {
            lastSecond = second;
            std::size_t objects = 0;
            for (engine::Scene* scene : engine.scenes()) objects += scene->objectCount();
            engine::Log::Info(engine::Log::Format("objects {0}, sequences {1}", objects,
                                                  engine.sequences().runningCount()));
        }
    }
    engine::Log::Info(
        engine::Log::Format("done: {0} frames{1}", engine::Time::frameCount(), UnsavedProgressNote()));
    return TakeScreenshot(engine, desktop.get(), options) ? 0 : 1;
}
