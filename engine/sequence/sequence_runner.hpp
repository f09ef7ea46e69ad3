#pragma once
// Runs sequences frame by frame. Two runners share this type:
// - the engine's runner: a new sequence's first step runs inside the start call; later
//   steps run in the phase its instruction asks for (frame, physics step, end of frame);
// - the routine scheduler: a new sequence is queued and first steps at the next pass of
//   its own phase (frame, physics step or after frame), and every step runs in that phase.
// A step that throws ends its sequence with a logged error; the frame loop goes on.
// A sequence ends with its host and, unless it is its host's own, with its owner
// (sequence_owner.hpp).
// Each host's sequences are also kept apart, so stopping a host's sequences touches only
// those, and a host that has none costs one look-up. An ended sequence is marked in a dense
// list beside the running ones, so that passes skip it without reading it, and the list is
// compacted once a quarter of it has ended.
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/sequence/sequence.hpp"
#include "engine/sequence/sequence_host.hpp"
#include "engine/sequence/sequence_owner.hpp"
#include "engine/sequence/sequence_phase.hpp"

namespace engine {

class SequenceRunner;

namespace detail {
struct RunningSequence {
    std::vector<Sequence> stack;  // the root first, the innermost nested last
    Instruction waiting;
    double waitUntil = 0.0;
    long yieldFrame = 0;
    std::uint64_t yieldTick = 0;
    Ref<SequenceHost> host;
    const SequenceHost* hostKey = nullptr;  // the host as started, for its list; null without one
    SequenceOwner owner;
    SequencePhase phase = SequencePhase::Frame;  // routines only
    // The runner that started it: a handle may be stopped through another one.
    SequenceRunner* runner = nullptr;
    std::size_t slot = 0;  // its place in that runner's start order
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
    // Hosted by `host` (by none when null) and ended with its owner, the object whose
    // members it uses, which is required: a host's own sequences are started by the host
    // (SequenceHost::StartOwn). With an owner that is gone already the sequence never runs
    // (the handle reports it ended).
    SequenceHandle Start(Sequence sequence, SequenceHost* host, SequencePhase phase, SequenceOwner owner);
    // Stops a sequence (also a finished one, also from inside itself).
    void Stop(const SequenceHandle& handle);
    void StopAll(const SequenceHost* host);
    void StopAll();

    // One pass over the sequences waiting for this phase.
    void Pass(SequencePhase phase);
    std::size_t runningCount() const;

  private:
    friend class SequenceHost;
    // A host's own sequence: it has no owner but its host.
    SequenceHandle StartOwn(Sequence sequence, SequenceHost& host, SequencePhase phase);
    void Step(detail::RunningSequence& rs);
    // Its host or owner is gone: it must not run again.
    static bool Orphaned(const detail::RunningSequence& rs);
    bool Ready(const detail::RunningSequence& rs, SequencePhase phase) const;
    void Arm(detail::RunningSequence& rs, Instruction instruction);
    // Ended, once: its host counts it no longer, and its runner passes it by.
    static void MarkFinished(detail::RunningSequence& rs);
    void Finish(detail::RunningSequence& rs);
    // Logs the exception that ended a step or a wait condition and ends the sequence.
    void Fail(detail::RunningSequence& rs, std::exception_ptr error);
    void Compact();
    // Whether an engine runner's pass of this phase visits every sequence (the frame pass)
    // or only those waiting for it.
    bool VisitsAll(SequencePhase phase) const {
        return mode_ == Mode::Routines || phase == SequencePhase::Frame;
    }

    Mode mode_;
    std::vector<std::shared_ptr<detail::RunningSequence>> running_;  // in start order
    // Beside each, the phase it waits for (engine runner) or ENDED: the physics and
    // end-of-frame passes look only at this list, not at the sequences, to find the few
    // they step.
    static constexpr SequencePhase ENDED = static_cast<SequencePhase>(0xff);
    std::vector<SequencePhase> waits_;
    std::size_t ended_ = 0;  // marked ENDED in waits_
    // The sequences of each host (also ended ones, until the next compaction).
    std::unordered_map<const SequenceHost*, std::vector<detail::RunningSequence*>> byHost_;
    std::uint64_t tick_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
