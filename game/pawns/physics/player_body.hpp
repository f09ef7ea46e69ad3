#pragma once
// The player's body: it finds the ground with one sphere cast alone (no ray first), reports
// no ground while hanging on a ledge, and a landing gives a medium haptic.
#include "game/pawns/physics/humanoid_body.hpp"

namespace game {

class Player;

class PlayerBody : public HumanoidBody {
  public:
    engine::Ref<Player> player;

    void Setup(Pawn* owner) override;
    void Land(engine::Vector3 force) override;
    std::optional<engine::RaycastHit> DetectGround() override;
};

}  // namespace game
