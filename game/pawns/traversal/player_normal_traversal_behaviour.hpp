#pragma once
// The player's normal traversal: the edge jump and then the ledge system each physics step,
// and a dash in place of the dodge animation. Its set-up turns the first-person view to the
// detector's target unless a mounted gun is in use, else to the running look.
#include "engine/sequence/sequence.hpp"
#include "game/pawns/traversal/normal_traversal_behaviour.hpp"

namespace game {

class Player;
class PlayerTraversalSystem;

class PlayerNormalTraversalBehaviour : public NormalTraversalBehaviour {
  public:
    static constexpr float DODGE_DURATION = 0.4f;
    static constexpr float DODGE_SPEED = 30.0f;
    static constexpr float DODGE_FORWARD_DISTANCE = 3.0f;  // Up and Right
    static constexpr float DODGE_BACK_DISTANCE = 3.5f;     // Down and Left
    static constexpr float WALL_CAST_HEIGHT = 1.25f;
    static constexpr float WALL_CAST_RADIUS = 0.5f;
    static constexpr float WALL_CAST_LENGTH = 1.0f;

    engine::Ref<Player> player;
    engine::Ref<PlayerTraversalSystem> playerTraversal;
    engine::SequenceHandle dodgeRoutine;
    float dodgeAllowedTime = 0.0f;  // game time before which no new dodge starts

    void Setup(PawnTraversalSystem* system) override;
    void PhysicsTick() override;
    // Nothing during the cooldown or in the air; otherwise the dash runs.
    void Dodge(Direction4 direction) override;

    // The dash's full-speed vector and farthest distance for a direction.
    static std::pair<engine::Vector3, float> DodgeGoal(Direction4 direction);

  private:
    static engine::Sequence DodgeSequence(engine::Ref<PawnTraversalSystem> system, engine::Ref<Player> player,
                                          Direction4 direction);
    static bool WallDetected(const engine::Vector3& from, const engine::Vector3& velocity);
};

}  // namespace game
