#include "engine/core/object.hpp"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(NextInstanceId()) { life_->object = this; }

Object::Object(const Object&) : Object() {}

Object::~Object() { life_->object = nullptr; }

}  // namespace engine
