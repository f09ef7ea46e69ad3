#pragma once
// The shipped game as the app starts it, for the benchmarks that run the real scenes: the
// process-wide state forgotten, persistent data in a fresh temporary folder, a new engine
// with the shipped tuning as its remote configuration. The folder goes with it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime/engine.hpp"

namespace bench_support {

class ShippedGame {
  public:
    // `dataFolder` names the temporary folder of the saves, one per benchmark.
    explicit ShippedGame(std::string_view dataFolder);
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    engine::Engine& engine() { return *engine_; }
    // A file of the persistent data, such as a save the game reads when it comes up.
    void WriteDataFile(const std::string& name, std::string_view text) const;
    // Boots the game as the app does, with the save, waits for its main menu and starts play
    // on the saved level; empty once the gameplay screen is open, else what did not come up.
    std::string StartPlay(std::string_view save);

  private:
    std::filesystem::path data_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench_support
