#include "game/ui/hud/ui_corgi_rescue_crosshair.hpp"

#include "engine/content/component_types.hpp"
#include "engine/core/time.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/camera.hpp"
#include "game/core/utilities/ui_ext.hpp"
#include "game/ui/hud/hud_host.hpp"

namespace game {

namespace math = engine::math;

namespace {
[[maybe_unused]] const bool UI_CORGI_RESCUE_CROSSHAIR_REGISTERED =
    engine::ComponentTypes::Register<UICorgiRescueCrosshair>("UICorgiRescueCrosshair");
}  // namespace

void UICorgiRescueCrosshair::Describe(engine::Fields& f) {
    Component::Describe(f);
    f("rect", rect);
    f("canvasGroup", canvasGroup);
}

void UICorgiRescueCrosshair::Update() {
    engine::Camera* camera = HudHost::SceneCamera();
    engine::RectTransform* canvasRect = HudHost::CanvasRect(this);
    if (!target || !rect || !camera || !canvasRect) return;
    engine::Vector2 goal = UIExt::WorldToCanvas(*target, *camera, *canvasRect, nullptr, false);
    float step = math::Clamp01(engine::Time::deltaTime() * CROSSHAIR_SPEED);
    rect->SetAnchoredPosition(math::Lerp(rect->anchoredPosition(), goal, step));
}

void UICorgiRescueCrosshair::UpdateTarget(engine::Transform* newTarget) {
    if (newTarget) target = newTarget;
}

void UICorgiRescueCrosshair::EnableCrosshair() {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void UICorgiRescueCrosshair::DisableCrosshair() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
}

}  // namespace game
