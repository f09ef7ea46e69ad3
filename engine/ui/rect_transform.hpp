#pragma once
// A rectangle laid out inside its parent's rectangle. The anchors are fractions of the
// parent's rectangle: apart, the rectangle stretches with the parent; together, it keeps
// its size. The pivot is the fraction of the rectangle that sits at the transform's
// position. The anchored position is that position relative to the anchors' reference
// point; it is read from and written to the transform's local position, so moving the
// transform directly moves the rectangle. Changing anchors, pivot or size keeps the
// anchored positions of this rectangle and of everything inside it.
#include <array>
#include <functional>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/ui/rect.hpp"

namespace engine {

class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    // The size beyond what the anchors give (the whole size when the anchors meet).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(const Vector2& v);
    void SetAnchorMax(const Vector2& v);
    void SetPivot(const Vector2& v);
    void SetSizeDelta(const Vector2& v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);

    // In the transform's own space, with the pivot at the origin.
    Rect rect() const;
    // Lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // The rectangle of the nearest parent that has one.
    RectTransform* parentRect() const;

    // The point of this rectangle's plane under a screen point, in its own space; false
    // when no canvas holds it. Overlay canvases map screen pixels straight to the world.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    // The anchored position is authored with the layout; it overrides the transform's
    // authored position in x and y.
    void Describe(Fields& f) override;

  private:
    friend class Canvas;
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parent) const;
    // Runs a change to the layout, keeping anchored positions inside the subtree.
    void Relayout(const std::function<void()>& change);
    void CollectSubtree(std::vector<RectTransform*>& out);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
