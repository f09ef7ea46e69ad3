#pragma once
// Reports to the publisher SDK, once per process, that the application has loaded.
namespace game {

class TrackApplicationLoaded {
  public:
    static void Track();
    static bool alreadyTracked() { return alreadyTracked_; }

    // Back to process start (test fixtures).
    static void ResetStatics() { alreadyTracked_ = false; }

  private:
    static inline bool alreadyTracked_ = false;
};

}  // namespace game
