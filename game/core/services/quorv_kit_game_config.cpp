#include "game/core/services/quorv_kit_game_config.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/assets/content_catalogue.hpp"
#include "engine/core/log.hpp"
#include "engine/core/static_resets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/sdk/quorv_kit.hpp"
#include "engine/sdk/remote_config.hpp"

namespace game {

namespace {
// Reads each key through the remote values' typing rules. The record holds only ints, floats
// and texts.
class RemoteReader final : public engine::Fields {
  public:
    explicit RemoteReader(const engine::RemoteConfig& values) : values_(values) {}

  protected:
    void OnInteger(const engine::FieldKey& key, long long& value, long long, long long) override {
        int read = static_cast<int>(value);
        if (values_.Read(std::string(key.name), read)) value = read;
    }
    void OnNumber(const engine::FieldKey& key, double& value, bool) override {
        float read = static_cast<float>(value);
        if (values_.Read(std::string(key.name), read)) value = read;
    }
    void OnString(const engine::FieldKey& key, std::string& value) override {
        values_.Read(std::string(key.name), value);
    }

  private:
    const engine::RemoteConfig& values_;
};

struct LiveConfig {
    QuorvKitGameConfig config;
    std::optional<std::uint64_t> revision;
    // Read while the SDK has delivered nothing, once a wait on it gave up.
    std::optional<engine::RemoteConfig> shippedTuning;
};

LiveConfig& LiveGameConfig() {
    static LiveConfig live;
    return live;
}

[[maybe_unused]] const bool GAME_CONFIG_RESET_REGISTERED =
    engine::StaticResets::Add("GameConfig", [] { LiveGameConfig() = LiveConfig{}; });
}  // namespace

void QuorvKitGameConfig::Describe(engine::Fields& f) {
    Describe(*this, f);
}

void QuorvKitGameConfig::Apply(const engine::RemoteConfig& values) {
    RemoteReader reader(values);
    Describe(reader);
}

const QuorvKitGameConfig& GameConfig() {
    LiveConfig& live = LiveGameConfig();
    static const engine::RemoteConfig undelivered;
    engine::Engine* running = engine::Engine::TryCurrent();
    const engine::QuorvKit* sdk = running ? &running->GetSystem<engine::QuorvKit>() : nullptr;
    // Revisions are unique across configurations, so an equal one means equal values.
    const engine::RemoteConfig& values = sdk && sdk->remoteConfigDelivered() ? sdk->remoteConfig()
                                         : live.shippedTuning                ? *live.shippedTuning
                                                                             : undelivered;
    if (live.revision != values.revision()) {
        live.config = QuorvKitGameConfig{};
        live.config.Apply(values);
        live.revision = values.revision();
    }
    return live.config;
}

void UseShippedTuning() {
    LiveConfig& live = LiveGameConfig();
    if (live.shippedTuning) return;
    const std::filesystem::path file = engine::ContentDirectory() / SHIPPED_TUNING_FILE;
    engine::RemoteConfig tuning;
    std::string error;
    if (!tuning.LoadFile(file, &error)) {
        engine::Log::Error(engine::Log::Format(
            "The shipped tuning {0} cannot be read ({1}); the built-in defaults stay", file.string(), error));
        return;
    }
    live.shippedTuning = std::move(tuning);
}

bool LoadTuning(const std::filesystem::path& contentDirectory, const std::filesystem::path& file,
                engine::RemoteConfig& tuning, std::string* error) {
    engine::RemoteConfig loaded;
    const std::filesystem::path shipped = contentDirectory / SHIPPED_TUNING_FILE;
    std::error_code ec;
    if (std::filesystem::exists(shipped, ec) && !loaded.LoadFile(shipped, error)) return false;
    if (!file.empty()) {
        engine::RemoteConfig overrides;
        if (!overrides.LoadFile(file, error)) return false;
        for (const auto& [key, value] : overrides.values().items()) loaded.Set(key, value);
    }
    tuning = std::move(loaded);
    return true;
}

}  // namespace game
