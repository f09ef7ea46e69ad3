#pragma once
#include "engine/core/object.hpp"

namespace engine {

// Maps objects of a cloned source tree to their copies, so references inside the tree
// can be pointed into the copy.
class CloneMap {
  public:
    virtual ~CloneMap() = default;
    // The copy of a source object, or null when the object is outside the cloned tree.
    virtual Object* Map(const Object* source) const = 0;
};

}  // namespace engine
