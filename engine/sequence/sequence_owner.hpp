#pragma once
// What a sequence belongs to when that is not its host: the object whose members it uses.
// A sequence with an owner is never resumed (nor its wait condition asked) once the owner
// is gone, on either runner, whatever becomes of its host.
//
// An owner is an engine object (a scene object or component, also as a Ref) or a plain
// object held by std::shared_ptr (a std::weak_ptr to it, e.g. from weak_from_this()).
// A raw pointer to a plain object can't be an owner: nothing would tell when it is gone.
// Nor can nothing: only a host starts a sequence without an owner, one of its own
// (sequence_host.hpp).
#include <memory>

#include "engine/core/object.hpp"

namespace engine {

class SequenceRunner;
namespace detail {
struct RunningSequence;
}

class SequenceOwner {
  public:
    // A null or destroyed object is an owner that is gone already.
    SequenceOwner(const Object* object) : life_(object ? object->life() : nullptr), given_(true) {}
    template <class T>
    SequenceOwner(const Ref<T>& ref) : SequenceOwner(ref.object()) {}
    template <class T>
    SequenceOwner(std::weak_ptr<T> owner) : plain_(std::move(owner)), given_(true) {}
    template <class T>
    SequenceOwner(const std::shared_ptr<T>& owner) : SequenceOwner(std::weak_ptr<T>(owner)) {}

    // True without an owner (a host's own sequence).
    bool alive() const {
        if (!given_) return true;
        return life_ ? life_->object != nullptr : !plain_.expired();
    }

  private:
    friend class SequenceRunner;
    friend struct detail::RunningSequence;
    // No owner: kept for a host's own sequences.
    SequenceOwner() = default;

    std::shared_ptr<detail::Life> life_;
    std::weak_ptr<const void> plain_;
    bool given_ = false;
};

}  // namespace engine
