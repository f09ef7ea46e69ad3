#pragma once
// Turns touches into interface events, before the game sees them. Each frame, after the
// touches are sampled, it finds the topmost raycast target under each finger (canvases by
// sorting order, later graphics over earlier ones, skipping branches whose canvas groups
// don't block raycasts) and sends: pointer down and up, a click when a finger lands and
// lifts on the same clickable object without dragging, and drag begin, drag and drag end
// (to every handler on the object that takes the drag) once a finger has moved past the
// drag threshold. A touch that lands on the interface belongs to it until it lifts: Input
// marks it as over the interface, and the game's touch handling leaves such touches alone.
// Made by the first canvas; reached through Engine::GetSystem<EventSystem>(). Canvases
// enter its list while they are enabled, so no touch searches the scene for them.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/input/touch.hpp"
#include "engine/runtime/system.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Canvas;
class SceneObject;

class EventSystem final : public System {
  public:
    SystemRank rank() const override { return SystemRank::EventSystem; }
    EventSystem();

    // Pixels a finger must move before a press becomes a drag.
    float dragThreshold = 10.0f;

    // The enabled canvases that are drawn on their own (screen-space roots and world-space
    // panels) in the order they are drawn; the last drawn is the first hit.
    std::vector<Canvas*> CanvasesInDrawingOrder() const;
    // The topmost object with a raycast target under a screen point, or null.
    SceneObject* Raycast(const Vector2& screenPoint) const;
    // Whether the finger is on the interface this frame (or landed on it and hasn't lifted).
    bool IsPointerOverGameObject(int fingerId) const;
    // The default pointer (the mouse on a desktop): whether the interface lies under the
    // place the latest touch was last seen; false before any touch.
    bool IsPointerOverGameObject() const;

    // Lays the canvases out again when the screen size changed (so corners and placements
    // read this frame follow the screen), then delivers the frame's touches.
    void EarlyUpdate() override;

    // Called by a canvas as it is enabled and disabled.
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

  private:
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
        Ref<SceneObject> downTarget;
        bool claimed = false;
    };
    bool OverInterface(const Touch& touch) const;
    void Began(const Touch& touch);
    void Moved(Pointer& pointer, const Touch& touch);
    void Lifted(Pointer& pointer, const Touch& touch, bool canceled);

    std::map<int, Pointer> pointers_;
    std::optional<Vector2> lastPointerPosition_;
    std::vector<Canvas*> canvases_;  // the enabled canvases, in no particular order
    // The screen size the canvases were last laid out for.
    int laidOutWidth_ = -1, laidOutHeight_ = -1;
};

}  // namespace engine
