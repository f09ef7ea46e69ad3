#pragma once
// Runs sequences frame by frame. Two runners share this type:
// - the engine's runner: a new sequence's first step runs inside the start call; later
//   steps run in the phase its instruction asks for (frame, physics step, end of frame);
// - the routine scheduler: a new sequence is queued and first steps at the next pass of
//   its own phase (frame, physics step or after frame), and every step runs in that phase.
// A step that throws ends its sequence with a logged error; the frame loop goes on.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/sequence/sequence_host.hpp"

namespace engine {

enum class SequencePhase { Frame = 0, Physics = 1, AfterFrame = 2, EndOfFrame = 3 };

namespace detail {
struct RunningSequence {
    std::vector<std::shared_ptr<Sequence>> stack;  // the root first, the innermost nested last
    Instruction waiting;
    double waitUntil = 0.0;
    long yieldFrame = 0;
    std::uint64_t yieldTick = 0;
    Ref<SequenceHost> host;
    bool hasHost = false;
    SequencePhase phase = SequencePhase::Frame;  // routines only
    bool executing = false;
    bool stopRequested = false;
    bool finished = false;
};
}  // namespace detail

class SequenceRunner {
  public:
    enum class Mode { Engine, Routines };
    explicit SequenceRunner(Mode mode) : mode_(mode) {}
    ~SequenceRunner();

    // Engine mode: steps at once. Routine mode: queued for the next pass of `phase`.
    // A null host means the sequence is not tied to any object.
    SequenceHandle Start(Sequence sequence, SequenceHost* host = nullptr,
                         SequencePhase phase = SequencePhase::Frame);
    // Stops a sequence (also a finished one, also from inside itself).
    void Stop(const SequenceHandle& handle);
    void StopAll(const SequenceHost* host);
    void StopAll();

    // One pass over the sequences waiting for this phase.
    void Pass(SequencePhase phase);
    std::size_t runningCount() const;

  private:
    void Step(detail::RunningSequence& rs);
    bool Ready(const detail::RunningSequence& rs, SequencePhase phase) const;
    void Arm(detail::RunningSequence& rs, Instruction instruction);
    void Finish(detail::RunningSequence& rs);
    // Logs the exception that ended a step or a wait condition and ends the sequence.
    void Fail(detail::RunningSequence& rs, std::exception_ptr error);
    void Compact();

    Mode mode_;
    std::vector<std::shared_ptr<detail::RunningSequence>> running_;
    std::uint64_t tick_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
