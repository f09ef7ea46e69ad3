#pragma once
// A resumable sequence: a C++20 coroutine that yields what it waits for.
//
//   engine::Sequence Door::OpenSequence() {
//       co_yield engine::WaitForSeconds(1.0f);   // scaled time: stands still while paused
//       co_yield nullptr;                          // the next frame
//       co_yield FadeSequence();                   // a nested sequence, run to its end
//   }
//
// Write sequences as member functions or free functions taking arguments by value,
// never as capturing lambdas: a lambda's captures are gone before the sequence resumes.
//
// g++ 12 destroys twice an aggregate made inside a co_yield expression, a lambda's closure
// among them, so what it holds (a Ref, a string, a shared_ptr) is released twice. Whatever
// such a thing is made for a co_yield (a wait condition, a nested sequence's argument) is
// made before it, by name:
//
//   co_yield engine::WaitUntil([this] { return opened; });     // pointers and plain values
//   auto reached = [target] { return target && target->arrived; };  // target: a Ref
//   co_yield engine::WaitUntil(reached);
//
// WaitUntil and WaitWhile refuse a condition made in place that holds more.
//
// A member sequence uses its object until it ends. A component starts its own sequences
// without more (StartSequence, StartRoutine: protected), and they stop with it. Every other
// start takes the sequence's OWNER (sequence_owner.hpp) as a required argument, and the
// sequence stops when the owner is gone: so does the start of a plain object's sequence, a
// behaviour's run on a manager, another component's, or one on no host at all:
//
//   host->StartSequence(behaviour->RunSequence(), behaviour->weak_from_this());
//   manager->StartRoutine(enemy->DeathSequence(), engine::SequencePhase::Frame, enemyRef);
//   engine.routines().Start(behaviour->RunSequence(), nullptr, engine::SequencePhase::Frame, behaviour);
//
// A plain object that runs sequences is therefore held by std::shared_ptr (usually with
// enable_shared_from_this); replacing or dropping it then ends its sequences.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {
struct RunningSequence;
}

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};

namespace detail {
// A condition taken by name (copied), a std::function (no aggregate) or one with nothing to
// release twice if it was made inside its co_yield (see above).
template <class F>
concept WaitCondition = std::is_constructible_v<std::function<bool()>, F> &&
    (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
     std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>);
}  // namespace detail

struct WaitUntil {
    std::function<bool()> predicate;
    template <detail::WaitCondition F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    template <detail::WaitCondition F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
};

class Sequence;

// A running sequence, as its runner knows it. Empty by default; it stays valid (and
// reports not running) after the sequence ends or is stopped.
class SequenceHandle {
  public:
    SequenceHandle() = default;
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool IsRunning() const;
    bool operator==(const SequenceHandle& other) const { return state_ == other.state_; }
    const std::shared_ptr<detail::RunningSequence>& state() const { return state_; }
    explicit SequenceHandle(std::shared_ptr<detail::RunningSequence> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<detail::RunningSequence> state_;
};

// What a sequence waits for after a step.
struct Instruction {
    enum class Kind {
        NextFrame,
        Seconds,
        RealSeconds,
        FixedUpdate,
        EndOfFrame,
        Until,
        While,
        Nested,
        Handle
    };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> predicate;
    std::shared_ptr<Sequence> nested;
    SequenceHandle handle;
};

class Sequence {
  public:
    struct promise_type {
        Instruction current;
        std::exception_ptr error;

        // Frames come and go with the objects running them: they share the block pool.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) { return Set(Instruction::Kind::NextFrame); }
        std::suspend_always yield_value(WaitForSeconds w) {
            return Set(Instruction::Kind::Seconds, w.seconds);
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            return Set(Instruction::Kind::RealSeconds, w.seconds);
        }
        std::suspend_always yield_value(WaitForFixedUpdate) { return Set(Instruction::Kind::FixedUpdate); }
        std::suspend_always yield_value(WaitForEndOfFrame) { return Set(Instruction::Kind::EndOfFrame); }
        std::suspend_always yield_value(WaitUntil w) {
            Set(Instruction::Kind::Until);
            current.predicate = std::move(w.predicate);
            return {};
        }
        std::suspend_always yield_value(WaitWhile w) {
            Set(Instruction::Kind::While);
            current.predicate = std::move(w.predicate);
            return {};
        }
        std::suspend_always yield_value(Sequence&& nested);
        std::suspend_always yield_value(SequenceHandle handle) {
            Set(Instruction::Kind::Handle);
            current.handle = std::move(handle);
            return {};
        }

        std::suspend_always Set(Instruction::Kind kind, float seconds = 0.0f) {
            current = Instruction{};
            current.kind = kind;
            current.seconds = seconds;
            return {};
        }
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // A sequence made of no coroutine (an absent sequence) is empty and counts as done.
    bool empty() const { return !handle_; }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs one step. False once the sequence has ended; an exception raised by the step
    // ends the sequence and is rethrown here.
    bool MoveNext();
    // What the latest step yielded.
    const Instruction& Current() const { return handle_.promise().current; }
    // Takes the nested sequence the latest step yielded, if any.
    std::shared_ptr<Sequence> TakeNested();

  private:
    explicit Sequence(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

inline std::suspend_always Sequence::promise_type::yield_value(Sequence&& nested) {
    Set(Instruction::Kind::Nested);
    current.nested = std::make_shared<Sequence>(std::move(nested));
    return {};
}

}  // namespace engine
