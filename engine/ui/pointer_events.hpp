#pragma once
// What the event system hands to interface components about one finger, and the
// interfaces through which components receive it. Drag events go to every handler on
// the object that took the drag, so siblings (a scroll view and its page snapper) hear
// the same drag.
#include "engine/core/math.hpp"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    // Screen pixels, origin bottom left.
    Vector2 position{0.0f};
    Vector2 delta{0.0f};
    Vector2 pressPosition{0.0f};
    bool dragging = false;
    // The object under the finger when it landed, and the one that took the press.
    SceneObject* pressRaycast = nullptr;
    SceneObject* pointerPress = nullptr;
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
