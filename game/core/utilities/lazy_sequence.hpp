#pragma once
// A sequence computed while it is walked. Each walk starts from the beginning and asks its
// sources anew, so a lazy sequence over a container sees the container's current elements.
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>

namespace game {

template <class T>
class LazySequence {
  public:
    // Produces the next element, or nothing once the walk is over.
    using Cursor = std::function<std::optional<T>()>;
    // Makes a fresh cursor for each walk.
    using Start = std::function<Cursor()>;

    class iterator {
      public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::forward_iterator_tag;

        iterator() = default;
        explicit iterator(Cursor cursor) : cursor_(std::move(cursor)) { Advance(); }

        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        iterator& operator++() {
            Advance();
            ++position_;
            return *this;
        }
        iterator operator++(int) {
            iterator before = *this;
            ++*this;
            return before;
        }
        // Iterators of one walk are equal when they stand at the same place; every finished
        // iterator equals the end.
        friend bool operator==(const iterator& a, const iterator& b) {
            if (!a.current_ || !b.current_) return !a.current_ && !b.current_;
            return a.position_ == b.position_;
        }

      private:
        void Advance() { current_ = cursor_ ? cursor_() : std::nullopt; }
        Cursor cursor_;
        std::optional<T> current_;
        std::ptrdiff_t position_ = 0;
    };

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    iterator begin() const { return iterator(start_()); }
    iterator end() const { return iterator(); }

  private:
    Start start_;
};

}  // namespace game
