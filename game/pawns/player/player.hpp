#pragma once
// The player's pawn: the one Player of the game scene, with its shot statistics.
#include <string>

#include "engine/core/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/pawns/model/pawn.hpp"

namespace game {

class Player : public Pawn {
  public:
    static Player* I;

    int shotsMade = 0;                          // projectiles fired
    int shotsHit = 0;                           // projectile hits on other pawns' hitboxes
    std::string gearFound;                      // asset name of the gear a gear pickup found in this level
    engine::Ref<engine::Transform> focusPoint;  // a point the view turns to; none without one

    void SetFocusPoint(engine::Transform* point) { focusPoint = point; }
    void ClearFocusPoint() { focusPoint = nullptr; }

    // The base creation, then the kind: Player, testing the shared hitables layers.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
