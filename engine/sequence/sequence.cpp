#include "engine/sequence/sequence.hpp"

#include "engine/sequence/sequence_runner.hpp"

namespace engine {

bool SequenceHandle::IsRunning() const { return state_ && !state_->finished; }

bool Sequence::MoveNext() {
    if (done()) return false;
    handle_.resume();
    if (handle_.promise().error) {
        std::exception_ptr error = std::exchange(handle_.promise().error, nullptr);
        Reset();
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

std::shared_ptr<Sequence> Sequence::TakeNested() {
    if (!handle_) return nullptr;
    return std::exchange(handle_.promise().current.nested, nullptr);
}

}  // namespace engine
