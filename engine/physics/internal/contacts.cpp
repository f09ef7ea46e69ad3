/*
 * Turns Bullet's contact manifolds into enter, stay and exit callbacks for pairs of colliders.
 * After a step, Update has Scan gather the contacts and stamp the pairs they continue; unstamped
 * pairs end with exits, and the contacts then send stays or begin new pairs. Pairs live in
 * reusable slots, linked in the order they began and in a list per collider. Callbacks can remove
 * colliders and so end pairs in the middle of an update, which is why slots are checked again with
 * Holds and exits are sent from copies.
 */
#include "engine/physics/internal/contacts.hpp"

#include <algorithm>

#include "engine/core/guarded_call.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/internal/bullet_math.hpp"
#include "engine/physics/internal/world.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine::physics_internal {

// Gathers the step's contact points by pair of colliders. One pair can turn up in several
// manifolds, and scanIndex_ merges those into a single contact.
void ContactTracker::Scan(btDispatcher& dispatcher) {
    contacts_.clear();
    points_.clear();
    rawPoints_.clear();
    scanIndex_.Clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        int count = manifold->getNumContacts();
        // Bullet keeps a manifold while the bounding boxes overlap, even when it has no points
        // left.
        if (count == 0) continue;
        // The points of a manifold mostly share one pair of colliders: it is looked up once.
        const Collider* lastFirst = nullptr;
        const Collider* lastSecond = nullptr;
        std::size_t index = 0;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = manifold->getContactPoint(j);
            ColliderProxy* first = WorldImpl::ColliderAt(*manifold->getBody0(), p.m_index0);
            ColliderProxy* second = WorldImpl::ColliderAt(*manifold->getBody1(), p.m_index1);
            if (!first || !second) continue;
            if (first->collider != lastFirst || second->collider != lastSecond) {
                lastFirst = first->collider;
                lastSecond = second->collider;
                index = scanIndex_.Insert(first->collider, second->collider, contacts_.size());
                // Insert gives back the number passed in when the pair is new to this step, and
                // the number of the existing contact otherwise.
                if (index == contacts_.size()) {
                    Contact contact;
                    contact.a = first->collider;
                    contact.b = second->collider;
                    contact.trigger = first->trigger || second->trigger;
                    contact.pair = index_.Find(contact.a, contact.b);
                    // The stamp keeps the pair alive: Update ends the pairs whose stamp isn't the
                    // current step.
                    if (contact.pair != NONE) pairs_[contact.pair].seen = step_;
                    contacts_.push_back(contact);
                }
            }
            Contact& contact = contacts_[index];
            Point point{ToVec(p.getPositionWorldOnA()), ToVec(p.getPositionWorldOnB()),
                        ToVec(p.m_normalWorldOnB), static_cast<float>(p.getDistance()),
                        static_cast<float>(p.getAppliedImpulse())};
            // Another manifold may name the same two colliders the other way round. Its points are
            // turned to match the contact, so that the normal runs from b toward a throughout.
            if (contact.a != first->collider) {
                std::swap(point.onA, point.onB);
                point.normalOnB = -point.normalOnB;
            }
            // Bullet also reports points across a small gap. A point at distance 0.01 without
            // impulse leaves this false and can only continue a pair; with an impulse of 2 it can
            // begin one.
            if (point.distance <= 0.0f || point.impulse > 0.0f) contact.pressing = true;
            rawPoints_.emplace_back(index, point);
        }
    }
    // Group the points by pair, keeping their order within each pair.
    for (const auto& [contact, point] : rawPoints_) contacts_[contact].pointCount += 1;
    // Counts become ranges: contacts with 2 and 3 points start at 0 and 2, for 5 in all. The
    // counts go back to zero because the next loop uses them as write positions and thereby
    // restores them.
    std::size_t offset = 0;
    for (Contact& contact : contacts_) {
        contact.firstPoint = offset;
        offset += contact.pointCount;
        contact.pointCount = 0;
    }
    points_.resize(offset);
    for (const auto& [index, point] : rawPoints_) {
        Contact& contact = contacts_[index];
        points_[contact.firstPoint + contact.pointCount++] = point;
    }
}

