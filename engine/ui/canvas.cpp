#include "engine/ui/canvas.hpp"

#include <cmath>

#include "engine/content/component_types.hpp"
#include "engine/platform/screen.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_drawing.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool CANVAS_REGISTERED = ComponentTypes::Register<Canvas>("Canvas");
}

void Canvas::Describe(Fields& f) {
    Component::Describe(f);
    f("renderMode", renderMode);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

void Canvas::CopyExtra(const Component& source) {
    uiCamera = static_cast<const Canvas&>(source).uiCamera;
}

float Canvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || w <= 0.0f || h <= 0.0f) return 1.0f;
    // Blended in log space, so halfway between doubling and halving is no change.
    float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * math::Clamp01(matchWidthOrHeight));
}

Vector2 Canvas::size() const {
    return Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) / scaleFactor();
}

RectTransform* Canvas::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Canvas::Awake() {
    Engine::Current().GetSystem<EventSystem>();
    Engine::Current().GetSystem<CanvasDrawing>();
    if (!GetComponent<RectTransform>()) {
        // Empty, it places its children as no rectangle did, so the authored layout below
        // holds when the canvas then takes its size.
        gameObject()->AddComponent<RectTransform>()->sizeDelta_ = Vector2(0.0f);
    }
    Refresh();
}

Canvas::~Canvas() {
    // One freed while enabled (its scene went before it was destroyed) leaves the list here.
    Engine* engine = Engine::TryCurrent();
    if (auto* events = engine ? engine->FindSystem<EventSystem>() : nullptr) events->RemoveCanvas(this);
}

void Canvas::OnEnable() {
    Engine::Current().GetSystem<EventSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* events = Engine::Current().FindSystem<EventSystem>()) events->RemoveCanvas(this);
}

void Canvas::Refresh() {
    RectTransform* rect = rectTransform();
    if (!rect || worldSpace()) return;
    Vector2 s = size();
    float k = scaleFactor();
    bool sized =
        rect->sizeDelta_ == s && rect->anchorMin_ == Vector2(0.5f) && rect->anchorMax_ == Vector2(0.5f);
    if (!sized)
        rect->Relayout([&] {
            rect->anchorMin_ = Vector2(0.5f);
            rect->anchorMax_ = Vector2(0.5f);
            rect->sizeDelta_ = s;
        });
    Transform* t = transform();
    if (t->parent()) return;  // a nested canvas lies where its parent puts it
    Vector2 bottomLeft = -rect->pivot() * s * k;
    t->SetLocalPosition({-bottomLeft.x, -bottomLeft.y, 0.0f});
    t->SetLocalRotation(math::Identity);
    t->SetLocalScale({k, k, 1.0f});
}

}  // namespace engine
