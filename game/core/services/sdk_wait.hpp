#pragma once
// The one wait for the publisher SDK's initialisation, shared by the boot scene and the
// game scene's load sequence. It ends when the SDK reports initialised or, at the latest,
// after the time limit of real time, with a logged warning: the game then goes on with the
// built-in defaults and the shipped tuning until the SDK delivers (UseShippedTuning).
#include "engine/sequence/sequence.hpp"

namespace game {

class SdkWait {
  public:
    static constexpr float DEFAULT_TIME_LIMIT = 10.0f;

    // Real seconds the wait lasts at most; a setting, DEFAULT_TIME_LIMIT unless changed.
    static float timeLimit() { return timeLimit_; }
    static void SetTimeLimit(float seconds) { timeLimit_ = seconds; }

    // Polls QuorvKit::isInitialized once a frame, the first time at once.
    static engine::Sequence WaitForSdk();

    // Back to the default limit (test fixtures).
    static void ResetStatics() { timeLimit_ = DEFAULT_TIME_LIMIT; }

  private:
    static inline float timeLimit_ = DEFAULT_TIME_LIMIT;
};

}  // namespace game
