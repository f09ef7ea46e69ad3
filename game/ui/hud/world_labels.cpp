#include "game/ui/hud/world_labels.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/ui/hud/hud_host.hpp"
#include "game/ui/screens/game_ui.hpp"
#include "game/ui/screens/gameplay_screen.hpp"

namespace game {

namespace {
engine::Transform* WorldLabelLayer() {
    game::GameplayScreen* screen = GameUI::I ? GameUI::I->GameplayScreen() : nullptr;
    return screen && screen->worldLabels ? screen->worldLabels->transform() : nullptr;
}
}  // namespace

void WorldLabels::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("content", content);
}

void WorldLabels::Start() {
    engine::RectTransform* labels = content.get();
    engine::Transform* layer = WorldLabelLayer();
    if (!labels || !layer) return;
    labels->transform()->SetParent(layer, false);
    contentMoved_ = true;
    PlaceLabels();
}

void WorldLabels::OnEnable() {
    if (contentMoved_ && content) content->gameObject()->SetActive(true);
}

void WorldLabels::OnDisable() {
    if (contentMoved_ && content) content->gameObject()->SetActive(false);
}

void WorldLabels::OnDestroy() {
    if (contentMoved_ && content) engine::Destroy(content->gameObject());
}

void WorldLabels::LateUpdate() {
    PlaceLabels();
}

void WorldLabels::Place(engine::RectTransform& rect, const engine::Transform& point) {
    engine::Camera* camera = HudHost::SceneCamera();
    engine::RectTransform* canvasRect = HudHost::CanvasRect(&rect);
    if (!camera || !canvasRect) return;
    rect.SetAnchoredPosition(UIExt::WorldToCanvas(point, *camera, *canvasRect, nullptr, false));
}

void WorldLabels::SetPartActive(engine::Component* part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}

}  // namespace game
