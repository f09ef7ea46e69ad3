#pragma once
// The finger hint of the hold-ground fights: fades in on Show and hides itself 5 s of real
// time later. Each Show has its own timer, so an earlier timer may hide a later show.
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/ui/canvas_group.hpp"

namespace game {

class FingerTutorial final : public engine::Component {
  public:
    static constexpr float FADE_IN_SECONDS = 1.0f;
    static constexpr float FADE_OUT_SECONDS = 0.25f;
    static constexpr float SHOWN_SECONDS = 5.0f;

    // Authored.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Describe(engine::Fields& f) override;
    // Transparent and switched off.
    void Awake() override;

    void Show();
    void Hide();
};

}  // namespace game
