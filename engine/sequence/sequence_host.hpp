#pragma once
// What a sequence runs for. A runner holds its host by Ref: the sequence dies with it, and
// a routine waits while its host is inactive.
namespace engine {

class SequenceHost {
  public:
    virtual ~SequenceHost() = default;
    virtual bool isHostActive() const = 0;
};

}  // namespace engine
