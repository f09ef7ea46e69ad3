/*
 * Queues loads and carries them out in EarlyUpdate, on a frame after the one that asked. Each
 * request pairs an operation record, shared with the caller's handles, with a location looked up
 * when it was queued. An asset load ends in Finish; a scene load goes through Activate, at once or
 * when its handle asks, and ends in FinishLoad. Queues are emptied into local lists before
 * callbacks run, so a callback may start further loads.
 */
#include "engine/assets/asset_loader.hpp"

#include <algorithm>

#include "engine/content/scene_asset.hpp"
#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
// A callback's fault is logged; the loads, the callbacks after it and the frame go on.
template <class Callbacks, class... Handle>
void RunCallbacks(Callbacks& callbacks, const std::string& what, const Handle&... handle) {
    // Callers pass a local list, so a callback that changes the loader's or the operation's own
    // list can't disturb this loop.
    for (auto& callback : callbacks) {
        GuardedCall(FailureWording::Failed, "A completion callback of " + what, nullptr,
                    [&] { callback(handle...); });
    }
}
}  // namespace

AssetLoader::AssetLoader() : AssetLoader(ContentDirectory()) {}

// The store is built from the catalogue, so catalogue_ must stay declared before store_.
AssetLoader::AssetLoader(std::filesystem::path contentDirectory)
    : catalogue_(std::move(contentDirectory)), store_(catalogue_) {}

void AssetLoader::Initialize(std::function<void()> done) {
    initializations_.emplace_back(Time::frameCount(), std::move(done));
}

AssetHandle AssetLoader::Load(std::string_view address, int priority) {
    // An unknown address isn't an error yet: the null location travels with the request and
    // LoadNow reports it.
    std::shared_ptr<const AssetLocation> location = catalogue_.Locate(address);
    auto op = std::make_shared<detail::AssetOperation>();
    op->address = std::string(address);
    requests_.push_back({op, nullptr, std::move(location), priority, Time::frameCount(), nextOrder_++});
    return AssetHandle(op);
}

AssetHandle AssetLoader::Load(std::shared_ptr<const AssetLocation> location, int priority) {
    auto op = std::make_shared<detail::AssetOperation>();
    // With a null location the address stays empty and the load still completes, with a null
    // result.
    if (location) op->address = location->address;
    requests_.push_back({op, nullptr, std::move(location), priority, Time::frameCount(), nextOrder_++});
    return AssetHandle(op);
}

SceneHandle AssetLoader::LoadScene(std::string_view address, LoadSceneMode mode, bool activateOnLoad,
                                   int priority) {
    std::shared_ptr<const AssetLocation> location = catalogue_.Locate(address);
    auto op = std::make_shared<detail::SceneOperation>();
    op->address = std::string(address);
    op->mode = mode;
    op->activateOnLoad = activateOnLoad;
    requests_.push_back({nullptr, op, std::move(location), priority, Time::frameCount(), nextOrder_++});
    return SceneHandle(op);
}

std::shared_ptr<Object> AssetLoader::LoadNow(const std::string& address, const AssetLocation* location) {
    if (!location) {
        Log::Error("No content at the address '" + address + "'");
        return nullptr;
    }
    ContentProblems problems;
    std::shared_ptr<Object> asset = store_.Load(*location, problems);
    // Problems are logged even when an asset came out, since content can load with some of its
    // fields at fault.
    problems.Log();
    if (!asset)
        Log::Error("The content at the address '" + address + "' (" + location->id + ") couldn't be loaded");
    return asset;
}

void AssetLoader::Finish(const std::shared_ptr<detail::AssetOperation>& op) {
    // Set before the callbacks run, so they see a finished load, and a callback added from inside
    // one runs at once instead of landing in a list nobody reads again.
    op->done = true;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
    // A callback may call Release, which clears the operation's list; the swap keeps the running
    // callbacks out of its reach.
    callbacks.swap(op->callbacks);
    RunCallbacks(callbacks, "the load of '" + op->address + "'", AssetHandle(op));
}

