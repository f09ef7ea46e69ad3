#pragma once
// Turns the contact manifolds of each step into enter / stay / exit callbacks, per pair of
// colliders. A pair enters when its shapes overlap or push on each other, stays while Bullet
// keeps contact points for it (they survive small gaps, so resting bodies don't flicker),
// and exits once, when the points are gone or either collider leaves the physics. Each
// collider heads its own list of pairs (linked through the pairs themselves), so that
// ending one touches only that pair and its neighbours.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/internal/pair_index.hpp"

class btDispatcher;

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::physics_internal {

class ContactTracker {
  public:
    // Where a collider's list of pairs begins; NONE when it has none.
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    // After a simulation step.
    void Update(btDispatcher& dispatcher);
    // The collider has just left the physics, taking the head of its pair list with it: its
    // pairs end now, with exits.
    void ColliderRemoved(const Collider& collider, std::size_t firstPair);

  private:
    struct Point {
        Vector3 onA{0.0f};
        Vector3 onB{0.0f};
        Vector3 normalOnB{0.0f};  // from b toward a
        float distance = 0.0f;
        float impulse = 0.0f;
    };
    struct Contact {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        bool pressing = false;  // overlapping or pushed apart this step
        std::size_t firstPoint = 0;
        std::size_t pointCount = 0;
        std::size_t pair = NONE;  // the touching pair it continues, when the step began
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        // Which sides have heard the enter, so that only they hear the exit.
        bool toldA = false;
        bool toldB = false;
        bool live = false;
        std::uint64_t serial = 0;  // when it began
        std::uint64_t seen = 0;    // the last step whose contacts held it
        // Neighbours in the order the touching pairs began.
        std::size_t previous = NONE;
        std::size_t next = NONE;
        // Neighbours in a's list and in b's list (newest first).
        std::size_t previousOf[2] = {NONE, NONE};
        std::size_t nextOf[2] = {NONE, NONE};
    };
    enum class Phase { Enter, Stay, Exit };

    void Scan(btDispatcher& dispatcher);
    void Begin(Contact& contact);
    // Takes the pair out of every index and list and hands it back.
    Pair End(std::size_t slot);
    void Link(std::size_t slot, int side);
    void Unlink(std::size_t slot, int side);
    // Whether the slot still holds the touching pair of these two colliders.
    bool Holds(std::size_t slot, const Collider* a, const Collider* b) const;
    // Calls the callbacks of both sides' components, stopping if the pair ends meanwhile.
    // While a collider is leaving, components of an object that is going inactive still hear
    // the exit, so that they can let go of what they entered.
    void Send(Phase phase, const Contact& contact, bool leaving);
    void SendExit(const Pair& pair, bool leaving);
    bool SendSide(Phase phase, const Contact& contact, bool sideA, bool leaving);
    void FillCollision(Collision& collision, const Contact& contact, bool sideA) const;

    // The touching pairs in slots that are reused once free, linked in the order they began.
    std::vector<Pair> pairs_;
    std::vector<std::size_t> freeSlots_;
    std::size_t first_ = NONE;
    std::size_t last_ = NONE;
    std::uint64_t serial_ = 0;
    std::uint64_t step_ = 0;
    PairIndex index_;  // the touching pairs' slots
    // Rebuilt each step.
    std::vector<Contact> contacts_;
    std::vector<Point> points_;
    PairIndex scanIndex_;  // the step's contacts
    std::vector<std::pair<std::size_t, Point>> rawPoints_;
    // Colliders that left during an update, which no pair may begin with in that update.
    int updating_ = 0;
    std::unordered_set<const Collider*> removedThisStep_;
    // Callbacks can end pairs and so send more callbacks; each depth has its own scratch.
    std::vector<std::unique_ptr<Collision>> collisions_;
    std::vector<std::unique_ptr<std::vector<Component*>>> recipients_;
    std::size_t depth_ = 0;
};

}  // namespace engine::physics_internal
