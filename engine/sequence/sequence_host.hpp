#pragma once
// What a sequence runs for. A runner holds its host by Ref: the sequence dies with it, and
// a routine waits while its host is inactive.
namespace engine {

class SequenceRunner;

class SequenceHost {
  public:
    virtual ~SequenceHost() = default;
    virtual bool isHostActive() const = 0;

  private:
    friend class SequenceRunner;
    // Its sequences not yet ended, on any runner: stopping a host without any costs no look-up.
    int runningSequences_ = 0;
};

}  // namespace engine
