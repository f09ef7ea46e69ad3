#pragma once
// The inverse kinematics of a humanoid rig: one aim solver that bends the spine so that the
// eyes look at a target, and a limb solver per solved arm that puts the hand on a held
// weapon. Each solver's weights blend in and out over a given time, one blend at a time.
#include "engine/core/object.hpp"
#include "engine/ik/aim_solver.hpp"
#include "engine/ik/limb_solver.hpp"
#include "engine/scene/component.hpp"
#include "engine/sequence/sequence.hpp"
#include "game/core/utilities/optional.hpp"

namespace game {

class PawnRig;

class PawnIKGroup : public engine::Component {
  public:
    struct ArmIKData {
        bool enabled = false;  // solved each update; the inventory sets it per weapon
        engine::ik::LimbSolver ik;

        void Describe(engine::Fields& f);
    };

    engine::ik::AimSolver bodyLook;
    Optional<ArmIKData> leftArm;  // present only on rigs whose arms are solved
    Optional<ArmIKData> rightArm;
    engine::Ref<PawnRig> rig;

    // The rig's four spine bones make the aim solver's chain, its eye point the aimed transform.
    void Setup(PawnRig* owner);
    // One solve of the aim solver, then of each present arm that is enabled.
    void UpdateSolvers();
    // Stops the running body blend. With no duration the position weight is set at once and
    // nothing is returned; otherwise both weights blend there and the blend's handle is returned.
    engine::SequenceHandle ToggleBodyIK(bool toggle, float duration);
    // Nothing for an absent arm. With no duration both weights are set at once.
    void ToggleLeftArmIK(bool toggle, float duration);
    void ToggleRightArmIK(bool toggle, float duration);
    void ToggleBothArmIK(bool toggle, float duration);

    void Describe(engine::Fields& f) override;

  private:
    // From the solver's current weights to 1 or 0 by the ease-out curve over the duration.
    engine::Sequence WeightBlend(engine::ik::IKSolver* solver, bool toggle, float duration);
    void ToggleArmIK(Optional<ArmIKData>& arm, engine::SequenceHandle& blend, bool toggle, float duration);

    engine::SequenceHandle bodyBlend_;
    engine::SequenceHandle leftArmBlend_;
    engine::SequenceHandle rightArmBlend_;
};

}  // namespace game
