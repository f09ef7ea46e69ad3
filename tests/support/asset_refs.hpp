#pragma once
// Points an asset reference at an object the test owns (kept alive elsewhere), the way content
// loading assigns a loaded asset, without a content file.
#include <memory>
#include <utility>

#include "engine/content/asset_ref.hpp"
#include "engine/reflect/fields.hpp"

namespace testing_support {

class AssetAssigner final : public engine::Fields {
  public:
    explicit AssetAssigner(std::shared_ptr<engine::Object> asset) : asset_(std::move(asset)) {}

  protected:
    void OnAsset(const engine::FieldKey&, engine::AssetSlot& slot) override { slot.Assign(asset_); }

  private:
    std::shared_ptr<engine::Object> asset_;
};

template <class T>
void SetAsset(engine::AssetRef<T>& reference, engine::Object* asset) {
    AssetAssigner assigner(std::shared_ptr<engine::Object>(asset, [](engine::Object*) {}));
    assigner("asset", reference);
}

}  // namespace testing_support
