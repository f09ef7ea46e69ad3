#pragma once
// The target of the loading bar, 0 to 1: the game-scene load sequence and the level loading
// move it on, and the loading screen fills its bar towards it.
namespace game {

class LoadingProgress {
  public:
    static float progress() { return progress_; }
    static void Set(float value) { progress_ = value; }
    static void Add(float amount) { progress_ += amount; }

    // Back to 0 (test fixtures).
    static void ResetStatics() { progress_ = 0.0f; }

  private:
    static inline float progress_ = 0.0f;
};

}  // namespace game
