#pragma once
// The hitboxes of one skin, with those an explosion strikes instead and the one melee
// attacks strike, and the health they report to.
#include <vector>

#include "engine/core/object.hpp"
#include "engine/scene/component.hpp"

namespace game {

class PawnHitbox;
class PawnHealth;

class PawnHitboxGroup : public engine::Component {
  public:
    std::vector<engine::Ref<PawnHitbox>> hitboxes;
    std::vector<engine::Ref<PawnHitbox>> defaultHitboxes;  // what an explosion strikes instead
    engine::Ref<PawnHitbox> meleeHitbox;
    engine::Ref<PawnHealth> pawnHealth;  // the owner, set when the health picks the group

    // Fills pawnHealth from the parents and hitboxes from the children.
    virtual void Reset();
    // Every hitbox's object active or inactive.
    void Toggle(bool enabled);
    void Enable() { Toggle(true); }
    void Setup(PawnHealth* owner);
    // Not destroyed and not part of a skin that its graphics are clearing.
    bool IsLive() const;

    void Describe(engine::Fields& f) override;
};

}  // namespace game
