#pragma once
// A volume that reacts to shots instead of contacts: a hit by a pawn of the target kind fires
// onEnter, at once or after an optional delay during which further hits are ignored. With
// enterOnlyOnce it removes itself after its first accepted hit. Each call of onEnter that
// reaches a multiple-condition event is one of its conditions.
#include "engine/content/wired_event.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/records/pawn_type.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/pawns/conditions/i_multiple_condition_event_object.hpp"
#include "game/pawns/health/i_hitable.hpp"

namespace game {

class ProjectileDetectTrigger : public engine::Component,
                                public IHitable,
                                public IMultipleConditionEventObject {
  public:
    static constexpr float DEFAULT_DELAY = 0.5f;

    bool enterOnlyOnce = false;
    PawnType targetPawn = PawnType::Player;  // whose shots count
    Optional<float> onEnterDelay{DEFAULT_DELAY, false};
    engine::WiredEvent onEnter;
    bool entered = false;  // a hit is being handled (or, once only, was)

    void Awake() override;
    // The volume is seen only while authoring.
    void Start() override;
    void RegisterMultipleConditionEventObject() override;
    void Hit(HitParams hit) override;
    void OnEnter(const HitParams& hit);

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence DelayedEnterSequence(float delay, HitParams hit);
};

}  // namespace game
