#include "engine/sequence/sequence.hpp"

#include "engine/core/block_pool.hpp"
#include "engine/sequence/sequence_runner.hpp"

namespace engine {

void* Sequence::promise_type::operator new(std::size_t size) {
    return block_pool::Allocate(size);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    block_pool::Release(frame, size);
}

bool SequenceHandle::IsRunning() const {
    return state_ && !state_->finished;
}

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
