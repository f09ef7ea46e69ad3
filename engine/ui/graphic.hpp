#pragma once
// Something drawn on a canvas: a colour, and whether touches on its rectangle hit it.
#include "engine/core/color.hpp"
#include "engine/scene/component.hpp"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour as drawn: its alpha multiplied by the canvas groups above it.
    Color drawnColor() const;

    void Describe(Fields& f) override;
};

}  // namespace engine
