#pragma once
// Handles of loads started by the asset loader (engine/assets/asset_loader.hpp). A handle
// is a small value; copies refer to the same load. Completion callbacks run on the frame
// loop, in the frame the load completes; one added after that runs at once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

class AssetLoader;
class Scene;
class SceneAsset;
class AssetHandle;
class SceneHandle;

namespace detail {
struct AssetOperation {
    std::string address;
    bool done = false;
    bool released = false;
    std::shared_ptr<Object> result;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
};

struct SceneOperation {
    std::string address;
    LoadSceneMode mode = LoadSceneMode::Single;
    bool activateOnLoad = true;
    bool loaded = false;
    bool activated = false;
    bool activationRequested = false;
    long activationFrame = 0;
    std::shared_ptr<SceneAsset> asset;
    std::string sceneName;
    Scene* scene = nullptr;  // checked against the running engine before use
    std::vector<std::function<void(const SceneHandle&)>> callbacks;
};
}  // namespace detail

class AssetHandle {
  public:
    AssetHandle() = default;

    bool valid() const { return op_ != nullptr; }
    const std::string& address() const;
    bool isDone() const { return op_ && op_->done; }
    // Done with an asset; a missing address or a failed load is done with none.
    bool succeeded() const { return isDone() && op_->result != nullptr; }
    // The loaded asset (for a template, its root object); null until done, on failure, or
    // once released.
    Object* result() const { return op_ ? op_->result.get() : nullptr; }
    template <class T>
    T* Result() const {
        return dynamic_cast<T*>(result());
    }
    // The result shared, for what holds its assets shared (a source's clip, a renderer's
    // materials); it keeps the asset alive after the handle is released.
    template <class T>
    std::shared_ptr<T> Shared() const {
        return op_ ? std::dynamic_pointer_cast<T>(op_->result) : nullptr;
    }

    void Completed(std::function<void(const AssetHandle&)> callback) const;
    // Drops the handle's hold on the asset and its callbacks not yet run. The asset goes
    // once nothing else holds it. A handle is released once; later calls log a warning.
    void Release();
    bool released() const { return op_ && op_->released; }

    // The same load.
    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.op_ == b.op_; }

  private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<detail::AssetOperation> op) : op_(std::move(op)) {}
    std::shared_ptr<detail::AssetOperation> op_;
};

class SceneHandle {
  public:
    SceneHandle() = default;

    bool valid() const { return op_ != nullptr; }
    const std::string& address() const;
    // Loaded, and activated too when the load activates on load.
    bool isDone() const;
    bool succeeded() const { return isDone() && op_->asset != nullptr; }
    bool isActivated() const { return op_ && op_->activated; }
    // The scene its objects went into; null before activation or once that scene is unloaded.
    Scene* scene() const;

    // Runs once the load is done (see isDone).
    void Completed(std::function<void(const SceneHandle&)> callback) const;
    // Activates a scene loaded without activation, on a later frame.
    void Activate();

  private:
    friend class AssetLoader;
    explicit SceneHandle(std::shared_ptr<detail::SceneOperation> op) : op_(std::move(op)) {}
    std::shared_ptr<detail::SceneOperation> op_;
};

}  // namespace engine
