#pragma once
// Turns the contact manifolds of each step into enter / stay / exit callbacks, per pair of
// colliders. A pair enters when its shapes overlap or push on each other, stays while Bullet
// keeps contact points for it (they survive small gaps, so resting bodies don't flicker),
// and exits once, when the points are gone or either collider leaves the physics. Each
// collider keeps its own list of pairs, so that ending one touches only that pair.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/physics/collision.hpp"

class btDispatcher;

namespace engine {
class Collider;
class Component;
}  // namespace engine

namespace engine::physics_internal {

class ContactTracker {
  public:
    // After a simulation step.
    void Update(btDispatcher& dispatcher);
    // The collider has just left the physics: its pairs end now, with exits.
    void ColliderRemoved(const Collider& collider);

  private:
    struct Key {
        const Collider* a;
        const Collider* b;
        bool operator==(const Key& other) const { return a == other.a && b == other.b; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
        }
    };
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
    };
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        // Which sides have heard the enter, so that only they hear the exit.
        bool toldA = false;
        bool toldB = false;
        std::uint64_t serial = 0;  // when it began
        // Neighbours in the order the touching pairs began.
        std::size_t previous = NONE;
        std::size_t next = NONE;
    };
    enum class Phase { Enter, Stay, Exit };

    static Key MakeKey(const Collider* a, const Collider* b) { return a < b ? Key{a, b} : Key{b, a}; }
    void Scan(btDispatcher& dispatcher);
    void Begin(const Contact& contact);
    // Takes the pair out of every index and hands it back.
    Pair End(std::size_t slot);
    void Unlist(const Collider* collider, std::size_t slot);
    bool Active(const Key& key) const { return index_.count(key) != 0; }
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
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::unordered_map<const Collider*, std::vector<std::size_t>> byCollider_;
    // Rebuilt each step.
    std::vector<Contact> contacts_;
    std::vector<Point> points_;
    std::unordered_map<Key, std::size_t, KeyHash> scanIndex_;
    std::vector<std::pair<std::size_t, Point>> rawPoints_;
    std::unordered_set<const Collider*> removedThisStep_;
    // Callbacks can end pairs and so send more callbacks; each depth has its own scratch.
    std::vector<std::unique_ptr<Collision>> collisions_;
    std::vector<std::unique_ptr<std::vector<Component*>>> recipients_;
    std::size_t depth_ = 0;
};

}  // namespace engine::physics_internal
