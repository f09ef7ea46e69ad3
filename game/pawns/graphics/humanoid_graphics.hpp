#pragma once
// The graphics of humanoid pawns: the skin seen as a humanoid skin with its record, and,
// after each frame while the pawn lives, the animator speeds, a lean into turns, the model
// smoothed between physics steps and the rig's IK. The landing fires the animator's trigger.
#include "engine/core/math.hpp"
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
    static constexpr float LEAN_FACTOR = -0.6f;
    static constexpr float MAX_LEAN = 25.0f;
    static constexpr float LEAN_SPEED = 5.0f;
    static constexpr float SPEED_ANIM_SPEED = 20.0f;
    static constexpr float GROUNDED_HEIGHT_SPEED = 10.0f;

    bool updateIKSolvers = true;
    bool forceDisableIKSolverUpdates = false;  // overrides updateIKSolvers
    float lean = 0.0f;                         // degrees of roll into turns
    engine::Vector3 speedAnimValue{0.0f};
    engine::Ref<HumanoidBody> body;
    engine::Ref<PawnPhysics> physics;
    engine::Ref<PawnRotator> rotator;
    engine::Ref<HumanoidSkin> skin;
    engine::Ref<HumanoidSkinData> skinData;
    engine::Vector3 graphicsPosition{0.0f};  // where the model was drawn in the last frame
    engine::Vector3 preFixedPosition{0.0f};  // the pawn's position before the latest physics step

    void Setup(Pawn* owner) override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void GenerateSkin(PawnSkinData* data, engine::Transform* holder = nullptr) override;
    void ClearSkin() override;
    // Sets the animator's grounded flag; an enemy also picks a new idle.
    void ToggleGround(bool grounded);
    // Fires the landing trigger; in play the light footstep sounds.
    virtual void Land(engine::Vector3 force);

    void Describe(engine::Fields& f) override;

  private:
    void OnBodyLand(engine::Vector3 force) { Land(force); }
};

}  // namespace game
