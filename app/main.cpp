// The game's executable. Headless by default: starts at the boot scene, runs a fixed number
// of frames at a fixed frame time and prints one summary line per second of game time. A
// start that fails (no content folder, a data folder another game holds, a scene, level or
// player that can't be brought up) ends the run with status 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "content_validation.hpp"
#include "engine/assets/asset_loader.hpp"
#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/layers.hpp"
#include "engine/platform/files.hpp"
#include "engine/platform/folder_lock.hpp"
#include "engine/runtime/engine.hpp"
#include "game/core/services/start_up.hpp"
#include "game/ui/debug/autoplay_bot.hpp"
#include "game/ui/loading/loading_scene.hpp"
#include "sdk_setup.hpp"
#include "start_checks.hpp"

namespace {

struct Options {
    long frames = 600;
    float frameTime = 1.0f / 60.0f;
    std::string dataDir;
    SdkOptions sdk;
    bool validateContent = false;
    int autoplay = 0;  // levels to play through touches; 0 runs the frames without a player
    bool passiveBot = false;
    int seed = 1;
};

void PrintUsage() {
    std::puts(
        "usage: game_app [--frames N] [--frame-time SECONDS] [--data-dir DIR]\n"
        "                [--remote-config FILE] [--sdk-script FILE] [--sdk-log FILE]\n"
        "       game_app --autoplay N [--bot aggressive|passive] [--seed S] [...]\n"
        "       game_app --validate-content [--remote-config FILE]\n"
        "  --frames N           frames to run headless (default 600)\n"
        "  --frame-time S       real seconds per frame (default 1/60)\n"
        "  --data-dir DIR       where the save files live\n"
        "  --remote-config FILE remote configuration: a JSON object of keys and values, over the\n"
        "                       shipped tuning of the content folder\n"
        "  --sdk-script FILE    how the publisher SDK answers (JSON; see engine/sdk/sdk_script.hpp)\n"
        "  --sdk-log FILE       every SDK call, one JSON object per line\n"
        "  --autoplay N         play N levels through touches on the screen, then print one line;\n"
        "                       exits with 1 when a level is not completed in its game-time limit\n"
        "  --bot KIND           aggressive (default) attacks; passive never does, so the player\n"
        "                       dies and restarts, and N counts attempts\n"
        "  --seed S             the random generator's seed (default 1): a seed repeats its run\n"
        "  --validate-content   load every asset, the layer table and the tuning that would be\n"
        "                       played, and list each problem; exits with 1 when there is one");
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            char* end = nullptr;
            options.frames = std::strtol(v, &end, 10);
            if (end == v || *end != '\0') options.frames = -1;  // not a number: reported below
        } else if (arg == "--frame-time") {
            const char* v = value("--frame-time");
            if (!v) return false;
            char* end = nullptr;
            options.frameTime = std::strtof(v, &end);
            if (end == v || *end != '\0') options.frameTime = 0.0f;
        } else if (arg == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            options.dataDir = v;
        } else if (arg == "--autoplay" || arg == "--seed") {
            const char* v = value(argv[i]);
            if (!v) return false;
            char* end = nullptr;
            long number = std::strtol(v, &end, 10);
            if (end == v || *end != '\0' || number < 0 || number > 1000000) {
                std::fprintf(stderr, "%s needs a whole number from 0 to 1000000\n", argv[i]);
                return false;
            }
            (arg == "--seed" ? options.seed : options.autoplay) = static_cast<int>(number);
        } else if (arg == "--bot") {
            const char* v = value("--bot");
            if (!v) return false;
            std::string_view kind = v;
            if (kind != "aggressive" && kind != "passive") {
                std::fprintf(stderr, "--bot is aggressive or passive\n");
                return false;
            }
            options.passiveBot = kind == "passive";
        } else if (arg == "--validate-content") {
            options.validateContent = true;
        } else if (arg == "--remote-config" || arg == "--sdk-script" || arg == "--sdk-log") {
            const char* v = value(argv[i]);
            if (!v) return false;
            std::string& target = arg == "--remote-config" ? options.sdk.remoteConfig
                                  : arg == "--sdk-script"  ? options.sdk.script
                                                           : options.sdk.callLog;
            target = v;
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    if (options.frames < 0 || !(options.frameTime > 0.0f)) {
        std::fprintf(stderr, "--frames must be 0 or more and --frame-time above 0\n");
        return false;
    }
    return true;
}

// Plays until the bot is done; the frame time is the run's real time per frame.
int Autoplay(engine::Engine& engine, const Options& options) {
    game::AutoplayBot::Options botOptions;
    botOptions.levels = options.autoplay;
    botOptions.passive = options.passiveBot;
    game::AutoplayBot bot(engine, botOptions);
    do {
        engine.Step(options.frameTime);
    } while (bot.Tick());
    std::printf("%s%s\n", bot.Summary().c_str(), UnsavedProgressNote().c_str());
    return bot.succeeded() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;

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
    engine::Random::InitState(options.seed);
    game::LoadingScene::Boot(engine.GetSystem<engine::AssetLoader>());
    if (options.autoplay > 0) return Autoplay(engine, options);
    int lastSecond = 0;
    for (long frame = 0; frame < options.frames; ++frame) {
        engine.Step(options.frameTime);
        if (game::StartUp::failed()) return 1;
        int second = static_cast<int>(engine::Time::time());
        if (second > lastSecond) {
            lastSecond = second;
            std::size_t objects = 0;
            for (engine::Scene* scene : engine.scenes()) objects += scene->objectCount();
            std::printf("t=%ds frame=%ld objects=%zu sequences=%zu\n", second, engine::Time::frameCount(),
                        objects, engine.sequences().runningCount());
        }
    }
    std::printf("done: %ld frames, %.2f s of game time%s\n", engine::Time::frameCount(), engine::Time::time(),
                UnsavedProgressNote().c_str());
    return 0;
}
