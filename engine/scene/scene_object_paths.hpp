#pragma once
// Paths to scene objects for the field reader: a reference field takes the object at a path
// itself, or else that object's first live component the field accepts.
#include <string_view>

#include "engine/reflect/json_fields.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

class SceneObjectPaths : public ObjectPaths {
  public:
    SceneObject* Find(std::string_view path) const override = 0;
    // `found` is a scene object, as Find gives.
    Object* Pick(Object& found, const ReferenceSlot& slot) const final;
};

}  // namespace engine
