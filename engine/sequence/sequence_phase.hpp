#pragma once
// The part of the frame a sequence steps in: the engine's runner notes the phase each of its
// sequences waits for; a routine keeps the one it was started in.
#include <cstdint>

namespace engine {

enum class SequencePhase : std::uint8_t { Frame = 0, Physics = 1, AfterFrame = 2, EndOfFrame = 3 };

}  // namespace engine
