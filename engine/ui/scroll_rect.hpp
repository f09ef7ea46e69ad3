#pragma once
// A scroll view: a finger drags the content inside the viewport along the allowed axes;
// released, the content glides on with its velocity (slowed by the deceleration rate per
// second) and, when elastic, springs back inside the viewport's edges, past which a drag
// only stretches it a little. Runs on real time, so scrolling works while the game is
// paused.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class RectTransform;

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    // This object's own rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to bring the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The fraction of its speed the content keeps after one second.
    float decelerationRate = 0.135f;

    // Canvas units per second.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(const Vector2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2(0.0f); }
    bool dragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

    // How far the content must move to sit back inside the viewport after moving by `delta`.
    Vector2 CalculateOffset(const Vector2& delta) const;

    void Describe(Fields& f) override;

  private:
    RectTransform* View() const;
    static void Bounds(RectTransform& view, RectTransform& content, Vector2& viewMin, Vector2& viewMax,
                       Vector2& contentMin, Vector2& contentMax);
    Vector2 Offset(RectTransform& view, RectTransform& content, const Vector2& delta) const;
    void SetContentPosition(RectTransform& content, Vector2 position) const;

    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    Vector2 pointerStartLocal_{0.0f};
    Vector2 contentStartPosition_{0.0f};
    Vector2 previousPosition_{0.0f};
};

}  // namespace engine
