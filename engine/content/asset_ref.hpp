#pragma once
// A reference to an asset by address, authored as the address text. It is resolved when
// the content holding it loads: the asset behind the address is loaded with it and kept
// alive as long as the reference holds it.
//
// The kind of asset follows from T: a Record type loads a record, SceneObject or a
// component type loads a template (a component type gives that component of the
// template's root), and any other asset type names its kind in `static constexpr
// std::string_view ASSET_KIND`.
//
// A field may also be a std::shared_ptr<T> of such a type, for classes that hold their
// assets shared (a source's clip, a renderer's materials): it is authored and resolved the
// same way and shares ownership of what it holds, but keeps no address, so it is written
// as null.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/content/record.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

template <class T>
constexpr std::string_view AssetKindOf() {
    if constexpr (std::is_base_of_v<Record, T>) {
        return "Record";
    } else if constexpr (std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>) {
        return "Template";
    } else {
        return T::ASSET_KIND;
    }
}

// An asset field seen from a visitor: its address and the pointer that holds the asset.
// The pointer shares ownership of the whole loaded asset, so a component of a template
// keeps its template alive.
template <class T>
class SharedAssetSlot final : public AssetSlot {
  public:
    SharedAssetSlot(std::string& address, std::shared_ptr<T>& held) : address_(address), held_(held) {}
    std::string& address() override { return address_; }
    std::string_view kind() const override { return AssetKindOf<T>(); }
    std::string typeName() const override { return TypeDisplayName(typeid(T)); }
    bool Assign(const std::shared_ptr<Object>& asset) override {
        T* target = Convert(asset.get());
        if (!target) return false;
        held_ = std::shared_ptr<T>(asset, target);
        return true;
    }
    void Clear() override { held_.reset(); }
    std::any Held() const override { return held_; }
    void Share(const std::any& held) override {
        if (const auto* asset = std::any_cast<std::shared_ptr<T>>(&held)) held_ = *asset;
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
    std::string& address_;
    std::shared_ptr<T>& held_;
};

template <class T>
class AssetRef {
  public:
    using element_type = T;

    AssetRef() = default;
    // An asset handed over by code (a test, a record built at run time): held, with no address.
    explicit AssetRef(std::shared_ptr<T> asset) : held_(std::move(asset)) {}

    const std::string& address() const { return address_; }
    bool hasAddress() const { return !address_.empty(); }

    // The loaded asset; null while unresolved or when the address loaded nothing.
    T* get() const { return held_.get(); }
    // The loaded asset shared, for holders that outlive the reference.
    const std::shared_ptr<T>& shared() const { return held_; }
    T* operator->() const { return held_.get(); }
    T& operator*() const { return *held_; }
    explicit operator bool() const { return held_ != nullptr; }

  private:
    friend class Fields;
    std::string address_;
    std::shared_ptr<T> held_;
};

}  // namespace engine
