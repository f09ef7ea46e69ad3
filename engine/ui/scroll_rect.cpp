/*
 * Moves the content under a finger and lets it glide or spring back afterwards. OnBeginDrag
 * records where the pointer and the content started, and OnDrag places the content from those two
 * points; without a successful begin, OnDrag does nothing. LateUpdate measures the velocity while
 * a drag lasts and spends it once the drag has ended. Both correct positions with Offset, which
 * compares the boxes that Bounds computes in the view's space, and both write through
 * SetContentPosition.
 */
#include "engine/ui/scroll_rect.hpp"

#include <cmath>
#include <limits>

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool SCROLL_RECT_REGISTERED = ComponentTypes::Register<ScrollRect>("ScrollRect");

// How far a drag past the edge moves the content: less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
    // Also keeps the division below from meeting a zero size.
    if (viewSize <= 0.0f) return 0.0f;
    // The result nears viewSize but never reaches it: with a view of 100, a pull of 100 gives
    // about 35.5 and a pull of 200 about 52.4.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           math::Sign(overStretching);
}
}  // namespace

void ScrollRect::Describe(Fields& f) {
    Component::Describe(f);
    f("content", content);
    f("viewport", viewport);
    f("horizontal", horizontal);
    f("vertical", vertical);
    f("movementType", movementType);
    f("elasticity", elasticity);
    f("inertia", inertia);
    f("decelerationRate", decelerationRate);
}

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : GetComponent<RectTransform>();
}

void ScrollRect::Bounds(RectTransform& view, RectTransform& content, Vector2& viewMin, Vector2& viewMax,
                        Vector2& contentMin, Vector2& contentMax) {
    Rect v = view.rect();
    viewMin = v.min();
    viewMax = v.max();
    // Start inside out, so that the first corner replaces both limits.
    contentMin = Vector2(std::numeric_limits<float>::max());
    contentMax = Vector2(-std::numeric_limits<float>::max());
    // Going through world space brings the content into the view's own space, whatever scale or
    // rotation lies between them; the result is the box around the four corners.
    for (const Vector3& corner : content.GetWorldCorners()) {
        Vector3 local = view.transform()->InverseTransformPoint(corner);
        contentMin = glm::min(contentMin, Vector2(local));
        contentMax = glm::max(contentMax, Vector2(local));
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Vector2 pivot = content.pivot();
    for (int i = 0; i < 2; ++i) {
        float excess = (viewMax[i] - viewMin[i]) - (contentMax[i] - contentMin[i]);
        if (excess > 0.0f) {
            // For a view 100 high, content 60 high and a pivot of 1 in y, the excess is 40: the
            // lower edge drops by 40 and the upper stays, so the content rests at the top.
            contentMin[i] -= excess * pivot[i];
            contentMax[i] += excess * (1.0f - pivot[i]);
        }
    }
}

Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    return view && c ? Offset(*view, *c, delta) : Vector2(0.0f);
}

Vector2 ScrollRect::Offset(RectTransform& view, RectTransform& c, const Vector2& delta) const {
    Vector2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(view, c, viewMin, viewMax, contentMin, contentMax);
    bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        float lo = contentMin[i] + delta[i], hi = contentMax[i] + delta[i];
        // Bounds made the content at least as large as the view, so at most one edge needs pulling
        // back. With a view of 0 to 100 and content of -50 to 150, a delta of 70 puts the low edge
        // at 20 and gives -20. The small tolerance keeps rounding errors from counting as an
        // offset.
        if (lo > viewMin[i] + 1e-3f) {
            offset[i] = viewMin[i] - lo;
        } else if (hi < viewMax[i] - 1e-3f) {
            offset[i] = viewMax[i] - hi;
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(RectTransform& c, Vector2 position) const {
    Vector2 current = c.anchoredPosition();
    // An axis that is switched off keeps its current position, whatever the caller worked out.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) c.SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c || !isActiveAndEnabled()) return;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*view, eventData.position, pointerStartLocal_))
        return;
    contentStartPosition_ = c->anchoredPosition();
    velocity_ = Vector2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!dragging_ || !view || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*view, eventData.position, local)) return;
    // Measured from the start of the drag, not from the last event, so corrections made past an
    // edge don't add up and the content meets the finger again on the way back.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Bounds sees the content where it is now, so the delta is the wanted position less the
    // current one.
    Vector2 offset = Offset(*view, *c, position - c->anchoredPosition());
    if (movementType == MovementType::Elastic) {
        Vector2 viewSize = view->rect().size();
        for (int i = 0; i < 2; ++i) {
            // Adding the offset alone would put the content at the edge; taking off the rubber
            // delta leaves it a little past. An offset of -100 in a view of 100 ends about 35.5
            // beyond the edge.
            if (offset[i] != 0.0f) position[i] += offset[i] - RubberDelta(offset[i], viewSize[i]);
        }
    } else if (movementType == MovementType::Clamped) {
        position += offset;
    }
    SetContentPosition(*c, position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // The velocity is kept, for LateUpdate to glide on with.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = Vector2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return;
    float dt = Time::unscaledDeltaTime();
    // The measured velocity is divided by this time below.
    if (dt <= 0.0f) return;
    Vector2 offset = Offset(*view, *c, Vector2(0.0f));
    Vector2 position = c->anchoredPosition();
    if (!dragging_ && (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f))) {
        for (int i = 0; i < 2; ++i) {
            if (movementType == MovementType::Elastic && offset[i] != 0.0f) {
                float v = velocity_[i];
                position[i] = math::SmoothDamp(position[i], position[i] + offset[i], v, elasticity,
                                               std::numeric_limits<float>::infinity(), dt);
                // Speeds under 1 unit per second become 0, so the motion comes to rest instead of
                // fading endlessly.
                if (std::fabs(v) < 1.0f) v = 0.0f;
                velocity_[i] = v;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: two steps of half a
                // second slow it as much as one of a second.
                velocity_[i] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity_[i]) < 1.0f) velocity_[i] = 0.0f;
                position[i] += velocity_[i] * dt;
            } else {
                velocity_[i] = 0.0f;
            }
        }
        // The glide may have passed an edge in this step, so correct the new position before it is
        // written.
        if (movementType == MovementType::Clamped)
            position += Offset(*view, *c, position - c->anchoredPosition());
        SetContentPosition(*c, position);
    }
    if (dragging_ && inertia) {
        Vector2 moved = (c->anchoredPosition() - previousPosition_) / dt;
        // Blending smooths out uneven pointer movement: a frame of 0.02 seconds counts for a
        // fifth, one of 0.1 or longer replaces the old velocity.
        velocity_ = glm::mix(velocity_, moved, std::min(dt * 10.0f, 1.0f));
    }
    // Updated outside drags too, so a drag's first measurement doesn't include earlier gliding.
    previousPosition_ = c->anchoredPosition();
}
}  // namespace engine
