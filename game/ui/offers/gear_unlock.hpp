#pragma once
// Granting an offered gear for good: unlocked and saved at once, and a weapon handed to the
// player, drawn when it is of the kind in hand.
namespace game {

class GearData;

void UnlockOfferedGear(GearData& gear);

}  // namespace game
