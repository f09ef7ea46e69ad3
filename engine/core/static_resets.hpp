#pragma once
// Process-wide state that tests put back between cases is reset from this one list. Each
// holder registers its reset once, from a static initialiser beside the state:
//
//     [[maybe_unused]] const bool TIME_RESET_REGISTERED = StaticResets::Add("Time", &Time::Reset);
//
// and the test fixtures call ResetAll before and after each test. The storage is
// function-local, so registering from any file's static initialiser is safe. Resets run in
// the order they were registered, which differs between programs, so none may rely on
// another.
#include <string_view>

namespace engine {

class StaticResets {
  public:
    using Reset = void (*)();

    // False, keeping the first and logging an error, when the name is taken by another reset
    // or the reset is null; registering the same reset under its name again changes nothing.
    static bool Add(std::string_view name, Reset reset);
    // Every registered reset, in the order registered.
    static void ResetAll();
};

}  // namespace engine
