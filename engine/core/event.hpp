#pragma once
// Multicast event: listeners run in the order they were added. A listener added as
// (owner, member function) is removed by the same pair; a plain callable by its token.
// Adding or removing listeners while the event runs is safe: removed listeners that
// have not run yet are skipped, added ones wait for the next call. A copy starts with
// no listeners: they were wired to the original (a cloned component must not call them,
// nor share their removal with the original).
//
// An owner that is an engine object (derived from Object) is held by its life: once it is
// destroyed its listeners are dropped, never called, even if it forgot to remove them.
// Each listener runs under GuardedCall: one that throws is logged under the event's name
// and context, and the listeners after it still run.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/guarded_call.hpp"
#include "engine/core/object.hpp"

namespace engine {

using ListenerToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // `what` names a listener in the log ("A click listener"); `context` is the log's
    // context object, usually the event's holder.
    Event(const char* what, const Object* context) : what_(what), context_(context) {}
    // The context belonged to the original's holder, so a copy has none.
    Event(const Event& other) : what_(other.what_) {}
    Event& operator=(const Event& other) {
        if (this != &other) Clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class T>
    void Add(T* owner, void (T::*member)(Args...)) {
        Key key = MakeKey(owner, member);
        Push(key, LifeOf(owner), [owner, member](Args... args) { (owner->*member)(args...); });
    }

    template <class T>
    void Remove(T* owner, void (T::*member)(Args...)) {
        RemoveWhere([key = MakeKey(owner, member)](const Entry& e) { return e.key == key; });
    }

    ListenerToken Add(Handler handler) {
        Key key{nullptr, std::to_string(++nextToken_)};
        Push(key, nullptr, std::move(handler));
        return nextToken_;
    }

    void Remove(ListenerToken token) {
        RemoveWhere([id = std::to_string(token)](const Entry& e) {
            return e.key.owner == nullptr && e.key.member == id;
        });
    }

    // Removes every listener whose owner is the given object.
    void RemoveOwner(const void* owner) {
        RemoveWhere([owner](const Entry& e) { return e.key.owner == owner; });
    }

    void Invoke(Args... args) const {
        std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        bool dropped = false;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            if (entry->ownerGone()) {
                entry->removed = true;
                dropped = true;
                continue;
            }
            GuardedCall(what_, context_, [&] { entry->handler(args...); });
        }
        if (dropped) DropGone();
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    // Listeners of destroyed owners don't count.
    std::size_t Count() const {
        DropGone();
        return entries_.size();
    }
    bool Empty() const { return Count() == 0; }

  private:
    struct Key {
        const void* owner;
        std::string member;  // bytes of the member pointer and its type, or a token
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<detail::Life> life;  // an engine object owner's; null for other owners
        Handler handler;
        bool removed = false;
        bool ownerGone() const { return life && life->object == nullptr; }
    };

    template <class T, class M>
    static Key MakeKey(T* owner, M member) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &member, sizeof(M));
        bytes += typeid(M).name();
        return Key{owner, std::move(bytes)};
    }

    template <class T>
    static std::shared_ptr<detail::Life> LifeOf(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return owner ? owner->life() : nullptr;
        } else if constexpr (std::is_polymorphic_v<T>) {
            const Object* object = dynamic_cast<const Object*>(owner);
            return object ? object->life() : nullptr;
        } else {
            return nullptr;
        }
    }

    void Push(Key key, std::shared_ptr<detail::Life> life, Handler handler) {
        entries_.push_back(
            std::make_shared<Entry>(Entry{std::move(key), std::move(life), std::move(handler)}));
    }

    template <class Pred>
    void RemoveWhere(Pred pred) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (pred(**it)) {
                (*it)->removed = true;
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void DropGone() const {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) {
            if (e->ownerGone()) e->removed = true;
            return e->removed;
        });
    }

    const char* what_ = "An event listener";
    const Object* context_ = nullptr;
    // Mutable: listeners of destroyed owners are dropped wherever they are found.
    mutable std::vector<std::shared_ptr<Entry>> entries_;
    ListenerToken nextToken_ = 0;
};

}  // namespace engine
