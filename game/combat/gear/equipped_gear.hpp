#pragma once
// A piece of gear in a pawn's hand: a copy of the gear record's in-hand template.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "game/core/records/gear_data.hpp"

namespace game {

class Pawn;

class EquippedGear : public engine::Component {
  public:
    static constexpr float DROP_THROW_SPEED = 2.0f;  // upward, units per second
    static constexpr float DROP_SPIN = 5.0f;         // largest spin per axis, radians per second

    engine::Ref<GearData> gearData;
    engine::Ref<Pawn> ownerPawn;
    engine::Ref<engine::Rigidbody> rigidbody;    // held kinematic while in a hand
    engine::Ref<engine::Transform> centerPoint;  // the middle of the model, when authored

    // Stores the owner and the record; the gear's body (if any) is held still in the hand.
    virtual void Setup(Pawn* owner, GearData* data);
    // Leaves the hand and falls as a free body with a small upward throw and a random spin.
    void Detatch();
    // The local position that puts the model's centre point on its parent: the centre point's
    // negated local position, or zero without one.
    engine::Vector3 GetCenterOffset() const;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
