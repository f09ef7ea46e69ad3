#pragma once
// The base of controls a finger can use: interactable by its own flag and by the canvas
// groups above it.
#include "engine/scene/component.hpp"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;
    bool IsInteractable() const;

    void Describe(Fields& f) override;
};

}  // namespace engine
