#pragma once
// Component types by name, so that templates and scenes can add them from JSON:
//
//   // door.cpp
//   namespace {
//   [[maybe_unused]] const bool DOOR_REGISTERED = engine::ComponentTypes::Register<Door>("Door");
//   }
//
// The flag is named after what it registers: a unity build compiles several files as one.
// Programs link the engine and game libraries whole (game/CMakeLists.txt), so a
// registration in any of their files runs, even in a file nothing else refers to.
// A registered type is cloned (Instantiate) fresh, taking its described fields and whatever
// its CopyExtra copies, never by its copy constructor: it needs none.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/content/type_registry.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type;
    // Adds a new component of this type to the object.
    Component* (*add)(SceneObject& object);
};

class ComponentTypes {
  public:
    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "component types derive from engine::Component");
        static_assert(std::is_default_constructible_v<T>,
                      "clones are made fresh: a component type must be default-constructible");
        static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
        SceneObject::CloneFromFields<T>();
        return TypeRegistry<ComponentType>::Add(
            {std::move(name), std::type_index(typeid(T)),
             [](SceneObject& object) -> Component* { return object.AddComponent<T>(); }},
            "component");
    }
    static const ComponentType* Find(std::string_view name) {
        return TypeRegistry<ComponentType>::Find(name);
    }
    static const ComponentType* Find(std::type_index type) { return TypeRegistry<ComponentType>::Find(type); }
};

}  // namespace engine