void AssetLoader::EarlyUpdate() {
    long frame = Time::frameCount();
    std::vector<std::function<void()>> initialized;
    std::erase_if(initializations_, [&](auto& entry) {
        if (entry.first >= frame) return false;
        // Moved out first, so a callback may call Initialize again.
        initialized.push_back(std::move(entry.second));
        return true;
    });
    if (!initialized.empty()) {
        catalogue_.problems().Log();
        RunCallbacks(initialized, "the content catalogue");
    }
    // Loads asked for in this frame wait for the next, so completion is always on a later frame.
    std::vector<Request> due;
    auto firstWaiting = std::stable_partition(requests_.begin(), requests_.end(),
                                              [frame](const Request& r) { return r.frame < frame; });
    // The due requests leave the queue before any is loaded, because callbacks may push new ones
    // and reallocate it.
    due.assign(std::make_move_iterator(requests_.begin()), std::make_move_iterator(firstWaiting));
    requests_.erase(requests_.begin(), firstWaiting);
    std::stable_sort(due.begin(), due.end(), [](const Request& a, const Request& b) {
        // Requests with orders 1, 2, 3 and priorities 0, 5, 0 run as 2, 1, 3.
        return a.priority != b.priority ? a.priority > b.priority : a.order < b.order;
    });
    for (Request& r : due) {
        if (r.asset) {
            if (r.asset->released) continue;
            std::shared_ptr<Object> asset = LoadNow(r.asset->address, r.location.get());
            // Checked again because the load may have been released while it ran; storing the
            // asset now would keep alive what Release let go.
            if (r.asset->released) continue;
            r.asset->result = std::move(asset);
            Finish(r.asset);
        } else {
            std::shared_ptr<Object> asset = LoadNow(r.scene->address, r.location.get());
            // Null for a failed load and for an asset of another type. Both end as loaded without
            // an asset, which is done but not succeeded.
            r.scene->asset = std::dynamic_pointer_cast<SceneAsset>(asset);
            if (asset && !r.scene->asset)
                Log::Error("The content at the address '" + r.scene->address + "' is no scene");
            r.scene->loaded = true;
            if (r.scene->asset && r.scene->activateOnLoad) {
                Activate(r.scene);
            } else {
                // Held weakly: once no handle is left, nobody can ask for activation, and the
                // entry is dropped below.
                if (r.scene->asset) waitingForActivation_.push_back(r.scene);
                FinishLoad(r.scene);
            }
        }
    }
    std::vector<std::shared_ptr<detail::SceneOperation>> activate;
    std::erase_if(waitingForActivation_, [&](const std::weak_ptr<detail::SceneOperation>& weak) {
        std::shared_ptr<detail::SceneOperation> op = weak.lock();
        if (!op) return true;
        // A completion callback that calls Activate in frame 10 stamps 10, so this pass leaves the
        // scene waiting and frame 11 activates it.
        if (!op->activationRequested || op->activationFrame >= frame) return false;
        activate.push_back(op);
        return true;
    });
    for (const auto& op : activate) Activate(op);
}

void AssetLoader::FinishLoad(const std::shared_ptr<detail::SceneOperation>& op) {
    // A scene with delayed activation comes here twice, after loading and after activation. Its
    // callbacks run the first time, and the swap leaves none for the second.
    if (!SceneHandle(op).isDone()) return;
    std::vector<std::function<void(const SceneHandle&)>> callbacks;
    callbacks.swap(op->callbacks);
    RunCallbacks(callbacks, "the load of '" + op->address + "'", SceneHandle(op));
}

void AssetLoader::Activate(const std::shared_ptr<detail::SceneOperation>& op) {
    // The replaced scenes' objects are gone before the new ones are created.
    Scene* scene = Engine::Current().LoadScene(op->address, op->mode);
    // Scene and name are recorded before the objects move in, so a handle can already find the
    // scene during the move, though isActivated is still false.
    op->scene = scene;
    op->sceneName = scene->name();
    op->asset->MoveInto(*scene);
    op->activated = true;
    FinishLoad(op);
}

}  // namespace engine
