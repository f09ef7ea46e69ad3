#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/guarded_call.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/screen.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
// The nearest object from `start` up whose components include a handler of type H.
template <class H>
SceneObject* FindHandlerObject(SceneObject* start) {
    for (SceneObject* o = start; o; o = o->parentObject()) {
        for (const auto& c : o->components()) {
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

// Calls `call` on every enabled handler of type H on the object, in component order, each
// guarded on its own: a failing handler is logged and the ones after it still hear the event.
template <class H, class F>
void SendTo(SceneObject* object, const char* what, F&& call) {
    if (!object || object->isDestroyed()) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->components()) {
        if (dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) GuardedCall(what, c, [&] { call(*dynamic_cast<H*>(c)); });
    }
}
}  // namespace

EventSystem::EventSystem() {
    // Input is made first so that it samples the touches before this system reads them.
    Engine::Current().GetSystem<Input>().SetOverUiTest([this](const Touch& t) { return OverInterface(t); });
}

void EventSystem::AddCanvas(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void EventSystem::RemoveCanvas(Canvas* canvas) {
    auto it = std::find(canvases_.begin(), canvases_.end(), canvas);
    if (it == canvases_.end()) return;
    *it = canvases_.back();
    canvases_.pop_back();
}

std::vector<Canvas*> EventSystem::CanvasesInDrawingOrder() const {
    // Lower sorting orders first; equal ones against hierarchy order (by scene as the engine
    // lists them, by root, then by place on the object), so the first in the hierarchy is
    // drawn last, on top, and hit first.
    struct Entry {
        int sortingOrder;
        std::size_t scene, root, component;
        Canvas* canvas;
    };
    std::vector<Scene*> scenes = Engine::Current().scenes();
    std::vector<Entry> canvases;
    for (Canvas* c : canvases_) {
        // A nested screen-space canvas is drawn with the canvas above it.
        if (!c->isActiveAndEnabled() || (c->transform()->parent() && !c->worldSpace())) continue;
        SceneObject* object = c->gameObject();
        Scene* scene = object->scene();
        const auto& components = object->components();
        auto place =
            std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; });
        canvases.push_back(
            {c->sortingOrder,
             static_cast<std::size_t>(std::find(scenes.begin(), scenes.end(), scene) - scenes.begin()),
             scene->RootOrderKey(c->transform()->root()->gameObject()),
             static_cast<std::size_t>(place - components.begin()), c});
    }
    std::sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return std::tie(a.scene, a.root, a.component) > std::tie(b.scene, b.root, b.component);
    });
    std::vector<Canvas*> order;
    order.reserve(canvases.size());
    for (const Entry& entry : canvases) order.push_back(entry.canvas);
    return order;
}

SceneObject* EventSystem::Raycast(const Vector2& screenPoint) const {
    std::vector<Canvas*> order = CanvasesInDrawingOrder();
    // The last drawn first; world-space panels take no screen taps.
    for (auto c = order.rbegin(); c != order.rend(); ++c) {
        Canvas* canvas = *c;
        if (canvas->worldSpace()) continue;
        canvas->Refresh();
        std::vector<Graphic*> graphics = canvas->gameObject()->GetComponentsInChildren<Graphic>();
        // Drawn in hierarchy order: the last one drawn is on top.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            if (!g->raycastTarget || !g->isActiveAndEnabled()) continue;
            RectTransform* rect = g->rectTransform();
            if (!rect || !rect->ContainsScreenPoint(screenPoint)) continue;
            if (!CanvasGroup::BlocksRaycastsAt(*g->gameObject())) continue;
            return g->gameObject();
        }
    }
    return nullptr;
}

bool EventSystem::OverInterface(const Touch& touch) const {
    auto it = pointers_.find(touch.fingerId);
    if (it != pointers_.end() && touch.phase != TouchPhase::Began && it->second.claimed) return true;
    return Raycast(touch.position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    for (const Touch& t : Engine::Current().GetSystem<Input>().touches()) {
        if (t.fingerId == fingerId) return t.overUI;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject() const {
    return lastPointerPosition_ && Raycast(*lastPointerPosition_) != nullptr;
}

void EventSystem::EarlyUpdate() {
    if (Screen::width() != laidOutWidth_ || Screen::height() != laidOutHeight_) {
        laidOutWidth_ = Screen::width();
        laidOutHeight_ = Screen::height();
        // A copy: a layout reaction may enable or disable a canvas.
        const std::vector<Ref<Canvas>> canvases(canvases_.begin(), canvases_.end());
        for (const Ref<Canvas>& canvas : canvases)
            if (canvas) canvas->Refresh();
    }
    const std::vector<Touch>& touches = Engine::Current().GetSystem<Input>().touches();
    for (const Touch& t : touches) {
        lastPointerPosition_ = t.position;
        if (t.phase == TouchPhase::Began) {
            Began(t);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;
        if (t.phase == TouchPhase::Moved) Moved(it->second, t);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Lifted(it->second, t, t.phase == TouchPhase::Canceled);
            pointers_.erase(it);
        }
    }
}

void EventSystem::Began(const Touch& touch) {
    Pointer& p = pointers_[touch.fingerId];
    p = Pointer{};
    p.data.pointerId = touch.fingerId;
    p.data.position = touch.position;
    p.data.pressPosition = touch.position;
    SceneObject* hit = Raycast(touch.position);
    p.claimed = hit != nullptr;
    p.data.pressRaycast = hit;
    if (!hit) return;
    p.downTarget = FindHandlerObject<IPointerDownHandler>(hit);
    p.clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    p.dragTarget = FindHandlerObject<IDragHandler>(hit);
    p.data.pointerPress = p.clickTarget.get();
    SendTo<IPointerDownHandler>(p.downTarget.get(), "OnPointerDown",
                                [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Moved(Pointer& p, const Touch& touch) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    SceneObject* drag = p.dragTarget.get();
    if (!drag) return;
    if (!p.data.dragging) {
        if (glm::length(touch.position - p.data.pressPosition) < dragThreshold) return;
        p.data.dragging = true;
        // A press that turns into a drag is no longer a click.
        p.clickTarget.Reset();
        p.data.pointerPress = nullptr;
        SendTo<IBeginDragHandler>(drag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    SendTo<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
}

void EventSystem::Lifted(Pointer& p, const Touch& touch, bool canceled) {
    p.data.delta = touch.position - p.data.position;
    p.data.position = touch.position;
    SendTo<IPointerUpHandler>(p.downTarget.get(), "OnPointerUp",
                              [&](IPointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (p.data.dragging) {
        SendTo<IEndDragHandler>(p.dragTarget.get(), "OnEndDrag",
                                [&](IEndDragHandler& h) { h.OnEndDrag(p.data); });
        p.data.dragging = false;
        return;
    }
    SceneObject* click = p.clickTarget.get();
    if (canceled || !click) return;
    SceneObject* under = Raycast(touch.position);
    if (under && FindHandlerObject<IPointerClickHandler>(under) == click) {
        SendTo<IPointerClickHandler>(click, "OnPointerClick",
                                     [&](IPointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
}

}  // namespace engine
