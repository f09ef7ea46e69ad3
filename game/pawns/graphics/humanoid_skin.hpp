#pragma once
// The skin of a humanoid pawn: its points come from its rig.
#include "engine/core/object.hpp"
#include "game/pawns/graphics/pawn_skin.hpp"

namespace game {

class PawnRig;

class HumanoidSkin : public PawnSkin {
  public:
    engine::Ref<PawnRig> rig;

    void Describe(engine::Fields& f) override;
    // The rig's camera look-at bone.
    engine::Vector3 GetDynamicLookAtPoint() const override;
    // The rig's eye point holder.
    engine::Vector3 GetEyePoint() const override;
};

}  // namespace game
