#pragma once

namespace game {

// The difficulty tiers of missions; the saved mission positions are indexed by them.
enum class MissionDifficultyTier { Easy = 0, Medium = 1, Hard = 2 };

inline constexpr int MISSION_DIFFICULTY_TIER_COUNT = 3;

}  // namespace game
