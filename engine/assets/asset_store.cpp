/*
 * Loads an asset through its kind's loader, sharing one that is still alive where the kind allows
 * it. References inside the content come back through Resolver, which calls Load again, so nested
 * loads form a stack of ids in loading_. live_ holds weak pointers only: the store finds assets
 * again but keeps none alive.
 */
#include "engine/assets/asset_store.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/guarded_call.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

class AssetStore::Resolver final : public AssetResolver {
  public:
    Resolver(AssetStore& store, ContentProblems& problems) : store_(store), problems_(problems) {}

    // Returns an empty string on success, otherwise the reason the slot stays unfilled.
    std::string Resolve(AssetSlot& slot) override {
        const std::string& address = slot.address();
        std::shared_ptr<const AssetLocation> location = store_.catalogue_.Locate(address);
        if (!location) return "no asset at the address '" + address + "'";
        if (location->kind != slot.kind()) {
            return "'" + address + "' is a " + location->kind + ", not a " + std::string(slot.kind());
        }
        const auto& loading = store_.loading_;
        // If A refers to B and B to A, loading_ holds both when A comes up again; this stops an
        // endless recursion.
        if (std::find(loading.begin(), loading.end(), location->id) != loading.end()) {
            return "'" + address + "' refers back to the content that refers to it";
        }
        std::shared_ptr<Object> asset = store_.Load(*location, problems_);
        if (!asset) return "'" + address + "' couldn't be loaded";
        // A matching kind name doesn't prove the object's type, so the slot has the last word.
        if (!slot.Assign(asset)) return "'" + address + "' is not a " + slot.typeName();
        return {};
    }

  private:
    AssetStore& store_;
    ContentProblems& problems_;
};

std::shared_ptr<Object> AssetStore::Load(const AssetLocation& location, ContentProblems& problems) {
    const AssetKind* kind = AssetKinds::Find(location.kind);
    if (!kind) {
        problems.Add(location.id, "", "no asset kind '" + location.kind + "' is registered");
        return nullptr;
    }
    if (kind->shared) {
        if (auto it = live_.find(location.id); it != live_.end()) {
            // An asset found alive is returned without adding problems again; an expired entry
            // falls through to a fresh load.
            if (std::shared_ptr<Object> alive = it->second.lock()) return alive;
        }
    }
    Resolver resolver(*this, problems);
    AssetLoadContext context(location, problems, resolver);
    loading_.push_back(location.id);
    std::shared_ptr<Object> asset;
    // A loader that throws, whatever it throws, fails its own asset only; it is a problem
    // of that file, so the content check reports it.
    try {
        asset = kind->load(context);
    } catch (...) {
        problems.Add(location.id, "", "loading failed: " + ExceptionMessage(std::current_exception()));
    }
    // Reached after a throw as well, because the catch above swallows it; a leftover id would make
    // later references look circular.
    loading_.pop_back();
    if (asset && kind->shared) live_[location.id] = asset;
    // Forget assets that died, so the map doesn't grow with every load.
    std::erase_if(live_, [](const auto& entry) { return entry.second.expired(); });
    return asset;
}

}  // namespace engine
