#include "engine/ui/graphic.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::Describe(Fields& f) {
    Component::Describe(f);
    f("color", color);
    f("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Color Graphic::drawnColor() const {
    Color c = color;
    if (gameObject()) c.a *= CanvasGroup::AlphaAt(*gameObject());
    return c;
}

}  // namespace engine
