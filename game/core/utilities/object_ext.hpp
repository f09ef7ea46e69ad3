#pragma once
// Small operations on engine objects: equality against several, the transform behind an
// object, live-or-null tests, clones and activating several objects at once.
#include <span>
#include <type_traits>

#include "engine/core/object.hpp"
#include "engine/runtime/engine.hpp"

namespace game::ObjectExt {

// True when caller equals one of the others, tested in order up to the first match.
template <class T, class... Others>
bool EqualsAny(const T& caller, const Others&... others) {
    return ((caller == others) || ...);
}

// A scene object's or a component's transform; null for anything else and for null.
engine::Transform* GetTransform(engine::Object* object);

// other when the caller is null or destroyed, else the caller. A raw pointer can only be
// asked until the end of the frame its object was destroyed in; a Ref can be asked any time.
template <class T>
T* OrIfNull(const engine::Ref<T>& caller, T* other) {
    return caller ? caller.get() : other;
}
template <class T>
T* OrIfNull(T* caller, T* other) {
    return engine::Alive(caller) ? caller : other;
}
// The caller while it is alive, else a true null.
template <class T>
T* GetNulled(const engine::Ref<T>& caller) {
    return caller.get();
}
template <class T>
T* GetNulled(T* caller) {
    return engine::Alive(caller);
}

// A clone of the source (a scene object or a component of one); with keepName the clone
// takes the source's name instead of the generated clone name.
inline engine::SceneObject* Instantiate(const engine::SceneObject* source, bool keepName) {
    return engine::Instantiate(source, nullptr, keepName);
}
template <class T>
requires std::is_base_of_v<engine::Component, T> T* Instantiate(const T* source, bool keepName) {
    return engine::Instantiate(source, nullptr, keepName);
}
// The same; the first argument is ignored.
template <class Ignored, class T>
auto Instantiate(const Ignored& /*ignored*/, const T* source, bool keepName) {
    return Instantiate(source, keepName);
}

// A clone under parent, placed at the given local position and rotation.
template <class T>
T* InstantiateLocal(const T* source, const engine::Vector3& localPosition,
                    const engine::Quaternion& localRotation, engine::Transform* parent,
                    bool keepName = false) {
    T* clone = engine::Instantiate(source, parent, keepName);
    if (clone && clone->transform())
        clone->transform()->SetLocalPositionAndRotation(localPosition, localRotation);
    return clone;
}

// Sets each object's active state, in argument order; null entries are passed over.
template <class... Objects>
requires(std::is_convertible_v<Objects, engine::SceneObject*>&&...) void SetActive(bool value,
                                                                                   engine::SceneObject* a,
                                                                                   engine::SceneObject* b,
                                                                                   Objects... more) {
    for (engine::SceneObject* o : {a, b, static_cast<engine::SceneObject*>(more)...}) {
        if (o) o->SetActive(value);
    }
}
// Sets each object's active state, from the last element to the first; null entries are passed over.
void SetActive(bool value, std::span<engine::SceneObject* const> objects);

}  // namespace game::ObjectExt
