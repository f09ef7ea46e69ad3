#pragma once
// The inverse kinematics of a humanoid rig: the aim solver that bends the spine so that
// the eyes look at a target, and its weight blended in and out over a given time.
#include "engine/core/object.hpp"
#include "engine/ik/aim_solver.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class PawnRig;

class PawnIKGroup : public engine::Component {
  public:
    engine::ik::AimSolver bodyLook;
    engine::Ref<PawnRig> rig;

    // The rig's four spine bones make the aim solver's chain, its eye point the aimed transform.
    void Setup(PawnRig* owner);
    // One solve of the aim solver.
    void UpdateSolvers();
    // Stops the running body blend. With no duration the position weight is set at once and
    // nothing is returned; otherwise both weights blend there and the blend's handle is returned.
    engine::SequenceHandle ToggleBodyIK(bool toggle, float duration);

    void Describe(engine::Fields& f) override;

  private:
    engine::Sequence WeightBlend(bool toggle, float duration);

    engine::SequenceHandle bodyBlend_;
};

}  // namespace game