// Puts the pair in a slot, at the tail of the overall list and at the head of both colliders'
// lists. Setting contact.pair lets Send notice if a callback ends the pair.
void ContactTracker::Begin(Contact& contact) {
    std::size_t slot;
    if (freeSlots_.empty()) {
        slot = pairs_.size();
        pairs_.emplace_back();
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    // Taken only after the slot exists, since growing pairs_ may move its elements.
    Pair& pair = pairs_[slot];
    pair = Pair{};
    pair.a = contact.a;
    pair.b = contact.b;
    pair.trigger = contact.trigger;
    pair.live = true;
    pair.serial = serial_++;
    pair.seen = step_;
    pair.previous = last_;
    (last_ == NONE ? first_ : pairs_[last_].next) = slot;
    last_ = slot;
    index_.Insert(contact.a, contact.b, slot);
    Link(slot, 0);
    Link(slot, 1);
    contact.pair = slot;
}

// Returns a copy, because the slot is free for another pair from here on while the exits are still
// to be sent.
ContactTracker::Pair ContactTracker::End(std::size_t slot) {
    Pair pair = pairs_[slot];
    (pair.previous == NONE ? first_ : pairs_[pair.previous].next) = pair.next;
    (pair.next == NONE ? last_ : pairs_[pair.next].previous) = pair.previous;
    index_.Erase(pair.a, pair.b);
    Unlink(slot, 0);
    Unlink(slot, 1);
    // Makes Holds refuse slot numbers that contacts of this step still carry.
    pairs_[slot].live = false;
    freeSlots_.push_back(slot);
    return pair;
}

namespace {

// Which side of the pair the collider is.
template <class Pair>
int SideOf(const Pair& pair, const Collider* collider) {
    // Anything that isn't a counts as b, so the collider must be one of the two.
    return pair.a == collider ? 0 : 1;
}

}  // namespace

// Puts the pair at the head of one collider's list, without walking the list.
void ContactTracker::Link(std::size_t slot, int side) {
    Pair& pair = pairs_[slot];
    const Collider* collider = side == 0 ? pair.a : pair.b;
    std::size_t* head = WorldImpl::PairListOf(*collider);
    if (!head) return;
    pair.previousOf[side] = NONE;
    pair.nextOf[side] = *head;
    if (*head != NONE) {
        Pair& next = pairs_[*head];
        // The collider may be a in one pair and b in the next, so the side is looked up for each
        // neighbour.
        next.previousOf[SideOf(next, collider)] = slot;
    }
    *head = slot;
}

void ContactTracker::Unlink(std::size_t slot, int side) {
    Pair& pair = pairs_[slot];
    const Collider* collider = side == 0 ? pair.a : pair.b;
    // A collider that has left took its list with it.
    std::size_t* head = WorldImpl::PairListOf(*collider);
    if (!head) return;
    std::size_t previous = pair.previousOf[side];
    std::size_t next = pair.nextOf[side];
    // A pair without a predecessor is the head of the list, so the head itself moves on.
    if (previous == NONE) {
        *head = next;
    } else {
        Pair& before = pairs_[previous];
        before.nextOf[SideOf(before, collider)] = next;
    }
    if (next != NONE) {
        Pair& after = pairs_[next];
        after.previousOf[SideOf(after, collider)] = previous;
    }
}

// The colliders are compared as well as the live flag, because a slot can be reused: one that held
// A and B may now hold A and C. Either order matches, since a manifold may name the two in
// reverse.
bool ContactTracker::Holds(std::size_t slot, const Collider* a, const Collider* b) const {
    if (slot == NONE) return false;
    const Pair& pair = pairs_[slot];
    return pair.live && ((pair.a == a && pair.b == b) || (pair.a == b && pair.b == a));
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    // While this is above zero, ColliderRemoved notes the colliders that leave.
    ++updating_;
    removedThisStep_.clear();
    ++step_;
    Scan(dispatcher);

    std::vector<std::size_t> ended;
    // Slots are collected first, since ending a pair would change the list being walked.
    for (std::size_t slot = first_; slot != NONE; slot = pairs_[slot].next) {
        if (pairs_[slot].seen != step_) ended.push_back(slot);
    }
    // All of these pairs are out of the lists before the first exit goes out, so a callback that
    // removes a collider can't end one of them a second time.
    std::vector<Pair> endedPairs;
    endedPairs.reserve(ended.size());
    for (std::size_t slot : ended) endedPairs.push_back(End(slot));
    for (const Pair& pair : endedPairs) SendExit(pair, false);

    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        Contact contact = contacts_[i];
        // Callbacks so far may have ended the pair.
        if (Holds(contact.pair, contact.a, contact.b)) {
            Send(Phase::Stay, contact, false);
        } else if (contact.pressing && (removedThisStep_.empty() || (!removedThisStep_.count(contact.a) &&
                                                                     !removedThisStep_.count(contact.b)))) {
            // A pair that ended because its collider left during this update doesn't get here, so
            // it isn't begun again from the contacts of the old scan.
            Begin(contact);
            Send(Phase::Enter, contact, false);
        }
    }
    --updating_;
}

void ContactTracker::ColliderRemoved(const Collider& collider, std::size_t firstPair) {
    if (updating_ > 0) removedThisStep_.insert(&collider);
    // Its list is newest first; its exits go out in the order its pairs began.
    std::vector<std::size_t> slots;
    // The walk starts from the head passed in, because the collider no longer has a list to ask.
    // It finishes before End changes the links.
    for (std::size_t slot = firstPair; slot != NONE;) {
        slots.push_back(slot);
        const Pair& pair = pairs_[slot];
        slot = pair.nextOf[SideOf(pair, &collider)];
    }
    std::reverse(slots.begin(), slots.end());
    std::vector<Pair> endedPairs;
    endedPairs.reserve(slots.size());
    for (std::size_t slot : slots) endedPairs.push_back(End(slot));
    for (const Pair& pair : endedPairs) SendExit(pair, true);
}

