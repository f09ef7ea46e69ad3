#pragma once
// A named object in a scene: a transform, components in the order they were added,
// a tag, a layer 0-31 and an active flag. Its scene owns it.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace engine {

class Scene;

class SceneObject final : public Object {
  public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Adds a component; on an active object it is awoken and enabled at once, on an
    // inactive one when the object is first activated.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        raw->cloning_ = &CloningOf<T>();
        raw->phases_ = PhasesOf<T>();
        raw->template NoteListeners<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, self first, children in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Walk(includeInactive, [&](const SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Self first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const SceneObject* o = this; o; o = o->parentObject()) {
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    SceneObject* parentObject() const;

    // Breadth-first over this object and its descendants, this object first.
    SceneObject* FindDeep(std::string_view name) const;

    // Clones of T are made fresh and take the source's described fields (and CopyExtra)
    // from now on; ComponentTypes::Register asks it of every registered type. Other types
    // are cloned with their copy constructors, or fresh when they have none.
    template <class T>
    static void CloneFromFields() {
        CloningOf<T>().fresh = true;
    }

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <class T>
    static Component::Cloning& CloningOf() {
        static Component::Cloning cloning{&CloneAs<T>, !std::is_copy_constructible_v<T>};
        return cloning;
    }
    template <class T>
    static std::unique_ptr<Component> CloneAs(const Component& source) {
        std::unique_ptr<T> copy;
        if constexpr (!std::is_default_constructible_v<T>) {
            copy = std::make_unique<T>(static_cast<const T&>(source));  // made only by its arguments
        } else {
            if constexpr (std::is_copy_constructible_v<T>) {
                if (!CloningOf<T>().fresh) copy = std::make_unique<T>(static_cast<const T&>(source));
            }
            if (!copy) copy = std::make_unique<T>();
        }
        copy->phases_ = PhasesOf<T>();
        copy->template NoteListeners<T>();
        return copy;
    }
    // `&T::Update` has the type of the class that declares it: Component's own unless T
    // overrides it. A method that can't be named so (overloaded, not public) counts as overridden.
    template <class T, int PHASE>
    static constexpr bool Overrides() {
        if constexpr (PHASE == Component::FIXED_UPDATE_PHASE) {
            if constexpr (requires { &T::FixedUpdate; })
                return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        } else if constexpr (PHASE == Component::UPDATE_PHASE) {
            if constexpr (requires { &T::Update; })
                return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        } else if constexpr (PHASE == Component::LATE_UPDATE_PHASE) {
            if constexpr (requires { &T::LateUpdate; })
                return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        }
        return true;
    }
    template <class T>
    static constexpr std::uint8_t PhasesOf() {
        unsigned phases = 0;
        if (Overrides<T, Component::FIXED_UPDATE_PHASE>()) phases |= 1u << Component::FIXED_UPDATE_PHASE;
        if (Overrides<T, Component::UPDATE_PHASE>()) phases |= 1u << Component::UPDATE_PHASE;
        if (Overrides<T, Component::LATE_UPDATE_PHASE>()) phases |= 1u << Component::LATE_UPDATE_PHASE;
        return static_cast<std::uint8_t>(phases);
    }

    void Attach(std::unique_ptr<Component> component);
    // Visits self and descendants depth-first until the visitor returns false.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(*this)) return false;
        for (Transform* child : transform_->children_) {
            if (!child->gameObject()->Walk(includeInactive, visit)) return false;
        }
        return true;
    }
    void UpdateActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    Scene* scene_;
    std::size_t sceneIndex_ = 0;                            // place in its scene's objects
    std::size_t rootIndex_ = static_cast<std::size_t>(-1);  // place in its scene's roots while a root
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_ ? owner_->GetComponentInParent<T>(includeInactive) : nullptr;
}

}  // namespace engine
