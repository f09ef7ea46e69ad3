#pragma once
// The player's closing run at a level's end, shared by the level-end helicopter and the pet
// rescue: the hero is taken out of play and runs in a straight line to a point.
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"

namespace game {

class PawnRig;
class Player;

namespace PlayerFinale {

inline constexpr float RUN_SPEED = 7.0f;  // units per second

// The rig of the player's skin, or null.
PawnRig* RigOf(const Player& player);
// The rig's "RunToHeli" trigger, the player component off (its parts stop updating), its
// body's colliders off and its rigid body kinematic, until the scene is reloaded.
void TakeOutOfPlay(Player& player);
// Turns the player to the yaw toward the point, then moves it there at the speed, one step a
// frame, and ends on the frame after the one that reached it (the next frame for a player
// already there). Ends at once when the player is gone.
engine::Sequence RunTo(engine::Ref<Player> player, engine::Vector3 point, float speed = RUN_SPEED);

}  // namespace PlayerFinale

}  // namespace game
