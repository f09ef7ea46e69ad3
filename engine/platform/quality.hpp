#pragma once
// The quality controls the game switches between its graphics tiers: the quality level,
// shadow quality and the frame rate the loop aims for. The maximum frame time and the
// fixed physics step are engine::Time's.
namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

class Quality {
  public:
    // Level 0 is the low setting, 1 the high one; other values are clamped into that range.
    static constexpr int LEVEL_COUNT = 2;
    static int level();
    static void SetLevel(int level);
    static ShadowQuality shadows();
    static void SetShadows(ShadowQuality shadows);
    // Frames per second the loop aims for; 0 or less means as fast as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static void Reset();
};

}  // namespace engine
