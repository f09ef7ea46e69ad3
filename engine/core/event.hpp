#pragma once
// Multicast event: listeners run in the order they were added. A listener added as
// (owner, member function) is removed by the same pair; a plain callable by its token.
// Adding or removing listeners while the event runs is safe: removed listeners that
// have not run yet are skipped, added ones wait for the next call. A copy starts with
// no listeners: they were wired to the original (a cloned component must not call them,
// nor share their removal with the original).
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

using ListenerToken = std::uint64_t;

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event& other) {
        if (this != &other) Clear();
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    template <class T>
    void Add(T* owner, void (T::*member)(Args...)) {
        Key key = MakeKey(owner, member);
        Push(key, [owner, member](Args... args) { (owner->*member)(args...); });
    }

    template <class T>
    void Remove(T* owner, void (T::*member)(Args...)) {
        RemoveWhere([key = MakeKey(owner, member)](const Entry& e) { return e.key == key; });
    }

    ListenerToken Add(Handler handler) {
        Key key{nullptr, std::to_string(++nextToken_)};
        Push(key, std::move(handler));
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
        for (const auto& entry : snapshot) {
            if (!entry->removed) entry->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }
    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

  private:
    struct Key {
        const void* owner;
        std::string member;  // bytes of the member pointer and its type, or a token
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        Handler handler;
        bool removed = false;
    };

    template <class T, class M>
    static Key MakeKey(T* owner, M member) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &member, sizeof(M));
        bytes += typeid(M).name();
        return Key{owner, std::move(bytes)};
    }

    void Push(Key key, Handler handler) {
        entries_.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(handler)}));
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

    std::vector<std::shared_ptr<Entry>> entries_;
    ListenerToken nextToken_ = 0;
};

}  // namespace engine
