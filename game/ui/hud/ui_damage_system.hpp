#pragma once
// The HUD's answer to every hit on the player: a bullet hole or a melee streak drawn where
// the hit came from, and a pain vignette pulsing over the whole screen (an explosion only
// pulses), heard from the damage facts of the player's health. Marks and pulses run on the
// interface root in game time, so they freeze during a pause and finish while the HUD is
// switched off.
#include "engine/core/animation_curve.hpp"
#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/pawns/health/hit_params.hpp"
#include "game/ui/hud/ui_damage_indicator.hpp"

namespace game {

struct PawnDamagedFact;

class UIDamageSystem final : public engine::Component {
  public:
    static constexpr float PROJECTILE_PAIN = 0.8f;
    static constexpr float MELEE_PAIN = 1.0f;
    static constexpr float PULSE_SECONDS = 1.0f;
    static constexpr float SHOT_MARK_BACK = 2.0f;    // units back along the shot
    static constexpr float MELEE_MARK_TILT = 30.0f;  // degrees either side

    // Authored.
    engine::Ref<engine::RectTransform> bulletHoleHolder;
    engine::Ref<engine::RectTransform> hitStreakHolder;
    engine::Ref<UIDamageIndicator> bulletHoleTemplate;
    engine::Ref<UIDamageIndicator> hitStreakTemplate;
    engine::Ref<engine::Image> painVignette;
    engine::AnimationCurve painVignetteCurve;  // the strength along one pulse, over 0..1

    // Run time.
    engine::SequenceHandle painVignetteRoutine;
    engine::Color originalPainColor = engine::Color::white();  // its alpha is the full strength

    void Describe(engine::Fields& f) override;
    // Listens to the damage facts, switches the templates off and keeps the vignette's colour.
    void Awake() override;

    void TakeDamage(HitParams hitParams);
    // One vignette pulse; a new one restarts it.
    void FullscreenPain(float duration, float amount);

  private:
    void OnPawnDamaged(const PawnDamagedFact& fact);
    void PlaceMark(const UIDamageIndicator* markTemplate, engine::RectTransform* holder,
                   const engine::Vector3& point, float zRotation);
    engine::Sequence PainSequence(float duration, float amount);
};

}  // namespace game
