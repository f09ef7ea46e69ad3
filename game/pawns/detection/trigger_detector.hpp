#pragma once
// A pawn's relay for trigger contacts: when its collider enters or leaves a trigger, the
// triggerables of that trigger (on the trigger's body, else on the trigger's own object)
// that accept this detector's object or every flag of its kind of pawn hear Enter or Exit
// (a detector without flags is accepted everywhere).
#include <vector>

#include "engine/core/object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/scene/component.hpp"
#include "game/pawns/model/pawn_type_flags.hpp"

namespace game {

class Pawn;
class ITriggerable;

class TriggerDetector : public engine::Component {
  public:
    engine::Ref<Pawn> pawn;  // set by the pawn at its creation
    PawnTypeFlags compatibilityFlag = PawnTypeFlags::None;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Describe(engine::Fields& f) override;

  private:
    std::vector<ITriggerable*> Compatible(engine::Collider& trigger) const;
};

}  // namespace game
