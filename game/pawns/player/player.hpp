#pragma once
// The player's pawn: the one Player of the game scene, with its shot and kill statistics.
#include <string>

#include "game/pawns/model/pawn.hpp"

namespace game {

class GearData;

// One death type's streak in this level.
struct KillstreakData {
    int amount = 0;     // kills of this type so far
    float time = 0.0f;  // game time of the latest change
    std::string title;  // shown on the HUD
};

class Player : public Pawn {
  public:
    static Player* I;

    int shotsMade = 0;  // projectiles fired
    int shotsHit = 0;   // projectile hits on other pawns' hitboxes
    int kills = 0;
    int meleeKills = 0;
    int sniperKills = 0;
    int legshotKills = 0;
    int headshotKills = 0;
    int explosionKills = 0;
    std::string gearFound;  // asset name of the gear a gear pickup found in this level

    // The base creation, then the kind: Player, testing the shared hitables layers.
    void Awake() override;
    void OnDestroy() override;

    // Alive again after a death: enabled, its record applied anew, its hitboxes and body
    // back, holding the gear when it is a weapon.
    void Revive(GearData* forceEquipGear);
    // The skin's rig in first person, or in full body.
    void ToggleFirstPerson(bool enable);
};

}  // namespace game
