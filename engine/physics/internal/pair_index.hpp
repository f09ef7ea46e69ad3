#pragma once
// Pairs of colliders to a number, in one open-addressed array (linear probing): a look-up
// reads one or two neighbouring slots instead of a bucket and a node, and inserting or
// erasing allocates nothing once the array has grown.
#include <cstddef>
#include <vector>

namespace engine {
class Collider;
}  // namespace engine

namespace engine::physics_internal {

class PairIndex {
  public:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // The pair is unordered: (a, b) and (b, a) are one key.
    std::size_t Find(const Collider* a, const Collider* b) const;
    // The pair's value, added as `value` if it was missing.
    std::size_t Insert(const Collider* a, const Collider* b, std::size_t value);
    void Erase(const Collider* a, const Collider* b);
    // Forgets every pair, keeping the array.
    void Clear();

  private:
    struct Slot {
        const Collider* low = nullptr;  // null: the slot is free
        const Collider* high = nullptr;
        std::size_t value = 0;
    };
    std::size_t Home(const Collider* low, const Collider* high) const;
    std::size_t Locate(const Collider* low, const Collider* high) const;
    void Grow();

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace engine::physics_internal
