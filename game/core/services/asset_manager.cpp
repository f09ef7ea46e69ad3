#include "game/core/services/asset_manager.hpp"

#include <exception>

#include "engine/assets/asset_loader.hpp"
#include "engine/content/component_types.hpp"
#include "engine/core/static_resets.hpp"
#include "game/core/services/event_manager.hpp"

namespace game {

namespace {
[[maybe_unused]] const bool ASSET_MANAGER_REGISTERED =
    engine::ComponentTypes::Register<AssetManager>("AssetManager");
[[maybe_unused]] const bool ASSET_MANAGER_RESET_REGISTERED =
    engine::StaticResets::Add("AssetManager", &AssetManager::ResetStatics);

engine::AssetLoader& Loader() {
    return engine::Engine::Current().GetSystem<engine::AssetLoader>();
}
}  // namespace

std::unordered_map<std::string, AssetManager::CachedLoad>& AssetManager::loadedAssets() {
    static std::unordered_map<std::string, CachedLoad> cache;
    return cache;
}

void AssetManager::Awake() {
    if (TakeInstance()) engine::Engine::Current().DontDestroyOnLoad(gameObject());
}

void AssetManager::ResetStatics() {
    loadedAssets().clear();
    initialized_ = false;
    initializationStarted_ = false;
    I = nullptr;
}

AssetManager::Location AssetManager::AssetAddressToLocation(std::string_view assetAddress, bool logError) {
    if (assetAddress.empty()) {
        if (logError) engine::Log::Error("Invalid asset key specified ()");
        return nullptr;
    }
    Location location = Loader().catalogue().Locate(assetAddress);
    if (!location && logError)
        engine::Log::Error("Invalid asset key specified (" + std::string(assetAddress) + ")");
    return location;
}

bool AssetManager::Request(const Location& location,
                           std::function<void(const engine::AssetHandle&)> deliver) {
    if (!location) return false;
    auto& cache = loadedAssets();
    auto cached = cache.find(location->id);
    // A released handle delivers nothing any more: such an entry is loaded afresh.
    if (cached != cache.end() && cached->second.handle.released()) {
        cache.erase(cached);
        cached = cache.end();
    }
    if (cached != cache.end()) {
        if (cached->second.handle.isDone()) {
            deliver(cached->second.handle);
        } else {
            cached->second.waiting.push_back(std::move(deliver));
        }
        return true;
    }
    // Stored before it completes, so that later requests share the load.
    engine::AssetHandle handle = Loader().Load(location);
    cache[location->id] = CachedLoad{handle, {std::move(deliver)}};
    handle.Completed([id = location->id](const engine::AssetHandle& done) { Complete(id, done); });
    return true;
}

void AssetManager::Complete(const std::string& id, const engine::AssetHandle& done) {
    auto& cache = loadedAssets();
    auto cached = cache.find(id);
    if (cached == cache.end() || !(cached->second.handle == done)) return;
    std::vector<std::function<void(const engine::AssetHandle&)>> waiting;
    waiting.swap(cached->second.waiting);
    for (auto& deliver : waiting) {
        try {
            deliver(done);
        } catch (const std::exception& e) {
            engine::Log::Error("A callback of the load of " + done.address() + " failed: " + e.what());
        }
    }
    // The failure has been delivered; dropping it lets the next request load again.
    if (!done.succeeded()) {
        cached = cache.find(id);
        if (cached != cache.end() && cached->second.handle == done) cache.erase(cached);
    }
}

const engine::AssetHandle* AssetManager::LoadedHandle(const Location& location) {
    if (!location) return nullptr;
    auto cached = loadedAssets().find(location->id);
    if (cached == loadedAssets().end()) return nullptr;
    const engine::AssetHandle& handle = cached->second.handle;
    return handle.isDone() && !handle.released() ? &handle : nullptr;
}

bool AssetManager::UnloadAsset(const Location& location, bool remove) {
    if (!location) return false;
    auto& cache = loadedAssets();
    auto cached = cache.find(location->id);
    if (cached == cache.end()) return false;
    if (!cached->second.handle.released()) cached->second.handle.Release();
    if (remove) cache.erase(cached);
    return true;
}

void AssetManager::UnloadAsset(std::string_view assetAddress, bool logError) {
    UnloadAsset(AssetAddressToLocation(assetAddress, logError));
}

void AssetManager::UnloadAllAssets() {
    auto& cache = loadedAssets();
    for (auto& [id, cached] : cache) {
        if (!cached.handle.released()) cached.handle.Release();
    }
    cache.clear();
}

void AssetManager::Spawn(const Location& location, const engine::Vector3& position,
                         const engine::Quaternion& rotation, engine::Transform* parent, SpawnCallback deliver,
                         bool spawnDisabled) {
    if (!location) return;
    engine::Ref<engine::Transform> parentRef(parent);
    bool hasParent = parent != nullptr;
    Request(location, [=](const engine::AssetHandle& done) {
        auto* source = done.Result<engine::SceneObject>();
        if (!source) {
            engine::Log::Error("The asset at " + location->address + " is no template to spawn");
            return;
        }
        if (hasParent && !parentRef) {
            engine::Log::Warning("The parent for " + location->address + " is gone; nothing was spawned");
            return;
        }
        bool wasActive = source->activeSelf();
        // The template is dormant, so switching its root off wakes nothing; the copy starts off.
        if (spawnDisabled) source->SetActive(false);
        engine::SceneObject* instance = engine::Instantiate(source, position, rotation, parentRef.get());
        if (spawnDisabled) source->SetActive(wasActive);
        if (instance) deliver(*instance);
    });
}

}  // namespace game
