#pragma once
// The marker that the pet-rescue sequence lays over the drone to shoot: it glides across the
// canvas toward its target's place each frame, shown or not, and stays put without one.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class UICorgiRescueCrosshair final : public engine::Component {
  public:
    static constexpr float CROSSHAIR_SPEED = 15.0f;

    // Authored.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    // Run time.
    engine::Ref<engine::Transform> target;

    void Describe(engine::Fields& f) override;
    void Update() override;

    // A null target keeps the one followed now.
    void UpdateTarget(engine::Transform* newTarget);
    void EnableCrosshair();
    void DisableCrosshair();
};

}  // namespace game
