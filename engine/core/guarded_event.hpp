#pragma once
// An event for listeners that game code adds to engine components (a button's clicks, a
// slider's changes): used as an Event, but each listener runs under GuardedCall, so one
// that throws is logged under the event's name and owner and the listeners after it still
// run. The event belongs to its owner: it is never copied, and assigning one only drops
// the listeners (they were wired to the other owner).
#include <cstring>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/guarded_call.hpp"

namespace engine {

template <class... Args>
class GuardedEvent {
  public:
    using Handler = typename Event<Args...>::Handler;

    // `what` names a listener in the log ("A click listener"); `owner` is the log's context.
    GuardedEvent(const char* what, const Object* owner) : what_(what), owner_(owner) {}
    GuardedEvent(const GuardedEvent&) = delete;
    GuardedEvent& operator=(const GuardedEvent& other) {
        if (this != &other) Clear();
        return *this;
    }

    template <class T>
    void Add(T* owner, void (T::*member)(Args...)) {
        ListenerToken token = Add([owner, member](Args... args) { (owner->*member)(args...); });
        members_.push_back({owner, MemberKey(member), token});
    }

    template <class T>
    void Remove(T* owner, void (T::*member)(Args...)) {
        RemoveMembers(
            [owner, key = MemberKey(member)](const Member& m) { return m.owner == owner && m.key == key; });
    }

    ListenerToken Add(Handler handler) {
        return listeners_.Add([what = what_, owner = owner_, handler = std::move(handler)](Args... args) {
            GuardedCall(what, owner, [&] { handler(args...); });
        });
    }

    void Remove(ListenerToken token) { listeners_.Remove(token); }

    // Removes every listener added as a member function of the given object.
    void RemoveOwner(const void* owner) {
        RemoveMembers([owner](const Member& m) { return m.owner == owner; });
    }

    void Invoke(Args... args) const { listeners_.Invoke(args...); }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        listeners_.Clear();
        members_.clear();
    }
    std::size_t Count() const { return listeners_.Count(); }
    bool Empty() const { return listeners_.Empty(); }

  private:
    struct Member {
        const void* owner;
        std::string key;  // bytes of the member pointer and its type
        ListenerToken token;
    };

    template <class M>
    static std::string MemberKey(M member) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &member, sizeof(M));
        bytes += typeid(M).name();
        return bytes;
    }

    template <class Pred>
    void RemoveMembers(Pred pred) {
        std::erase_if(members_, [&](const Member& m) {
            if (!pred(m)) return false;
            listeners_.Remove(m.token);
            return true;
        });
    }

    const char* what_;
    const Object* owner_;
    Event<Args...> listeners_;
    std::vector<Member> members_;
};

}  // namespace engine
