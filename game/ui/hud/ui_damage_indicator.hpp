#pragma once
// One damage mark on the HUD (a bullet hole or a melee streak): placed by the damage display,
// it waits a moment, fades out over 1 s of game time and removes its own object.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

class UIDamageIndicator final : public engine::Component {
  public:
    static constexpr float MIN_SCALE = 0.9f;
    static constexpr float MAX_SCALE = 1.1f;
    static constexpr float MIN_HOLD_SECONDS = 0.3f;
    static constexpr float MAX_HOLD_SECONDS = 0.5f;

    // Authored: both on the mark's own object.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> image;

    void Describe(engine::Fields& f) override;

    // Switches the placed mark on and starts its life on the interface root.
    void Init();

  private:
    engine::Sequence LifeSequence();
};

}  // namespace game
