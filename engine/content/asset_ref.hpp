#pragma once
// A reference to an asset by address, authored as the address text. It is resolved when
// the content holding it loads: the asset behind the address is loaded with it and kept
// alive as long as the reference holds it.
//
// The kind of asset follows from T: a Record type loads a record, SceneObject or a
// component type loads a template (a component type gives that component of the
// template's root), and any other asset type names its kind in `static constexpr
// std::string_view kAssetKind`.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/content/fields.hpp"
#include "engine/content/record.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

template <class T>
constexpr std::string_view AssetKindOf() {
    if constexpr (std::is_base_of_v<Record, T>) {
        return "Record";
    } else if constexpr (std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>) {
        return "Template";
    } else {
        return T::kAssetKind;
    }
}

template <class T>
class AssetRef {
  public:
    AssetRef() = default;

    const std::string& address() const { return address_; }
    bool hasAddress() const { return !address_.empty(); }

    // The loaded asset; null while unresolved or when the address loaded nothing.
    T* get() const { return target_; }
    T* operator->() const { return target_; }
    T& operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }

    class Slot final : public AssetSlot {
      public:
        explicit Slot(AssetRef& ref) : ref_(ref) {}
        std::string& address() override { return ref_.address_; }
        std::string_view kind() const override { return AssetKindOf<T>(); }
        std::string typeName() const override { return TypeDisplayName(typeid(T)); }
        bool Assign(const std::shared_ptr<Object>& asset) override {
            T* target = Convert(asset.get());
            if (!target) return false;
            ref_.asset_ = asset;
            ref_.target_ = target;
            return true;
        }
        void Clear() override {
            ref_.asset_.reset();
            ref_.target_ = nullptr;
        }

      private:
        static T* Convert(Object* asset) {
            if constexpr (std::is_base_of_v<Component, T>) {
                auto* root = dynamic_cast<SceneObject*>(asset);
                return root ? root->GetComponent<T>() : nullptr;
            } else {
                return dynamic_cast<T*>(asset);
            }
        }
        AssetRef& ref_;
    };

  private:
    std::string address_;
    std::shared_ptr<Object> asset_;
    T* target_ = nullptr;
};

}  // namespace engine
