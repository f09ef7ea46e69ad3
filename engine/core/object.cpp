/*
 * Ties each engine object to a shared life record that handles can keep after the object's memory
 * is released, and numbers the objects from one atomic counter.
 */
#include "engine/core/object.hpp"

#include <atomic>

#include "engine/core/block_pool.hpp"

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Object::Object()
    : life_(std::allocate_shared<detail::Life>(block_pool::Allocator<detail::Life>())),
      instanceId_(NextInstanceId()) {
    life_->object = this;
}

// Delegates to the default constructor, so a copy gets its own life record and id and handles to
// the source never follow the copy.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    life_->object = nullptr;
}

void* Object::operator new(std::size_t size) {
    return block_pool::Allocate(size);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    block_pool::Release(block, size);
}

}  // namespace engine