// For side A the normal stays as stored and the point is the one on b; for side B both are turned
// round.
void ContactTracker::FillCollision(Collision& collision, const Contact& contact, bool sideA) const {
    Collider* self = sideA ? contact.a : contact.b;
    Collider* other = sideA ? contact.b : contact.a;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.contacts.clear();
    collision.impulse = Vector3(0.0f);
    for (std::size_t i = 0; i < contact.pointCount; ++i) {
        const Point& p = points_[contact.firstPoint + i];
        Vector3 normal = sideA ? p.normalOnB : -p.normalOnB;
        collision.contacts.push_back({sideA ? p.onB : p.onA, normal, p.distance, self, other});
        // Normal (0, 1, 0) with impulses 2 and 3 adds up to (0, 5, 0) for side A and (0, -5, 0)
        // for side B.
        collision.impulse += normal * p.impulse;
    }
}

// Gathers the recipients before calling any, since callbacks may add or remove components. Returns
// false when an enter or stay callback ended the pair, which tells Send to skip the other side.
bool ContactTracker::SendSide(Phase phase, const Contact& contact, bool sideA, bool leaving) {
    Collider* self = sideA ? contact.a : contact.b;
    Collider* other = sideA ? contact.b : contact.a;
    // The scratch is held by pointer, so the references below stay valid when a nested send makes
    // these vectors grow.
    if (collisions_.size() <= depth_) {
        collisions_.push_back(std::make_unique<Collision>());
        recipients_.push_back(std::make_unique<std::vector<Component*>>());
    }
    Collision& collision = *collisions_[depth_];
    std::vector<Component*>& recipients = *recipients_[depth_];
    recipients.clear();
    // The components of the collider's object, then those of its body's object.
    SceneObject* objects[2] = {self->gameObject(), nullptr};
    // A body on the collider's own object is left out, or its components would be called twice.
    if (Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != objects[0]) {
        objects[1] = body->gameObject();
    }
    for (SceneObject* object : objects) {
        if (!object) continue;
        for (const auto& component : object->components()) {
            // Stays go only to the components that listen for them.
            if (phase == Phase::Stay &&
                !(contact.trigger ? component->hearsTriggerStay() : component->hearsCollisionStay())) {
                continue;
            }
            recipients.push_back(component.get());
        }
    }
    if (recipients.empty()) return true;
    if (!contact.trigger) FillCollision(collision, contact, sideA);

    // A callback that removes a collider sends exits from within this loop; they use the next
    // depth and leave this collision and these recipients alone.
    ++depth_;
    bool alive = true;
    for (Component* component : recipients) {
        // Checked just before each call, because an earlier callback may have destroyed or
        // disabled this component.
        if (component->isDestroyed()) continue;
        if (leaving ? !component->enabled() : !component->isActiveAndEnabled()) continue;
        // A callback that throws is logged; the others still hear the contact.
        switch (phase) {
            case Phase::Enter:
                if (contact.trigger) {
                    GuardedCall("OnTriggerEnter", component, [&] { component->OnTriggerEnter(*other); });
                } else {
                    GuardedCall("OnCollisionEnter", component,
                                [&] { component->OnCollisionEnter(collision); });
                }
                break;
            case Phase::Stay:
                if (contact.trigger) {
                    GuardedCall("OnTriggerStay", component, [&] { component->OnTriggerStay(*other); });
                } else {
                    GuardedCall("OnCollisionStay", component, [&] { component->OnCollisionStay(collision); });
                }
                break;
            case Phase::Exit:
                if (contact.trigger) {
                    GuardedCall("OnTriggerExit", component, [&] { component->OnTriggerExit(*other); });
                } else {
                    GuardedCall("OnCollisionExit", component, [&] { component->OnCollisionExit(collision); });
                }
                break;
        }
        // If the pair has ended, its exits have already gone out, and the remaining components
        // must not hear an enter or stay after them. For an exit the pair is gone from the start,
        // so there is nothing to check.
        if (phase != Phase::Exit && !Holds(contact.pair, contact.a, contact.b)) {
            alive = false;
            break;
        }
    }
    --depth_;
    return alive;
}

void ContactTracker::Send(Phase phase, const Contact& contact, bool leaving) {
    for (bool sideA : {true, false}) {
        if (phase == Phase::Enter) {
            if (!Holds(contact.pair, contact.a, contact.b)) return;
            // Marked before the callbacks, so that a side whose own enter callback ends the pair
            // still gets its exit. A side not yet reached stays unmarked and hears neither.
            Pair& pair = pairs_[contact.pair];
            (sideA ? pair.toldA : pair.toldB) = true;
        }
        if (!SendSide(phase, contact, sideA, leaving)) return;
    }
}

// The contact built here has no points, so the collision goes out with an empty list and zero
// impulse. Its slot stays NONE, as the pair has already ended.
void ContactTracker::SendExit(const Pair& pair, bool leaving) {
    Contact contact;
    contact.a = pair.a;
    contact.b = pair.b;
    contact.trigger = pair.trigger;
    if (pair.toldA) SendSide(Phase::Exit, contact, true, leaving);
    if (pair.toldB) SendSide(Phase::Exit, contact, false, leaving);
}

}  // namespace engine::physics_internal
