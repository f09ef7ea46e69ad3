#pragma once
// Base of everything the engine can destroy, and the weak handle that reads as null
// once its target is destroyed, so that "destroyed" and "absent" are one test.
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* object = nullptr;  // null once destroyed
};
}  // namespace detail

class Object {
  public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Scene objects and components come and go by the thousand: they live in the block
    // pool (block_pool.hpp), which keeps them together in memory.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    virtual const std::string& name() const = 0;
    bool isDestroyed() const { return life_->object == nullptr; }
    // Unique for the process, never reused.
    std::uint64_t instanceId() const { return instanceId_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

  protected:
    friend class Engine;
    // Called once by the owner when the object is destroyed; every Ref reads null afterwards.
    void MarkDestroyed() { life_->object = nullptr; }

  private:
    std::shared_ptr<detail::Life> life_;
    std::uint64_t instanceId_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            const Object* obj;
            if constexpr (std::is_base_of_v<Object, T>) {
                obj = target;
            } else {
                obj = dynamic_cast<const Object*>(target);
            }
            if (obj) life_ = obj->life();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The engine object behind the handle, null once destroyed.
    Object* object() const { return life_ ? life_->object : nullptr; }
    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

// A live target, or null when it is absent or destroyed.
template <class T>
T* Alive(T* target) {
    if (!target) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        return target->isDestroyed() ? nullptr : target;
    } else {
        const Object* obj = dynamic_cast<const Object*>(target);
        return obj && obj->isDestroyed() ? nullptr : target;
    }
}

}  // namespace engine
