#pragma once
// Melee moves and the combos they make.
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "engine/core/math.hpp"
#include "game/core/utilities/optional.hpp"
#include "game/core/utilities/value_ranges.hpp"

namespace game {

class CameraShakeImpactData;

class MeleeActionData final : public engine::Record {
  public:
    enum class MeleeActionType { Kick = 0, Punch = 1, Weapon = 2 };

    // Seconds for which the move locks each part of the pawn; 0 locks nothing.
    struct MeleeActionLocks {
        float pawn = 0.0f;
        float movement = 0.5f;
        float combat = 0.3f;
        float rotator = 0.0f;

        void Describe(engine::Fields& f);
    };

    struct MeleeActionPlayerData {
        Optional<engine::AssetRef<CameraShakeImpactData>> shake;  // played when the player lands a hit

        void Describe(engine::Fields& f);
    };

    struct MeleeActionAudioClips {
        std::vector<engine::AssetRef<engine::AudioClip>> start;  // authored; nothing reads it

        void Describe(engine::Fields& f);
    };

    struct MeleeHit {
        float delay =
            0.0f;  // seconds before this hit, from the previous hit (the move's start for the first)

        void Describe(engine::Fields& f);
    };

    float duration = 1.0f;
    MeleeActionPlayerData playerData;
    MeleeActionType type = MeleeActionType::Kick;  // the attack trigger the animator gets
    int animationId = 0;
    MeleeActionAudioClips audioClips;
    float trailStart = 0.1f;
    float trailDuration = 0.2f;       // 0: no trail
    float disableIkDuration = 0.75f;  // authored; nothing reads it
    MeleeActionLocks locks;
    float pushDuration = 0.0f;  // how long the attacker is pushed forward; 0: no push
    engine::Vector3 pushForce{0.0f};
    float reach = 0.8f;
    float fieldOfHit = 90.0f;  // degrees, 0 to 360
    RangeF damageMultiplier{1.0f, 1.0f};
    RangeF forceAngle{0.0f, 0.0f};  // degrees about the vertical axis
    std::vector<MeleeHit> hits;

    void Describe(engine::Fields& f) override;
};

class MeleeCombatCollectionData final : public engine::Record {
  public:
    float comboTimeoutDuration = 0.4f;  // after a move, the next attack within it continues the combo
    std::vector<engine::AssetRef<MeleeActionData>> standingStill;  // played in order as a combo

    void Describe(engine::Fields& f) override;
};

}  // namespace game
