#include "engine/physics/internal/pair_index.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine::physics_internal {

namespace {

constexpr std::size_t MIN_SLOTS = 64;

std::pair<const Collider*, const Collider*> Ordered(const Collider* a, const Collider* b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}  // namespace

std::size_t PairIndex::Home(const Collider* low, const Collider* high) const {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(low));
    auto y = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(high));
    std::uint64_t h = x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

// The slot holding the pair, or the free slot where its probe ends.
std::size_t PairIndex::Locate(const Collider* low, const Collider* high) const {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Home(low, high);; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (!slot.low || (slot.low == low && slot.high == high)) return i;
    }
}

std::size_t PairIndex::Find(const Collider* a, const Collider* b) const {
    if (count_ == 0) return NONE;
    auto [low, high] = Ordered(a, b);
    const Slot& slot = slots_[Locate(low, high)];
    return slot.low ? slot.value : NONE;
}

std::size_t PairIndex::Insert(const Collider* a, const Collider* b, std::size_t value) {
    // At most half full, so that probes stay short.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    auto [low, high] = Ordered(a, b);
    Slot& slot = slots_[Locate(low, high)];
    if (slot.low) return slot.value;
    slot = Slot{low, high, value};
    ++count_;
    return value;
}

void PairIndex::Erase(const Collider* a, const Collider* b) {
    if (count_ == 0) return;
    auto [low, high] = Ordered(a, b);
    std::size_t hole = Locate(low, high);
    if (!slots_[hole].low) return;
    slots_[hole] = Slot{};
    --count_;
    // Pull back the pairs after the hole whose probe passed through it, so that no probe
    // stops short of its pair.
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = (hole + 1) & mask; slots_[i].low; i = (i + 1) & mask) {
        std::size_t home = Home(slots_[i].low, slots_[i].high);
        // Whether home lies cyclically in (hole, i]: then the pair may stay.
        bool stays = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
        if (stays) continue;
        slots_[hole] = slots_[i];
        slots_[i] = Slot{};
        hole = i;
    }
}

void PairIndex::Clear() {
    if (count_ == 0) return;
    std::fill(slots_.begin(), slots_.end(), Slot{});
    count_ = 0;
}

void PairIndex::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? MIN_SLOTS : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
        if (slot.low) slots_[Locate(slot.low, slot.high)] = slot;
    }
}

}  // namespace engine::physics_internal
