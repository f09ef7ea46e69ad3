#pragma once
// The pawn's movement sounds: the light footstep of a landing, the jump and the dodge, each
// light footstep and jump at most once per movement cooldown of game time. The pawn caches
// it so that its other parts reach it without a search.
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnAudioSystem : public PawnComponent {
  public:
    static constexpr float DEFAULT_MOVEMENTS_COOLDOWN = 0.2f;

    bool isBoss = false;  // its landings play the boss landing sound
    float movementsCooldown = DEFAULT_MOVEMENTS_COOLDOWN;
    float landRefTime = 0.0f;  // game time of the last light footstep
    float jumpRefTime = 0.0f;  // game time of the last jump sound

    // No effect: the running steps come from the frame step.
    void Footstep() {}
    // True when the light footstep was due and is now the latest.
    bool FootstepLite();
    // True when the jump sound was due and is now the latest.
    bool Jump();
    // The dodge sound at the pawn, when the pawn has its sound record; no cooldown.
    void Dodge();

    void Describe(engine::Fields& f) override;
};

}  // namespace game
