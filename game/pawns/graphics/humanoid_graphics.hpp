#pragma once
// The graphics of humanoid pawns: the skin seen as a humanoid skin with its record, and the
// animator flags that follow the body's ground state.
#include "engine/core/object.hpp"
#include "game/pawns/graphics/pawn_graphics.hpp"

namespace game {

class HumanoidSkin;
class HumanoidBody;
class PawnPhysics;
class PawnRotator;

class HumanoidGraphics : public PawnGraphics {
  public:
    static constexpr int IDLE_VARIANTS = 101;  // idle ids 0 to 100

    bool updateIKSolvers = true;
    bool forceDisableIKSolverUpdates = false;
    engine::Ref<HumanoidBody> body;
    engine::Ref<PawnPhysics> physics;
    engine::Ref<PawnRotator> rotator;
    engine::Ref<HumanoidSkin> skin;
    engine::Ref<HumanoidSkinData> skinData;

    void Setup(Pawn* owner) override;
    void GenerateSkin(PawnSkinData* data, engine::Transform* holder = nullptr) override;
    void ClearSkin() override;
    // Sets the animator's grounded flag; an enemy also picks a new idle.
    void ToggleGround(bool grounded);

    void Describe(engine::Fields& f) override;
};

}  // namespace game
