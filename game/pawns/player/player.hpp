#pragma once
// The player's pawn: the one Player of the game scene, with its shot statistics.
#include <string>

#include "engine/core/math.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

class Player : public Pawn {
  public:
    static Player* I;

    engine::Vector3 currentLevelPoint{0.0f};  // the level path's point at the player's place on it
    int shotsMade = 0;                        // projectiles fired
    int shotsHit = 0;                         // projectile hits on other pawns' hitboxes
    std::string gearFound;                    // asset name of the gear a gear pickup found in this level

    // The base creation, then the kind: Player, testing the shared hitables layers.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
