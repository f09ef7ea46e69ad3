#pragma once
// How a ranged weapon fires: the spread of one shot, and the pattern of shots, pauses and
// reloads it plays.
#include <vector>

#include "engine/content/asset_ref.hpp"
#include "engine/content/record.hpp"
#include "game/core/utilities/value_ranges.hpp"

namespace game {

class ProjectileFireData final : public engine::Record {
  public:
    struct FireDataValues {
        enum class SpreadType { EvenlyDistributed = 0, Random = 1 };

        SpreadType yawSpreadType = SpreadType::EvenlyDistributed;
        float spreadYaw = 0.0f;  // degrees
        SpreadType pitchSpreadType = SpreadType::Random;
        float spreadPitch = 0.0f;                  // degrees
        float inaccurateSpreadMultiplier = 15.0f;  // authored; nothing reads it
        RangeI count{1, 1};                        // projectiles per shot

        void Describe(engine::Fields& f);
    };

    FireDataValues playerValues;
    FireDataValues enemyValues;

    void Describe(engine::Fields& f) override;
    // The player's values only when the shooter is the player; a missing shooter is not.
    const FireDataValues& GetValues(bool shooterIsPlayer) const;
};

class ProjectileFirePatternData final : public engine::Record {
  public:
    enum class FPPType { Fire = 0, Pause = 1, Reload = 2 };

    struct PatternPiece {
        FPPType type = FPPType::Fire;
        engine::AssetRef<ProjectileFireData> fireOverrideData;  // instead of the weapon's shot when set
        float duration = 0.0f;                                  // seconds, for pauses and reloads
        int repeat = 1;                                         // how many times the piece runs

        void Describe(engine::Fields& f);
    };

    std::vector<PatternPiece> pattern;  // played in order

    void Describe(engine::Fields& f) override;
};

}  // namespace game
