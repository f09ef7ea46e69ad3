#include "engine/ui/rect_transform.hpp"

#include "engine/content/component_types.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool RECT_TRANSFORM_REGISTERED =
    ComponentTypes::Register<RectTransform>("RectTransform");
}

void RectTransform::Describe(Fields& f) {
    Component::Describe(f);
    Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_, sizeDelta = sizeDelta_;
    Vector2 position = anchoredPosition();
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("sizeDelta", sizeDelta);
    f("anchoredPosition", position);
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_) {
        Relayout([&] {
            anchorMin_ = anchorMin;
            anchorMax_ = anchorMax;
            pivot_ = pivot;
            sizeDelta_ = sizeDelta;
        });
    }
    if (position != anchoredPosition()) SetAnchoredPosition(position);
}

RectTransform* RectTransform::parentRect() const {
    Transform* t = transform();
    for (Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (auto* r = p->gameObject()->GetComponent<RectTransform>()) return r;
    }
    return nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::rect() const {
    Vector2 size = ParentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 local = transform()->localPosition();
    return Vector2(local.x, local.y) - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    Vector2 local = AnchorReference(ParentRect()) + position;
    transform()->SetLocalPosition({local.x, local.y, transform()->localPosition().z});
}

void RectTransform::CollectSubtree(std::vector<RectTransform*>& out) {
    out.push_back(this);
    for (Transform* child : transform()->children()) {
        if (auto* r = child->gameObject()->GetComponent<RectTransform>()) {
            r->CollectSubtree(out);
        }
    }
}

void RectTransform::Relayout(const std::function<void()>& change) {
    std::vector<RectTransform*> subtree;
    CollectSubtree(subtree);
    std::vector<Vector2> kept;
    for (RectTransform* r : subtree) kept.push_back(r->anchoredPosition());
    change();
    // Parents come before their children, so each sees its parent's final rectangle.
    for (std::size_t i = 0; i < subtree.size(); ++i) subtree[i]->SetAnchoredPosition(kept[i]);
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    Relayout([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    Relayout([&] { anchorMax_ = v; });
}
void RectTransform::SetPivot(const Vector2& v) {
    Relayout([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    Relayout([&] { sizeDelta_ = v; });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 delta = sizeDelta_;
    delta[i] = size - ParentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    Transform* t = transform();
    return {t->TransformPoint({r.x, r.y, 0.0f}), t->TransformPoint({r.x, r.y + r.height, 0.0f}),
            t->TransformPoint({r.x + r.width, r.y + r.height, 0.0f}),
            t->TransformPoint({r.x + r.width, r.y, 0.0f})};
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                       Vector2& localPoint) {
    Canvas* canvas = rect.gameObject() ? rect.gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
    if (!canvas) return false;
    canvas->Refresh();
    // On an overlay canvas world units are screen pixels, with the canvas in the z = 0 plane.
    Transform* t = rect.transform();
    Vector3 origin = t->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    Vector3 direction = t->InverseTransformDirection(math::Forward);
    if (std::abs(direction.z) < 1e-6f) return false;
    Vector3 onPlane = origin - direction * (origin.z / direction.z);
    localPoint = {onPlane.x, onPlane.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(*this, screenPoint, local) && rect().Contains(local);
}

}  // namespace engine
