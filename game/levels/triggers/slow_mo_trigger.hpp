#pragma once
// A stretch in slow motion: entering it eases the time scale down, holds it and eases it
// back to the scale in force before (the game flow runs the change on real time).
#include "game/levels/triggers/trigger.hpp"

namespace game {

class SlowMoTrigger : public Trigger {
  public:
    static constexpr float DEFAULT_TIME_SCALE = 0.2f;
    static constexpr float DEFAULT_FADE_DURATION = 0.2f;
    static constexpr float DEFAULT_DURATION = 3.0f;

    float timeScale = DEFAULT_TIME_SCALE;
    float fadeDuration = DEFAULT_FADE_DURATION;  // real seconds of each ease
    float duration = DEFAULT_DURATION;           // real seconds of the hold

    void OnEnter(Pawn* pawn) override;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
