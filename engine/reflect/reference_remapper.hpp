#pragma once
// Points the described references of a copy at the copies of their targets, after a tree
// has been cloned; references to objects outside the tree are left alone.
#include "engine/reflect/clone_map.hpp"
#include "engine/reflect/fields.hpp"

namespace engine {

// Walks only references: every other value is left alone.
class ReferenceRemapper final : public Fields {
  public:
    explicit ReferenceRemapper(const CloneMap& map) : map_(map) {}

  protected:
    void OnReference(const FieldKey& key, ReferenceSlot& slot) override;

  private:
    const CloneMap& map_;
};

}  // namespace engine
