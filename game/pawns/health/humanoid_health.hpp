#pragma once
// The health of every humanoid: at death it drops the held gear, and it can go limp as a
// ragdoll.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/health/pawn_health.hpp"

namespace game {

class HumanoidBody;
class HumanoidGraphics;

class HumanoidHealth : public PawnHealth {
  public:
    engine::Ref<HumanoidBody> body;
    engine::Ref<HumanoidGraphics> graphics;

    void Setup(Pawn* owner) override;
    bool Death(HitParams hitParams) override;

    // Disables the pawn, freezes its body, drops its collision and hands it to the ragdoll.
    void GoLimp();
    // As GoLimp, the ragdoll carrying on with force + the body's velocity.
    void GoLimp(engine::Vector3 force);
    // The right hand's gear, then the left's, fall from the hands.
    void DropWeapons();
};

}  // namespace game
