/*
 * Both handle types are thin views of a shared operation record, which the asset loader fills in
 * and every copy of the handle reads. Completed either queues a callback in that record or, once
 * the load is done, runs it at once. Release and Activate only change the record; the loader acts
 * on those flags in its frame update.
 */
#include "engine/assets/asset_handle.hpp"

#include "engine/core/guarded_call.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/runtime/engine.hpp"

namespace engine {

namespace {
const std::string NO_ADDRESS;

// A callback for a load that is already done runs at once, under the same guard as one
// delivered by the loader: its fault is logged and never reaches the caller.
template <class Handle, class Callback>
void RunNow(const Handle& handle, const Callback& callback) {
    GuardedCall(
        FailureWording::Failed,
        [&] { return "A completion callback of the load of '" + handle.address() + "'"; }, nullptr,
        [&] { callback(handle); });
}
}  // namespace

const std::string& AssetHandle::address() const {
    return op_ ? op_->address : NO_ADDRESS;
}

void AssetHandle::Completed(std::function<void(const AssetHandle&)> callback) const {
    // A callback added to a released load is dropped without a word.
    if (!op_ || op_->released || !callback) return;
    if (op_->done) {
        RunNow(*this, callback);
        return;
    }
    op_->callbacks.push_back(std::move(callback));
}

void AssetHandle::Release() {
    if (!op_) return;
    if (op_->released) {
        Log::Warning("The load of '" + op_->address + "' was released before");
        return;
    }
    // The flag also works on a load still pending, which the loader then skips. Since the record
    // is shared, every copy of the handle loses its result.
    op_->released = true;
    op_->result.reset();
    op_->callbacks.clear();
}

const std::string& SceneHandle::address() const {
    return op_ ? op_->address : NO_ADDRESS;
}

bool SceneHandle::isDone() const {
    if (!op_ || !op_->loaded) return false;
    // A load without an asset counts as done even with activateOnLoad set, since nothing will ever
    // activate it.
    return !op_->activateOnLoad || op_->activated || !op_->asset;
}

Scene* SceneHandle::scene() const {
    if (!op_ || !op_->scene) return nullptr;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    for (Scene* s : engine->scenes()) {
        // The stored pointer is only compared, never followed, as its scene may be gone. The name
        // check helps tell apart a new scene created at the same memory address.
        if (s == op_->scene && s->name() == op_->sceneName) return s;
    }
    return nullptr;
}

void SceneHandle::Completed(std::function<void(const SceneHandle&)> callback) const {
    if (!op_ || !callback) return;
    if (isDone()) {
        RunNow(*this, callback);
        return;
    }
    op_->callbacks.push_back(std::move(callback));
}

void SceneHandle::Activate() {
    if (!op_ || op_->activated || op_->activationRequested) return;
    op_->activationRequested = true;
    // The loader activates only on a frame after this one.
    op_->activationFrame = Time::frameCount();
}

}  // namespace engine
