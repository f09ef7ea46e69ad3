#pragma once
// Whether the game could start. A fault that leaves nothing to play (the boot or game scene
// missing, no level, no player) is recorded here with what is missing, so that a headless
// run ends with it at once instead of running on with an empty world.
#include <string>

namespace game {

class StartUp {
  public:
    // Logged as an error; the first reason of the process is the one kept.
    static void Fail(const std::string& reason);

    static bool failed() { return !reason_.empty(); }
    // What is missing; empty while nothing failed.
    static const std::string& reason() { return reason_; }

    static void ResetStatics() { reason_.clear(); }

  private:
    static inline std::string reason_;
};

}  // namespace game
