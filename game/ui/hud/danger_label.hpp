#pragma once
// The boss danger warning: shown while the player stands in a danger area, hidden when the
// player leaves it, as the boss's danger facts tell. Hiding plays the hide animation and
// switches the label off 0.3 s of game time later; a show within those 0.3 s keeps it on.
#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

namespace game {

class DangerLabel final : public engine::Component {
  public:
    static constexpr float HIDE_SECONDS = 0.3f;

    // Authored.
    engine::Ref<engine::Animator> animator;

    // Run time.
    bool shown = false;

    void Describe(engine::Fields& f) override;
    // Listens to the boss's danger.
    void Awake() override;
    // Starts hidden, unless a show came before its first frame.
    void Start() override;

    // Each does nothing when the label already is in that state; the danger tests call them
    // every frame.
    void Show();
    void Hide();

  private:
    void OnBossDanger(bool danger);

    engine::tween::Tween pendingDeactivation_;
};

}  // namespace game
