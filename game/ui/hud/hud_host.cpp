#include "game/ui/hud/hud_host.hpp"

#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/presentation/camera/camera_system.hpp"
#include "game/ui/screens/game_ui.hpp"

namespace game::HudHost {

engine::Component* Host(engine::Component* widget) {
    if (GameUI::I) return GameUI::I;
    engine::Canvas* canvas = UIExt::GetParentCanvas(widget->transform());
    return canvas ? static_cast<engine::Component*>(canvas) : widget;
}

engine::RectTransform* CanvasRect(const engine::Component* widget) {
    if (GameUI::I) {
        if (engine::RectTransform* rect = GameUI::I->CanvasRectTransform()) return rect;
    }
    engine::Canvas* canvas = UIExt::GetParentCanvas(widget->transform());
    return canvas ? canvas->rectTransform() : nullptr;
}

engine::Camera* SceneCamera() {
    return CameraSystem::I ? CameraSystem::I->camera.get() : nullptr;
}

}  // namespace game::HudHost
