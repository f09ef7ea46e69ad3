#pragma once
// The pawn's movement sounds: the player's running steps, and for any pawn the light footstep
// of a landing, the jump and the dodge, each light footstep and jump at most once per movement
// cooldown of game time. A step sounds as the surface the pawn stands on when that surface's
// material has a step sound, else as the pawn's own. The pawn caches it so that its other
// parts reach it without a search.
#include "engine/content/asset_ref.hpp"
#include "engine/core/object.hpp"
#include "game/pawns/model/pawn_component.hpp"

namespace game {

class PawnAudio;
class SoundData;

class PawnAudioSystem : public PawnComponent {
  public:
    static constexpr float DEFAULT_MOVEMENTS_COOLDOWN = 0.2f;
    static constexpr float DEFAULT_STEP_TIME = 0.3f;

    engine::Ref<PawnAudio> pawnAudio;  // the pawn's sound record and feet source; found at Setup
    bool isBoss = false;               // its landings play the boss landing sound
    // Seconds of full-speed running since the last running step; it grows in the air too, so
    // the first grounded frame after a long fall steps at once.
    float footstepCooldown = 0.0f;
    float stepTime = DEFAULT_STEP_TIME;  // seconds of full-speed running between two steps
    float movementsCooldown = DEFAULT_MOVEMENTS_COOLDOWN;
    float landRefTime = 0.0f;  // game time of the last light footstep
    float jumpRefTime = 0.0f;  // game time of the last jump sound

    void Setup(Pawn* owner) override;
    // The player's running steps on its feet source, only during gameplay. The accumulator
    // grows with the speed over frame time, so the steps keep their pace at any frame rate.
    void OnUpdate() override;
    // No effect: the running steps come from the frame step.
    void Footstep() {}
    // The light footstep at the pawn when it was due; true when it is now the latest.
    bool FootstepLite();
    // The jump sound at the pawn when it was due; true when it is now the latest.
    bool Jump();
    // The dodge and heavy landing sounds at the pawn; no cooldown.
    void Dodge();
    void LandHeavy();

    void Describe(engine::Fields& f) override;

  private:
    // What a step sounds like: the step sound of the ground surface's material, else the
    // pawn's own record given.
    const SoundData* StepSound(const engine::AssetRef<SoundData>& own) const;
};

}  // namespace game
