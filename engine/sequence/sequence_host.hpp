#pragma once
// What a sequence runs for: an engine object (a component). A runner holds its host by Ref:
// the sequence dies with it, and a routine waits while its host is inactive.
//
// Only a host starts a sequence without naming its owner, and only one of its own (StartOwn):
// any other start names the owner of the sequence (sequence_owner.hpp), so that a sequence
// of a plain object, or of another component, can't outlive what it uses.
#include "engine/core/object.hpp"
#include "engine/sequence/sequence_phase.hpp"

namespace engine {

class Sequence;
class SequenceHandle;
class SequenceRunner;

class SequenceHost : public Object {
  public:
    virtual bool isHostActive() const = 0;

  protected:
    SequenceHost() = default;
    // A copy runs none of its source's sequences.
    SequenceHost(const SequenceHost& other) : Object(other) {}

    // Starts a sequence of this host's own on a runner: it ends with this host.
    SequenceHandle StartOwn(SequenceRunner& runner, Sequence sequence, SequencePhase phase);

  private:
    friend class SequenceRunner;
    // Its sequences not yet ended, on any runner: stopping a host without any costs no look-up.
    int runningSequences_ = 0;
};

}  // namespace engine
