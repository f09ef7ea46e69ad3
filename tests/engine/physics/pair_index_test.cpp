/*
 * Tests an index from an unordered pair of colliders to a number by running it beside a std::map
 * that serves as the model. Random inserts and erases go to both, and at intervals every pair is
 * looked up in both. Pairs are given to the index in either order, while the map needs them sorted
 * first.
 */
#include "engine/physics/internal/pair_index.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

using engine::Collider;
using engine::physics_internal::PairIndex;

namespace {

// Colliders are only compared and hashed, never followed: any distinct addresses will do.
std::vector<const Collider*> FakeColliders(int count) {
    // Static, so the addresses outlive the call and each call returns the same ones. count may be
    // at most 64.
    static std::vector<std::uint64_t> storage(64);
    std::vector<const Collider*> colliders;
    for (int i = 0; i < count; ++i) colliders.push_back(reinterpret_cast<const Collider*>(&storage[i]));
    return colliders;
}

TEST(PairIndexTest, KeepsTheSameAnswersAsAMapThroughInsertsAndErases) {
    // Few colliders and many operations: long probe runs that wrap around the array, and
    // erases in the middle of them.
    const std::vector<const Collider*> colliders = FakeColliders(40);
    PairIndex index;
    std::map<std::pair<const Collider*, const Collider*>, std::size_t> expected;
    std::uint64_t state = 7;
    auto next = [&state](std::size_t bound) {
        // A fixed seed makes each run repeat the same steps. The low bits of such a generator
        // repeat quickly, so the upper 31 are used.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::size_t>(state >> 33) % bound;
    };
    for (std::size_t step = 0; step < 20000; ++step) {
        const Collider* a = colliders[next(colliders.size())];
        const Collider* b = colliders[next(colliders.size())];
        if (a == b) continue;
        auto key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (next(3) == 0) {
            // Erased in the opposite order to the insert, and often when the pair isn't there,
            // which must change nothing.
            index.Erase(b, a);
            expected.erase(key);
        } else {
            auto [it, added] = expected.try_emplace(key, step);
            // Inserting a pair that is already there keeps and returns its old number, just as
            // try_emplace does.
            ASSERT_EQ(index.Insert(a, b, step), it->second) << "step " << step;
        }
        if (step % 97 == 0) {
            for (const Collider* x : colliders) {
                for (const Collider* y : colliders) {
                    if (x >= y) continue;
                    auto found = expected.find({x, y});
                    ASSERT_EQ(index.Find(y, x), found == expected.end() ? PairIndex::NONE : found->second)
                        << "step " << step;
                }
            }
        }
    }
}

TEST(PairIndexTest, ClearForgetsEveryPairAndTheIndexFillsAgain) {
    const std::vector<const Collider*> c = FakeColliders(3);
    PairIndex index;
    index.Insert(c[0], c[1], 4);
    index.Insert(c[1], c[2], 5);
    index.Clear();
    EXPECT_EQ(index.Find(c[0], c[1]), PairIndex::NONE);
    EXPECT_EQ(index.Find(c[1], c[2]), PairIndex::NONE);
    // A 5 left behind by Clear would be returned here instead of 6.
    EXPECT_EQ(index.Insert(c[2], c[1], 6), 6u);
    EXPECT_EQ(index.Find(c[1], c[2]), 6u);
}

}  // namespace
